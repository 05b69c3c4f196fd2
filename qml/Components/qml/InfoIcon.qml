import QtQuick
import QtQuick.Controls
import Nv.Components 1.0
import Nv.Style 1.0

// An information, warning or error mark that explains itself in a tool tip
// while the mouse is over it. It swallows left clicks, unless it passes them
// to the item beneath it (a field whose mark it is).
Item {
    id: root

    enum IconType {
        Info,
        Warning,
        Error
    }

    property alias tooltipText: tooltip.text
    property alias tooltipWidth: tooltip.width
    // The item the tool tip keeps within across (its panel).
    property alias tooltipBounds: tooltip.bounds
    property size sourceSize: Qt.size(14, 14)
    property int iconType: InfoIcon.IconType.Info
    property bool passesClicks: false

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    SvgIconImage {
        id: image

        anchors.fill: parent
        source: internal.iconSource
        sourceSize: root.sourceSize
        color: internal.iconColor

        ToolTip {
            id: tooltip

            parent: image
            visible: mouseArea.containsMouse
        }

        MouseArea {
            id: mouseArea

            anchors.fill: parent
            hoverEnabled: true
            // Still hovered, so the tip shows; a press goes on beneath.
            acceptedButtons: root.passesClicks ? Qt.NoButton : Qt.LeftButton
        }
    }

    QtObject {
        id: internal

        readonly property string iconSource: {
            switch (root.iconType) {
            case InfoIcon.IconType.Info:
                return Assets.icon("other", "info-circle.svg")
            case InfoIcon.IconType.Warning:
            case InfoIcon.IconType.Error:
                return Assets.icon("status", "alert.svg")
            }
            console.assert(false, "Unhandled icon type.")
            return ""
        }

        readonly property color defaultIconColor: {
            switch (root.iconType) {
            case InfoIcon.IconType.Info:
                return Palettes.neutral300
            case InfoIcon.IconType.Warning:
                return Palettes.warning
            case InfoIcon.IconType.Error:
                return Palettes.error
            }
            console.assert(false, "Unhandled icon type.")
            return "transparent"
        }

        readonly property color iconColor: mouseArea.containsMouse ? Palettes.accent500 : defaultIconColor
    }
}
