import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Profiles 1.0
import Nv.QmlEnums 1.0
import Nv.Style 1.0

// How a newly connected device that differs from the active profile is
// settled. Only a choice ends it: neither Escape nor a press outside closes
// it, and it hides when the model has no conflict left.
DialogBase {
    id: root

    // The components and delegates below reach this file's ids.
    // qmllint disable unqualified

    required property var model

    enum ResolveType {
        Unknown = 0,
        Import = 1,
        Ignore = 2,
        Apply = 3
    }

    implicitWidth: 480
    implicitHeight: 361
    // The device's name comes from the device: escaped, it shows as sent.
    title: "<html>" + qsTr("New Device is detected: %1").arg(internal.escaped(root.model.deviceName))
    modal: true
    // The options take the keyboard at once, Tab runs through them.
    focus: true
    closePolicy: Popup.NoAutoClose
    visible: root.model.hasConflict
    contentComponent: popupContent

    onVisibleChanged: internal.resetSelectedOption()

    ButtonGroup {
        id: optionsGroup
    }

    // One option; the group reaches its type and action through the radio
    // button's aliases.
    component ResolveOption: Item {
        id: optionRoot

        required property int type
        required property string text
        required property var action
        required property ButtonGroup group

        implicitWidth: delegate.implicitWidth
        implicitHeight: delegate.implicitHeight

        RadioDelegate {
            id: delegate

            readonly property int resolveType: optionRoot.type
            readonly property var resolveAction: optionRoot.action

            objectName: "resolveOption" + optionRoot.type
            anchors.fill: parent
            // Delegates take no focus by default; here the keyboard chooses too.
            focusPolicy: Qt.StrongFocus
            ButtonGroup.group: optionRoot.group
            text: optionRoot.text
        }
    }

    Component {
        id: popupContent

        ColumnLayout {
            spacing: 0

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 32
                text: qsTr("In order to connect this device, please select the required option:")
                font: Fonts.body2
                color: Palettes.neutral200
                wrapMode: Text.WordWrap
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 24

                ColumnLayout {
                    Layout.preferredWidth: 344
                    spacing: 16

                    ResolveOption {
                        Layout.fillWidth: true
                        group: optionsGroup
                        type: ProfileConflictResolvingPopup.ResolveType.Apply
                        text: qsTr("Use device settings and update current Tavrin profile")
                        action: remember => root.model.apply(remember)
                    }

                    ResolveOption {
                        Layout.fillWidth: true
                        group: optionsGroup
                        type: ProfileConflictResolvingPopup.ResolveType.Import
                        text: qsTr("Keep using your current Tavrin profile and create a backup of your current "
                                   + "device settings in a new profile")
                        action: remember => root.model.import(remember)
                    }

                    ResolveOption {
                        Layout.fillWidth: true
                        group: optionsGroup
                        type: ProfileConflictResolvingPopup.ResolveType.Ignore
                        text: qsTr("Synchronize your current Tavrin settings with the device")
                        action: remember => root.model.ignore(remember)
                    }
                }

                SvgIconImage {
                    objectName: "resolveHint"
                    implicitWidth: 80
                    implicitHeight: 124
                    color: "transparent"
                    sourceSize: Qt.size(80, 124)
                    source: internal.hintSource
                }
            }

            CheckDelegate {
                id: rememberChoiceCheckBox

                objectName: "rememberChoice"
                Layout.topMargin: 32
                focusPolicy: Qt.StrongFocus
                text: qsTr("Remember my choice")
                enabled: optionsGroup.checkState === Qt.PartiallyChecked
            }

            Item {
                Layout.fillHeight: true
            }

            Button {
                objectName: "applyButton"
                Layout.alignment: Qt.AlignRight
                text: qsTr("Apply")
                highlighted: true
                enabled: optionsGroup.checkState === Qt.PartiallyChecked
                onClicked: internal.applySelectedOption(rememberChoiceCheckBox.checkState === Qt.Checked)
            }
        }
    }

    QtObject {
        id: internal

        readonly property string hintSource: {
            let folder = ""
            switch (root.model.deviceType) {
            case DeviceType.Keyboard:
                folder = "keyboard"
                break
            case DeviceType.Mouse:
                folder = "mouse"
                break
            default:
                return ""
            }
            // The option's own members, which the group's button type does not name.
            const checked = optionsGroup.checkedButton
            const type = checked ? checked["resolveType"] : ProfileConflictResolvingPopup.ResolveType.Unknown
            let name = "no.svg"
            switch (type) {
            case ProfileConflictResolvingPopup.ResolveType.Import:
                name = "create.svg"
                break
            case ProfileConflictResolvingPopup.ResolveType.Ignore:
                name = "sync.svg"
                break
            case ProfileConflictResolvingPopup.ResolveType.Apply:
                name = "update.svg"
                break
            }
            return Assets.icon("popup_image/" + folder, name)
        }

        function escaped(text: string): string {
            return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
        }

        // The option's own member, which the group's button type does not name.
        function actionOf(button) {
            return button ? button.resolveAction : null
        }

        function resetSelectedOption() {
            optionsGroup.checkState = Qt.Unchecked
        }

        function applySelectedOption(rememberChoice: bool) {
            // Resolving may hide the popup or show the next device at once.
            const action = internal.actionOf(optionsGroup.checkedButton)
            if (action)
                action(rememberChoice)
            internal.resetSelectedOption()
        }
    }
}
