import QtQuick
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.MediaDock 1.0
import Nv.Style 1.0

// The media-dock screen's settings column with its title, on the panels'
// background.
Rectangle {
    id: root

    required property MediaDockSettingsModel settingsModel

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    color: Palettes.neutral700

    ColumnLayout {
        id: column

        anchors.fill: parent
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            title: qsTr("Media Dock")
        }

        MediaDockSettings {
            objectName: "mediaDockSettings"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            settingsModel: root.settingsModel
        }
    }
}
