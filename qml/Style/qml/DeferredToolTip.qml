import QtQuick
import Nv.Style 1.0

// A tool tip over the item this fills, made the first time it is to show:
// of many tiles or rows, one never hovered costs only this loader. It is
// made hidden, so it still opens after the tool tip's delay.
Loader {
    id: root

    property string text
    property bool shown: false

    active: false
    onShownChanged: if (shown) active = true

    sourceComponent: Holder {}

    Binding {
        target: root.item
        property: "text"
        value: root.text
    }

    Binding {
        target: root.item
        property: "shown"
        value: root.shown
    }

    component Holder: Item {
        id: holder

        property string text
        property bool shown: false

        ToolTip {
            text: holder.text
            visible: holder.shown
        }
    }
}
