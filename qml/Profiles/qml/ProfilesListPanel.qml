import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Profiles 1.0
import Nv.Style 1.0

// The profiles column: header, import and create buttons, and the list.
// After an import it names what the new profile would open or run, before
// the user activates it.
Item {
    id: root

    // The components and delegates below reach this file's ids.
    // qmllint disable unqualified

    required property var model

    implicitWidth: 380
    implicitHeight: 840

    Rectangle {
        anchors.fill: parent
        color: Palettes.neutral700
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            title: qsTr("Profiles")
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 16

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 28
                    spacing: 8

                    Text {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: qsTr("Your profiles")
                        color: Palettes.neutral100
                        font: Fonts.subtitle3
                    }

                    IconButton {
                        objectName: "importButton"
                        Layout.alignment: Qt.AlignVCenter
                        icon.source: Assets.icon("other", "import.svg")
                        onClicked: importDialog.open()
                    }

                    IconButton {
                        objectName: "createButton"
                        Layout.alignment: Qt.AlignVCenter
                        icon.source: Assets.icon("other", "plus.svg")
                        onClicked: root.model.createProfile()
                        // The button makes no click of a double click's second press only while
                        // doubleClicked is handled: one profile per double click.
                        onDoubleClicked: {}
                    }
                }

                ProfilesListView {
                    objectName: "profilesList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: root.model
                }
            }
        }
    }

    FileDialog {
        id: importDialog

        objectName: "importDialog"
        title: qsTr("Import Profile")
        nameFilters: root.model.importNameFilters
        kind: "profile"
        onFileAccepted: fileUrl => root.model.importProfile(fileUrl)
    }

    Loader {
        id: importedActionsDialogLoader

        objectName: "importedActionsDialogLoader"
        active: false
        sourceComponent: InfoDialog {
            objectName: "importedActionsDialog"
            // Made on demand, shown at once.
            Component.onCompleted: open()
            title: qsTr("Check the imported profile")
            // The name and the actions come from a stranger's file: shown as
            // plain text, no markup of theirs renders.
            textFormat: Text.PlainText
            explanationText: qsTr("The imported profile \"%1\" would do the following when its keys are used:")
                             .arg(internal.importedProfileName) + "\n" + internal.importedActions.join("\n")
            onClosed: importedActionsDialogLoader.active = false
        }
    }

    Connections {
        target: root.model

        function onProfileImported(id, profileName: string, externalActions) {
            internal.importedProfileName = profileName
            internal.importedActions = externalActions
            importedActionsDialogLoader.active = true
        }
    }

    QtObject {
        id: internal

        property string importedProfileName
        property var importedActions: []
    }
}
