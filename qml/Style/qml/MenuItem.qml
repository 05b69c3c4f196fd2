import QtQuick
import QtQuick.Templates as T
import Nv.Style 1.0

// A row of the context menu.
T.MenuItem {
    id: root

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)

    leftPadding: 8
    rightPadding: 8
    spacing: 8

    contentItem: Text {
        text: root.text
        font: Fonts.body2
        color: internal.textColor
        verticalAlignment: Text.AlignVCenter

        Behavior on color {
            ColorAnimation { duration: 100 }
        }
    }

    background: Rectangle {
        implicitWidth: 98
        implicitHeight: 27
        width: root.width
        height: root.height
        color: internal.backgroundColor
    }

    QtObject {
        id: internal

        readonly property color backgroundColor: {
            if (!root.enabled)
                return "transparent"
            if (root.hovered)
                return Palettes.neutral500
            return Palettes.neutral600
        }

        readonly property color textColor: {
            if (!root.enabled)
                return Palettes.neutral500
            if (root.hovered)
                return Palettes.neutral00
            return Palettes.neutral100
        }
    }
}
