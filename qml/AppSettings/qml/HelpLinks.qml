import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0
import Nv.AppSettings 1.0

// The "Help" section: the log export (a question, then a file), the
// tutorial again, and the support and FAQ pages.
Item {
    id: root

    required property AppSettingsModel settingsModel

    implicitWidth: contentLayout.implicitWidth
    implicitHeight: contentLayout.implicitHeight

    ColumnLayout {
        id: contentLayout

        anchors.fill: parent
        spacing: 8

        Text {
            Layout.preferredHeight: 28
            verticalAlignment: Text.AlignVCenter
            color: Palettes.neutral100
            font: Fonts.subtitle3
            text: qsTr("Help")
        }

        RowLayout {
            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                color: Palettes.neutral300
                font: Fonts.body2
                text: qsTr("Logs")
            }

            Button {
                id: exportButton

                objectName: "exportButton"
                text: qsTr("Export")
                onClicked: exportLogsConfirmation.open()
            }
        }

        RowLayout {
            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                color: Palettes.neutral300
                font: Fonts.body2
                text: qsTr("Tutorial")
            }

            Button {
                objectName: "reviewButton"
                text: qsTr("Review")
                // qmllint disable unqualified
                onClicked: coreModel.tutorialModel.review()
                // qmllint enable unqualified
            }
        }

        Hyperlink {
            objectName: "supportLink"
            Layout.preferredHeight: 24
            text: qsTr("Customer Support")
            link: "https://www.norvane.com/en/contact"
        }

        Hyperlink {
            objectName: "faqLink"
            Layout.preferredHeight: 24
            text: qsTr("FAQ")
            link: "https://www.norvane.com/en/faq"
        }
    }

    ExportLogsConfirmation {
        id: exportLogsConfirmation

        objectName: "exportLogsConfirmation"
        onExportClicked: exportLogsDialog.open()
    }

    FileDialog {
        id: exportLogsDialog

        objectName: "exportLogsDialog"
        title: qsTr("Export logs")
        fileMode: FileDialog.FileMode.SaveFile
        kind: "logs"
        defaultSuffix: "zip"
        nameFilters: [qsTr("ZIP archives %1").arg("(*.zip)")]
        // The question before has had the keys meanwhile.
        returnFocusItem: exportButton
        onFileAccepted: fileUrl => root.settingsModel.saveLogs(fileUrl, exportLogsConfirmation.includeProfilesChecked)
    }
}
