import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.KeyBinding 1.0
import Nv.KeyUtils 1.0
import Nv.Numpad 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The binding of the selected key in one layer: the key, its function and
// the function's own view, and the reset of the whole layer.
Item {
    id: root

    property KeyBindingSubmodel model: null
    property NumpadModel numpadModel: null
    property bool isFnLayerMode: false

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    Component.onCompleted: internal.openFunctionComponent()

    QtObject {
        id: internal

        readonly property int controlHeight: 36
        readonly property bool hasSelectedKey: root.model !== null && KeyUtils.isValidKey(root.model.selectedKey)

        function openFunctionComponent() {
            const functionModel = root.model ? root.model.functionModel : null
            if (functionModel) {
                // qmllint disable type
                functionArea.contentLoader.setSource(functionModel.componentUrl, { "model": functionModel })
                // qmllint enable type
            }
            functionArea.contentLoader.active = functionModel !== null
        }
    }

    Connections {
        target: root.model

        function onFunctionModelChanged() {
            internal.openFunctionComponent()
        }
    }

    ColumnLayout {
        id: layout

        objectName: "layout"
        anchors.fill: parent
        spacing: 16
        visible: internal.hasSelectedKey

        KeySelector {
            id: keySelector

            objectName: "keySelector"
            Layout.fillWidth: true
            Layout.preferredHeight: internal.controlHeight
            labelText: qsTr("Key")
            selectedKey: root.model ? root.model.selectedKey : undefined
            selectedKeyName: root.model ? root.model.selectedKeyName : ""
            onClearBindingRequested: () => root.model.clearBinding()
        }

        Loader {
            objectName: "keyImageRowLoader"
            Layout.fillWidth: true
            Layout.preferredHeight: internal.controlHeight
            active: root.numpadModel !== null && root.numpadModel.imageModel !== null
            visible: active
            // The linter of Qt 6.4 misses the document's ids inside a component.
            // qmllint disable unqualified
            sourceComponent: KeyImageRow {
                numpadModel: root.numpadModel
                controlHeight: internal.controlHeight
            }
            // qmllint enable unqualified
        }

        RowLayout {
            objectName: "functionRow"
            Layout.fillWidth: true
            Layout.preferredHeight: internal.controlHeight

            RowLabel {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: qsTr("Function")
            }

            // The functions list is a list model of C++.
            // qmllint disable type
            CustomComboBox {
                id: functionSelector

                objectName: "functionSelector"
                Layout.preferredWidth: 232
                Layout.preferredHeight: internal.controlHeight
                Layout.alignment: Qt.AlignVCenter
                model: root.model ? root.model.functionsModel : null
                textRole: "nameRole"
                valueRole: "codeRole"
                iconSourceRole: "iconSourceRole"
                onActivated: () => root.model.selectedFunction = functionSelector.currentValue

                Binding {
                    functionSelector.currentIndex: functionSelector.count <= 0 || !root.model
                                                   ? -1
                                                   : ModelUtils.getIndexByValue(root.model.functionsModel, "codeRole",
                                                                                root.model.selectedFunction)
                }
            }
            // qmllint enable type
        }

        // The function's view scrolls where the tab is short, clear of the
        // reset below.
        ScrollArea {
            id: functionArea

            objectName: "functionArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: resetRow.height + resetRow.anchors.bottomMargin
            draggable: true
            contentLoader.objectName: "functionViewLoader"
            contentLoader.active: false
        }
    }

    EmptyPanelPlaceholder {
        objectName: "placeholder"
        anchors.fill: parent
        visible: !internal.hasSelectedKey
        icon: root.isFnLayerMode ? "empty-fn-key-selection.svg" : "empty-key-selection.svg"
        text: qsTr("Select key<br/>to setup<br/>function")
        // The text takes its width without its breaks: kept within the tab.
        maximumWidth: width
    }

    RowLayout {
        id: resetRow

        objectName: "resetRow"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16

        Text {
            Layout.fillWidth: true
            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            text: qsTr("Reset to default")
            font: Fonts.subtitle3
            color: Palettes.neutral100
        }

        Button {
            objectName: "resetLayerButton"
            text: qsTr("Reset")
            onClicked: () => resetBindingsConfirmation.open()
        }
    }

    ConfirmationDialog {
        id: resetBindingsConfirmation

        objectName: "resetBindingsConfirmation"
        title: qsTr("Reset to Default?")
        explanationText: qsTr("Are you sure you want to reset Remap settings to default? All the custom settings will be erased.")
        confirmButtonText: qsTr("Reset")
        onConfirmed: () => {
            root.model.resetCurrentLayer()
            if (root.numpadModel && !root.isFnLayerMode)
                root.numpadModel.resetImages()
        }
    }

    component RowLabel: Text {
        font: Fonts.subtitle3
        color: Palettes.neutral00
    }

    component KeyImageRow: RowLayout {
        id: keyImageRow

        required property NumpadModel numpadModel
        required property int controlHeight

        RowLabel {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("Key image")
        }

        Item {
            Layout.preferredWidth: 232
            Layout.preferredHeight: keyImageRow.controlHeight

            NumpadImageSelector {
                objectName: "numpadImageSelector"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: keyImageRow.controlHeight
                model: keyImageRow.numpadModel
            }
        }
    }

}
