import QtQuick
import QtQuick.Controls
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
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            title: qsTr("Settings")
        }

        // A window too low for the whole page scrolls it below the header,
        // which keeps the close button over it; one tall enough keeps the
        // logo at the foot.
        Flickable {
            id: pageView

            objectName: "pageView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, pageLayout.implicitHeight)
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            flickDeceleration: 1000
            onContentHeightChanged: internal.clampPageView()
            onHeightChanged: internal.clampPageView()

            ScrollBar.vertical: ScrollBar {
                objectName: "pageScrollBar"
                policy: pageView.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            ColumnLayout {
                id: pageLayout

                width: pageView.width
                height: pageView.contentHeight
                spacing: 24

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 24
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
    }

    QtObject {
        id: internal

        function clampPageView() {
            const bottom = Math.max(0, pageView.contentHeight - pageView.height)
            if (pageView.contentY > bottom)
                pageView.contentY = bottom
        }
    }
}
