import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Nv.Style 1.0

// The close icon of a toast, lighter while hovered or pressed.
T.Button {
    id: root

    implicitWidth: 16
    implicitHeight: 16
    padding: 0
    background: null

    // qmllint disable deferred-property-id
    contentItem: SvgIconImage {
        source: Assets.icon("other", "close-circle.svg")
        sourceSize: Qt.size(16, 16)
        color: {
            if (root.pressed || root.down)
                return Palettes.neutral200
            if (root.hovered)
                return Palettes.neutral100
            return Palettes.neutral00
        }
    }
    // qmllint enable deferred-property-id
}
