import QtQuick
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0
import Nv.SwUpdate 1.0
import Nv.AppSettings 1.0

// The application settings page: general settings, the software version,
// help and social links, the brand logo at the bottom. Keeps no settings
// of its own.
Item {
    id: root

    required property AppSettingsModel settingsModel
    required property SwUpdateModel swUpdateModel

    implicitWidth: 504
    implicitHeight: 840

    Rectangle {
        anchors.fill: parent
        color: Palettes.neutral700
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 24

        PanelHeader {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            title: qsTr("Settings")
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 28
            spacing: 24

            GeneralSettings {
                id: generalSettings

                objectName: "generalSettings"
                Layout.fillWidth: true
                languagesModel: root.settingsModel.languagesModel
                autoStartEnabled: root.settingsModel.autoStart
                // The model's value at this moment, not the switch's new one.
                onAutoStartToggled: root.settingsModel.autoStart = !generalSettings.autoStartEnabled
                onResetProfileConflictPopupClicked: root.settingsModel.resetProfileConflictPopup()
            }

            SoftwareVersion {
                id: appVersion

                objectName: "softwareVersion"
                Layout.fillWidth: true
                model: root.swUpdateModel
            }

            HelpLinks {
                objectName: "helpLinks"
                Layout.fillWidth: true
                settingsModel: root.settingsModel
            }

            SocialMedia {
                objectName: "socialMedia"
                Layout.fillWidth: true
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        SvgIconImage {
            objectName: "logo"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 24
            source: Assets.icon("other", "norvane.svg")
            sourceSize: Qt.size(73, 16)
            color: "transparent"
        }
    }
}
