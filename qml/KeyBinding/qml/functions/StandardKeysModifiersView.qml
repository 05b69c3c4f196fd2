import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// A grid of check boxes, or radio buttons, over a list whose rows carry
// "name" and "isSelected"; a toggle writes the row's opposite state.
Item {
    id: root

    required property QtObject model
    property int columnCount: 2
    property bool useRadioButtons: false

    implicitWidth: 348
    implicitHeight: contentsGrid.implicitHeight

    Rectangle {
        anchors.fill: parent
        color: Palettes.neutral600
    }

    Grid {
        id: contentsGrid

        anchors.fill: parent
        columns: root.columnCount
        leftPadding: 8

        // The linter of Qt 6.4 misses the document's ids inside a component.
        // qmllint disable unqualified
        Repeater {
            model: root.model

            delegate: GridDelegate {
                id: cell

                width: contentsGrid.width / root.columnCount
                useRadioButton: root.useRadioButtons
                onToggled: () => cell.model.isSelected = !cell.isSelected
            }
        }
    }

    component GridDelegate: Item {
        id: gridDelegate

        required property var model
        required property bool isSelected
        required property string name
        property bool useRadioButton: false

        signal toggled()

        implicitWidth: controlLoader.implicitWidth
        implicitHeight: controlLoader.implicitHeight

        Loader {
            id: controlLoader

            anchors.fill: parent
            sourceComponent: gridDelegate.useRadioButton ? radioComponent : checkComponent
        }

        Component {
            id: radioComponent

            RadioDelegate {
                id: radio

                objectName: "fKey_" + gridDelegate.name
                // Reached by Tab, as every control of the panel.
                focusPolicy: Qt.StrongFocus
                text: gridDelegate.name
                onToggled: () => gridDelegate.toggled()

                Binding {
                    radio.checked: gridDelegate.isSelected
                }
            }
        }

        Component {
            id: checkComponent

            CheckDelegate {
                id: check

                objectName: "modifier_" + gridDelegate.name
                focusPolicy: Qt.StrongFocus
                text: gridDelegate.name
                onToggled: () => gridDelegate.toggled()

                Binding {
                    check.checked: gridDelegate.isSelected
                }
            }
        }
    }
    // qmllint enable unqualified
}
