import QtQuick
import QtQuick.Layouts
import Nv.Style 1.0
import Nv.Components 1.0
import Nv.Core 1.0
import Nv.Banner 1.0

// The application's home: a tile per connected device, or while none is
// connected an invitation to connect one with the way to the tutorial;
// the banner strip below either. It changes no model: what the user picks
// on a tile leaves as a signal with the device's id.
Item {
    id: root

    required property var devicesModel
    required property BannerModel bannerModel

    signal deviceSubcreenSelected(var devId, int subscreen)
    signal updateFwRequested(var devId)
    signal resetToDefaultRequested(var devId)

    implicitWidth: 960
    implicitHeight: 640
    focus: true

    QtObject {
        id: internal

        readonly property int count: root.devicesModel.sourceModel.count

        // The maker's tutorial page in the user-interface language, English
        // for a language it has no page in.
        readonly property string tutorialLink: {
            // qmllint disable unqualified
            let language = coreModel.language
            // qmllint enable unqualified
            if (language !== "en" && language !== "de" && language !== "fr") {
                console.warn("Unsupported language:", language)
                language = "en"
            }
            return "https://www.norvane.com/" + language + "/software/tutorial"
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Palettes.neutral800
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        // The placeholder and the tiles share one cell: a device coming or
        // going changes no layout, so the tiles are placed as they are made
        // rather than when the next frame polishes the column.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                objectName: "placeholder"
                anchors.fill: parent
                visible: internal.count === 0

                ColumnLayout {
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: 8
                    spacing: 16

                    EmptyPanelPlaceholder {
                        objectName: "emptyPlaceholder"
                        icon: "empty-devices-list.svg"
                        text: qsTr("No devices detected.<br/>Please connect your device.")
                        verticalOffset: 0
                    }

                    Hyperlink {
                        objectName: "tutorialLink"
                        Layout.alignment: Qt.AlignLeft
                        text: qsTr("Learn more how to connect")
                        link: internal.tutorialLink
                    }
                }
            }

            DevicesGridView {
                objectName: "devicesGridView"
                anchors.fill: parent
                visible: internal.count > 0
                model: root.devicesModel
                onDeviceSubcreenSelected: (devId, subscreen) => root.deviceSubcreenSelected(devId, subscreen)
                onUpdateFwRequested: (devId) => root.updateFwRequested(devId)
                onResetToDefaultRequested: (devId) => root.resetToDefaultRequested(devId)
            }
        }

        Banner {
            objectName: "banner"
            Layout.fillWidth: true
            Layout.preferredHeight: 216
            model: root.bannerModel
        }
    }
}
