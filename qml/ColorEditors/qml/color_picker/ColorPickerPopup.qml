import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.ColorEditors 1.0
import Nv.Components 1.0
import Nv.Style 1.0

// The colour picker beside the item being recoloured. `color` notifies on
// every change the user makes in it; the user reads the new colour there.
AnchoredPopup {
    id: root

    property alias color: holder.color

    title: qsTr("Color settings")
    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    contentComponent: Component {
        ColorPicker {
            color: root.color
            onColorChanged: holder.color = color
        }
    }
    // qmllint enable unqualified

    QtObject {
        id: holder

        // What the picker's model holds until the user gives a colour.
        property color color: "black"
    }
}
