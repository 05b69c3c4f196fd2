import QtQuick
import QtQuick.Templates as T
import Nv.Style 1.0

// An option row: a circle with a dot at the left edge, its label beside it.
T.RadioDelegate {
    id: root

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    // A label that wraps makes the row higher.
    implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 0
    rightPadding: 0
    spacing: 8
    font: Fonts.body2

    indicator: Rectangle {
        implicitWidth: 16
        implicitHeight: 16
        x: root.leftPadding
        y: root.height / 2 - height / 2
        radius: width / 2
        color: internal.indicatorBgColor

        Behavior on color {
            ColorAnimation { duration: 100 }
        }

        Rectangle {
            anchors.centerIn: parent
            implicitWidth: 10
            implicitHeight: 10
            radius: width / 2
            color: internal.indicatorColor
            opacity: root.checked ? 1 : 0

            Behavior on opacity {
                NumberAnimation { duration: 100 }
            }
        }
    }

    contentItem: Text {
        leftPadding: root.indicator.width + root.spacing
        verticalAlignment: Text.AlignVCenter
        text: root.text
        font: Fonts.body2
        wrapMode: Text.WordWrap
        color: internal.textColor

        Behavior on color {
            ColorAnimation { duration: 100 }
        }
    }

    background: Item {}

    QtObject {
        id: internal

        readonly property color indicatorBgColor: {
            if (!root.enabled)
                return Palettes.neutral600
            if (root.checked)
                return Palettes.neutral00
            if (root.hovered)
                return Palettes.neutral400
            return Palettes.neutral500
        }

        readonly property color indicatorColor: root.enabled ? Palettes.accent500 : Palettes.neutral400

        readonly property color textColor: {
            if (root.checked)
                return Palettes.neutral100
            if (root.hovered)
                return Palettes.neutral200
            return Palettes.neutral300
        }
    }
}
