import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.KeyBinding 1.0
import Nv.Macros 1.0
import Nv.Numpad 1.0
import Nv.Style 1.0

// The key-binding column of the device settings screen: the on/off switch
// and, while binding is on, the mode tabs over the mode's content. Every
// state comes from the model; every change goes to it.
Rectangle {
    id: root

    // A KeyBindingModel, or any object of its shape (a test's stand-in):
    // enabled, mode, modesModel and bindingModel.
    required property var model
    required property MacroListModel macroModel
    required property NumpadModel numpadModel
    required property bool controlsEnabled

    implicitWidth: 380
    implicitHeight: 840
    color: Palettes.neutral700

    // Enter acts on the focused button as Space does.
    Keys.onReturnPressed: (event) => internal.pressFocused(event)
    Keys.onEnterPressed: (event) => internal.pressFocused(event)

    QtObject {
        id: internal

        // A button takes Space itself and lets Enter by: it is clicked as
        // Space would, a checked exclusive one only clicked again.
        function pressFocused(event) {
            const item = root.Window.activeFocusItem
            event.accepted = false
            if (!item || item.checkable === undefined || item.autoExclusive === undefined
                    || typeof item.clicked !== "function")
                return
            event.accepted = true
            if (item.checkable && !(item.autoExclusive && item.checked)) {
                item.toggle()
                item.toggled()
            }
            item.clicked()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            objectName: "header"
            Layout.fillWidth: true
            title: qsTr("Key binding")
            toggleVisible: true
            toggleActive: root.model.enabled
            enabled: root.controlsEnabled
            onToggled: () => root.model.enabled = !root.model.enabled
        }

        Loader {
            id: contentLoader

            objectName: "contentLoader"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            sourceComponent: root.model.enabled ? keybindingEnabledComponent : keybindingDisabledComponent
        }
    }

    Component {
        id: keybindingDisabledComponent

        EmptyPanelPlaceholder {
            objectName: "keybindingDisabled"
            icon: "disabled-bindings.svg"
            text: qsTr("Key binding is<br/>turned off")
        }
    }

    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    Component {
        id: keybindingEnabledComponent

        ColumnLayout {
            objectName: "keybindingEnabled"
            spacing: 16
            enabled: root.controlsEnabled

            TabBar {
                id: modeSelector

                objectName: "modeSelector"
                Layout.fillWidth: true
                spacing: 0

                Repeater {
                    model: root.model.modesModel

                    delegate: TabButton {
                        id: modeButton

                        required property string nameRole
                        required property int valueRole

                        objectName: "modeButton" + modeButton.valueRole
                        text: modeButton.nameRole
                        onClicked: () => root.model.mode = modeButton.valueRole

                        Binding {
                            modeButton.checked: modeButton.valueRole === root.model.mode
                        }
                    }
                }
            }

            Loader {
                objectName: "modeContentLoader"
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: {
                    switch (root.model.mode) {
                    case KeyBindingMode.Remap:
                        return commonLayerComponent
                    case KeyBindingMode.FnLayer:
                        return fnLayerComponent
                    case KeyBindingMode.Macros:
                        return macrosComponent
                    }
                    console.assert(false, "Unhandled mode:", root.model.mode)
                    return null
                }
            }
        }
    }

    Component {
        id: commonLayerComponent

        KeyBindingTab {
            objectName: "commonLayerTab"
            model: root.model.bindingModel
            numpadModel: root.numpadModel
        }
    }

    Component {
        id: fnLayerComponent

        KeyBindingTab {
            objectName: "fnLayerTab"
            model: root.model.bindingModel
            numpadModel: root.numpadModel
            isFnLayerMode: true
        }
    }

    Component {
        id: macrosComponent

        MacrosTab {
            objectName: "MacrosTab"
            model: root.macroModel
        }
    }
    // qmllint enable unqualified
}
