import QtQuick
import Nv.Tray 1.0

// The tray icon's popup: Open, Check for Updates, a separator and Quit, in
// the desktop's light or dark colours.
Item {
    id: root

    // qmllint disable unqualified
    property TrayMenu menu: ctxTrayMenu
    property DarkModeWatcher darkModeWatcher: ctxDarkModeWatcher
    // qmllint enable unqualified

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    QtObject {
        id: internal

        readonly property bool isDarkModeEnabled: !!root.darkModeWatcher && root.darkModeWatcher.isDarkModeEnabled
        readonly property int implicitWidth: 204

        // The style's palette entries and body font, until the style exists.
        readonly property color background: isDarkModeEnabled ? "#2C2E31" : "#FFFFFF"
        readonly property color border: isDarkModeEnabled ? "#33000000" : "#0F000000"
        readonly property color hovered: isDarkModeEnabled ? "#26FFFFFF" : "#26000000"
        readonly property color text: isDarkModeEnabled ? "#FFFFFF" : "#000000"
        readonly property color disabledText: isDarkModeEnabled ? "#76777A" : "#929395"
        readonly property color separator: isDarkModeEnabled ? "#76777A" : "#D9D9D9"
        readonly property string fontFamily: "Inter"
        readonly property int fontPixelSize: 14
    }

    Rectangle {
        id: background

        anchors.fill: parent
        radius: 8
        border.width: 1
        border.color: internal.border
        color: internal.background
    }

    Column {
        id: layout

        anchors.fill: parent
        spacing: 0

        TrayMenuItem {
            text: qsTr("Open")
            onClicked: root.menu.requestOpen()
        }
        TrayMenuItem {
            text: qsTr("Check for Updates")
            onClicked: root.menu.requestCheckForUpdates()
        }
        TrayMenuSeparator {}
        TrayMenuItem {
            text: qsTr("Quit")
            enabled: !!root.menu && root.menu.isQuitEnabled
            onClicked: root.menu.requestQuit()
        }
    }

    component TrayMenuItem: Item {
        id: trayMenuItem

        required property string text

        signal clicked()

        implicitWidth: internal.implicitWidth
        implicitHeight: 32

        Rectangle {
            id: hoverBackground

            anchors.fill: parent
            visible: mouseArea.containsMouse
            color: internal.hovered
        }
        MouseArea {
            id: mouseArea

            anchors.fill: parent
            hoverEnabled: true
            onClicked: trayMenuItem.clicked()
        }
        Text {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 7
            anchors.bottomMargin: 8
            text: trayMenuItem.text
            color: trayMenuItem.enabled ? internal.text : internal.disabledText
            font.family: internal.fontFamily
            font.pixelSize: internal.fontPixelSize
            verticalAlignment: Text.AlignVCenter
        }
    }

    component TrayMenuSeparator: Item {
        implicitWidth: internal.implicitWidth
        implicitHeight: 4

        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 1
            anchors.rightMargin: 1
            anchors.topMargin: 1
            anchors.bottomMargin: 2
            color: internal.separator
        }
    }
}
