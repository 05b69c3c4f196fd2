import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Components 1.0
import Nv.Style 1.0

// The page shown while the operating system's own lighting control drives
// the device: an explanation and a way to its settings page.
Item {
    id: root

    implicitWidth: contentsLoader.implicitWidth
    implicitHeight: contentsLoader.implicitHeight

    Loader {
        id: contentsLoader

        anchors.fill: parent
        active: root.visible
        sourceComponent: contentsComponent
    }

    component InfoPanel: ColumnLayout {
        spacing: 24

        EmptyPanelPlaceholder {
            Layout.alignment: Qt.AlignHCenter
            icon: "dynamic-lighting.svg"
            text: qsTr("Dynamic Lighting is active")
            verticalOffset: 0
            maximumWidth: 202
        }

        Button {
            objectName: "goToSettingsButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Go to Settings")
            highlighted: true
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    event.accepted = true
                    clicked()
                }
            }
            // The settings page exists on Windows only; elsewhere nothing opens.
            onClicked: {
                if (Qt.platform.os === "windows")
                    Qt.openUrlExternally("ms-settings:personalization-lighting")
            }
        }
    }

    Component {
        id: contentsComponent

        ColumnLayout {
            spacing: 145

            Text {
                objectName: "explanationText"
                Layout.fillWidth: true
                font: Fonts.body2
                color: Palettes.neutral400
                wrapMode: Text.WordWrap
                text: qsTr("Microsoft Dynamic Lighting provides Windows users with a unified LED control system "
                           + "for all supported devices. It can control your device illumination and overrides your "
                           + "Norvane Tavrin lighting settings. When you turn Dynamic Lighting off, "
                           + "your Norvane Tavrin illumination settings are reactivated.")
                      + "\n\n" + qsTr("Dynamic Lighting can be adjusted in the Windows Settings, linked below")
            }

            InfoPanel {
                Layout.alignment: Qt.AlignHCenter
            }

            Item {
                Layout.fillHeight: true
            }
        }
    }
}
