import QtQuick
import QtQuick.Templates as T
import Nv.Style 1.0

// A borderless button of one icon, tinted by the button's state and as large
// as the icon unless a background or the caller makes it larger.
T.Button {
    id: root

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 0
    icon.width: 24
    icon.height: 24

    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitWidth: iconImage.implicitWidth
        implicitHeight: iconImage.implicitHeight

        SvgIconImage {
            id: iconImage

            anchors.centerIn: parent
            source: root.icon.source
            sourceSize: Qt.size(root.icon.width, root.icon.height)
            color: internal.fgColor

            Behavior on color {
                ColorAnimation { duration: 100 }
            }
        }
    }
    // qmllint enable deferred-property-id

    QtObject {
        id: internal

        // Highlighted buttons test `pressed` only: a caller's forced `down`
        // never shows the pressed accent on them.
        readonly property color fgColor: {
            if (!root.enabled)
                return Palettes.neutral500
            if (root.highlighted && root.pressed)
                return Palettes.accent700
            if (root.highlighted && root.hovered)
                return Palettes.accent400
            if (root.highlighted)
                return Palettes.accent500
            if (root.pressed || root.down)
                return Palettes.accent500
            if (root.hovered)
                return Palettes.neutral00
            return Palettes.neutral300
        }
    }
}
