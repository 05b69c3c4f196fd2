import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Profiles 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The active profile: its name, the linked application, the default state,
// the devices it leaves alone and the reset. Everything shown comes from the
// model.
Item {
    id: root

    // The components and delegates below reach this file's ids.
    // qmllint disable unqualified

    property var model: null
    // Whether the session tells the program in front, which a link needs.
    property bool tellsFront: typeof coreModel === "undefined" || coreModel.tellsFront

    implicitWidth: 548
    implicitHeight: 840

    component CustomPanelHeader: Item {
        id: header

        property string profileName
        property bool isDefault: false

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 24
            anchors.rightMargin: 16
            anchors.bottomMargin: 20
            spacing: 8

            Text {
                objectName: "defaultLabel"
                visible: header.isDefault
                text: qsTr("Default")
                color: Palettes.accent500
                font: Fonts.subtitle3
            }

            Text {
                objectName: "profileNameLabel"
                Layout.fillWidth: true
                text: header.profileName
                textFormat: Text.PlainText
                color: Palettes.neutral200
                font: Fonts.h3
                elide: Text.ElideRight
            }
        }
    }

    Rectangle {
        id: background

        anchors.fill: parent
        color: Palettes.neutral800
    }

    ColumnLayout {
        id: panelContentsLayout

        anchors.fill: parent
        spacing: 0

        CustomPanelHeader {
            Layout.fillWidth: true
            Layout.preferredHeight: 80
            profileName: root.model.name
            isDefault: root.model.isDefault
        }

        Item {
            id: content

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 16
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 24

            ColumnLayout {
                anchors.fill: parent
                spacing: 4

                Text {
                    text: qsTr("Activate profile when application running")
                    font: Fonts.subtitle3
                    color: Palettes.neutral100
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16

                    FileSelector {
                        objectName: "fileSelector"
                        Layout.fillWidth: true
                        path: String(root.model.linkedAppPath)
                        onSelected: selectedPath => internal.setLinkedAppPath(selectedPath)
                        onRemoveRequested: internal.resetLinkedAppPath()
                    }

                    CheckDelegate {
                        id: defaultStateToggle

                        objectName: "defaultStateToggle"
                        Layout.alignment: Qt.AlignVCenter
                        text: qsTr("Set as default profile")
                        enabled: !root.model.isDefault
                        onToggled: root.model.makeDefault()

                        Binding {
                            target: defaultStateToggle
                            property: "checked"
                            value: root.model.isDefault
                        }

                        ToolTip {
                            x: -64
                            visible: defaultStateToggle.hovered && root.model.isDefault
                            text: qsTr("Default profile cannot be unchecked.")
                        }
                    }
                }

                // Said where the link is made: the session may never tell
                // the program in front.
                Text {
                    objectName: "linkNotice"
                    Layout.fillWidth: true
                    visible: !root.tellsFront
                    wrapMode: Text.WordWrap
                    font: Fonts.body2
                    color: Palettes.neutral300
                    text: qsTr("This desktop session does not tell which program is in front: the profile does not switch when the application runs.")
                }

                Text {
                    Layout.topMargin: 12
                    text: qsTr("Devices")
                    font: Fonts.subtitle3
                    color: Palettes.neutral100
                }

                Item {
                    id: devicesListViewContainer

                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    EmptyPanelPlaceholder {
                        objectName: "noDevicesPlaceholder"
                        anchors.fill: parent
                        icon: "empty-devices-list.svg"
                        text: qsTr("No connected devices")
                        maximumWidth: 200
                        verticalOffset: -32
                        visible: devicesListView.count === 0
                    }

                    ScrollView {
                        anchors.fill: parent
                        clip: true
                        visible: devicesListView.count > 0

                        ListView {
                            id: devicesListView

                            objectName: "devicesListView"
                            width: parent.width
                            spacing: 4
                            model: root.model.profileDevicesModel
                            highlightMoveDuration: 0
                            boundsBehavior: Flickable.StopAtBounds
                            delegate: ProfileDeviceDelegate {
                                id: deviceRow

                                width: devicesListView.width
                                height: 64
                                enabled: !root.model.isDefault
                                onDisabledStateToggled: deviceRow.model.deviceDisabled = !deviceRow.deviceDisabled
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: qsTr("Reset to default settings")
                        font: Fonts.subtitle3
                        color: Palettes.neutral100
                    }

                    Button {
                        objectName: "resetButton"
                        Layout.alignment: Qt.AlignVCenter
                        text: qsTr("Reset")
                        onClicked: resetConfirmationDialogLoader.active = true
                    }
                }
            }
        }
    }

    Loader {
        id: infoDialogLoader

        objectName: "linkInfoDialogLoader"
        active: false
        sourceComponent: InfoDialog {
            objectName: "linkInfoDialog"
            // Made on demand, shown at once.
            Component.onCompleted: open()
            height: internal.noProgram ? 155 : 135
            title: qsTr("Application could not be linked")
            // Profile and file names may come from a stranger: escaped, shown as typed.
            explanationText: "<html>" + (internal.refusedTarget === ProfileModel.NotAProgram
                ? qsTr("\"%1\" is neither a program nor a script. Please choose the program, or the script that starts it.")
                  .arg(internal.escaped(internal.refusedFileName))
                : internal.refusedTarget === ProfileModel.Unreadable
                ? qsTr("\"%1\" cannot be read, so it cannot be linked.")
                  .arg(internal.escaped(internal.refusedFileName))
                : qsTr("Selected application is already linked to \"%1\" profile.")
                  .arg(internal.escaped(internal.conflictProfileName)))
            onClosed: infoDialogLoader.active = false
        }
    }

    Loader {
        id: resetConfirmationDialogLoader

        objectName: "resetConfirmationDialogLoader"
        active: false
        sourceComponent: ConfirmationDialog {
            objectName: "resetConfirmationDialog"
            // Made on demand, shown at once.
            Component.onCompleted: open()
            height: 165
            title: "<html>" + qsTr("Reset profile \"%1\" to default settings?").arg(internal.escaped(root.model.name))
            explanationText: "<html>" + qsTr("You are about to reset \"%1\" settings to default. "
                                             + "All custom configurations such as Illumination, Key Binding, "
                                             + "Media dock and Numpad will be erased for this profile. "
                                             + "This action cannot be undone.").arg(internal.escaped(root.model.name))
            confirmButtonText: qsTr("Reset")
            onConfirmed: root.model.reset()
            onClosed: resetConfirmationDialogLoader.active = false
        }
    }

    QtObject {
        id: internal

        property string conflictProfileName
        // What the last refused pick was: a program another profile links,
        // or a file that is none.
        property int refusedTarget: ProfileModel.Program
        property string refusedFileName
        readonly property bool noProgram: refusedTarget === ProfileModel.NotAProgram
                                          || refusedTarget === ProfileModel.Unreadable

        function escaped(text: string): string {
            return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
        }

        function setLinkedAppPath(path: string) {
            internal.refusedTarget = root.model.linkTargetOf(path)
            if (internal.noProgram) {
                internal.refusedFileName = PathUtils.fileName(path)
                infoDialogLoader.active = true
                return
            }
            const linked = root.model.linkedProfileName(path)
            if (linked.length === 0) {
                root.model.linkedAppPath = path
                return
            }
            internal.conflictProfileName = linked
            infoDialogLoader.active = true
        }

        function resetLinkedAppPath() {
            root.model.linkedAppPath = ""
        }
    }
}
