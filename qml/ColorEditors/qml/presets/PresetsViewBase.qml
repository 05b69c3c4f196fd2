import QtQuick
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0
import Nv.ColorEditors 1.0

// A panel of preset tiles in a grid of fixed columns, an add tile after
// them and, under the grid, a name editor for a user's preset. Choosing a
// tile sets activePresetIndex; adding is the owner's (addClicked). The
// editor holds its row as a number, so any change of the rows closes it. A
// name that would be empty, or blank, once its control characters go is
// refused as in the lists' name editor, and says so while it is edited.
Item {
    id: root

    required property QtObject model
    property int activePresetIndex: -1
    required property int columnsCount
    required property int maxRowsCount
    required property int tileWidth
    required property int tileHeight
    property alias showHeader: header.visible

    signal addClicked

    // The colours of the chosen preset, or undefined.
    function getActiveColors() {
        if (root.activePresetIndex < 0)
            return undefined
        return ModelUtils.getData(root.model, root.activePresetIndex, "presetColors")
    }

    // Only a user's preset takes new colours.
    function updateActiveColors(colors) {
        if (root.activePresetIndex < 0)
            return
        if (root.activePresetIndex < repeater.count
                && ModelUtils.getData(root.model, root.activePresetIndex, "presetIsPredefined"))
            return
        ModelUtils.setData(root.model, root.activePresetIndex, "presetColors", colors)
    }

    implicitWidth: background.implicitWidth
    implicitHeight: background.implicitHeight

    Rectangle {
        id: background

        implicitWidth: layout.implicitWidth
        implicitHeight: layout.implicitHeight
        width: implicitWidth
        height: implicitHeight
        color: Palettes.neutral700

        ColumnLayout {
            id: layout

            spacing: 8

            RowLayout {
                id: header

                Layout.preferredHeight: 28
                spacing: 8

                Text {
                    Layout.alignment: Qt.AlignVCenter
                    text: qsTr("Presets")
                    font: Fonts.subtitle3
                    color: Palettes.neutral100
                }

                InfoIcon {
                    Layout.alignment: Qt.AlignVCenter
                    tooltipText: qsTr("This is your presets. Right click on the color to see options.")
                }
            }

            GridLayout {
                objectName: "presetsGrid"
                columns: root.columnsCount
                columnSpacing: 8
                rowSpacing: 8

                // The linter of Qt 6.4 misses the document's ids inside a delegate.
                // qmllint disable unqualified
                Repeater {
                    id: repeater

                    model: root.model

                    PresetDelegate {
                        id: delegate

                        Layout.preferredWidth: root.tileWidth
                        Layout.preferredHeight: root.tileHeight
                        isActive: root.activePresetIndex === delegate.index
                        onClicked: root.activePresetIndex = delegate.index
                        onRenameTriggered: internal.editPresetName(delegate.index)
                        onRemoveTriggered: internal.removePreset(delegate.index)
                    }
                }

                // qmllint enable unqualified

                Loader {
                    id: addButtonLoader

                    Layout.preferredWidth: active ? root.tileWidth : 0
                    Layout.preferredHeight: active ? root.tileHeight : 0
                    sourceComponent: addButtonComponent
                }
            }

            Loader {
                id: presetNameEditorLoader

                active: false
                visible: active
                sourceComponent: presetNameEditorComponent
            }
        }
    }

    // qmllint disable unqualified
    Component {
        id: addButtonComponent

        IconButton {
            id: addButton

            objectName: "addButton"
            icon.source: Assets.icon("color_editors", "add_preset.svg")
            enabled: internal.canAddPreset
            onClicked: root.addClicked()
            // The button makes no click of a double click's second press only while
            // doubleClicked is handled: one preset per double click.
            onDoubleClicked: {}
            Keys.onReturnPressed: root.addClicked()
            Keys.onEnterPressed: root.addClicked()

            ToolTip {
                visible: addButton.hovered
                text: internal.canAddPreset ? qsTr("Click here to add the selected custom color to your presets")
                                            : qsTr("You reached the maximum number of colors.")
            }
        }
    }

    Component {
        id: presetNameEditorComponent

        RowLayout {
            id: editName

            property alias presetName: textInput.text

            objectName: "presetNameEditor"
            spacing: 16

            CustomTextInput {
                id: textInput

                objectName: "presetNameInput"
                Layout.preferredWidth: 268
                maximumTextLength: 15

                ToolTip {
                    objectName: "presetNameEmptyToolTip"
                    delay: 0
                    visible: textInput.activeFocus && internal.isEmptyName(textInput.text)
                    text: qsTr("A name cannot be empty.")
                }
            }

            IconButton {
                objectName: "revertNameButton"
                icon.source: Assets.icon("other", "close.svg")
                onClicked: internal.revertPresetName()
            }

            IconButton {
                objectName: "saveNameButton"
                icon.source: Assets.icon("other", "check.svg")
                highlighted: true
                enabled: !internal.isEmptyName(textInput.text)
                onClicked: internal.savePresetName()
            }
        }
    }

    // qmllint enable unqualified

    // The edited row is a number: an inserted, removed or reset row would
    // make it name another preset.
    Connections {
        target: root.model
        ignoreUnknownSignals: true

        function onRowsInserted() {
            internal.closeEditor()
        }
        function onRowsRemoved() {
            internal.closeEditor()
        }
        function onModelReset() {
            internal.closeEditor()
        }
    }

    QtObject {
        id: internal

        // The loaded editor and the preset list model, whose own members
        // QML does not know by their declared types.
        readonly property var nameEditor: presetNameEditorLoader.item
        readonly property var presetsModel: root.model
        readonly property bool canAddPreset: repeater.count < root.columnsCount * root.maxRowsCount - 1
        property int editingIndex: -1

        function editPresetName(index: int) {
            console.assert(editingIndex === -1, "a preset name is being edited already:", editingIndex)
            editingIndex = index
            const name = ModelUtils.getData(root.model, index, "presetName")
            presetNameEditorLoader.active = true
            internal.nameEditor.presetName = name
        }

        // Nothing the user could see: blanks, controls, zero-width characters.
        function isEmptyName(text: string): bool {
            return TextUtils.showsNothing(text)
        }

        function savePresetName() {
            console.assert(editingIndex !== -1, "no preset name is being edited")
            // Stored as typed, but for control characters: a NUL would end
            // the name where it is read back.
            const name = TextUtils.withoutControls(internal.nameEditor.presetName)
            if (isEmptyName(name))
                return
            ModelUtils.setData(root.model, editingIndex, "presetName", name)
            presetNameEditorLoader.active = false
            editingIndex = -1
        }

        function revertPresetName() {
            console.assert(editingIndex !== -1, "no preset name is being edited")
            presetNameEditorLoader.active = false
            editingIndex = -1
        }

        function closeEditor() {
            presetNameEditorLoader.active = false
            editingIndex = -1
        }

        function removePreset(index: int) {
            internal.presetsModel.removePreset(index)
        }
    }
}
