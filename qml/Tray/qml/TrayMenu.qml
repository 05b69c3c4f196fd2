import QtQuick
import Nv.Style 1.0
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
    }

    Rectangle {
        id: background

        anchors.fill: parent
        radius: 8
        border.width: 1
        // The shadow-like edges are alpha on the desktop; no palette role.
        border.color: internal.isDarkModeEnabled ? "#33000000" : "#0F000000"
        color: internal.isDarkModeEnabled ? Palettes.neutral600 : Palettes.neutral00
    }

    Column {
        id: layout

        anchors.fill: parent
        spacing: 0

        TrayMenuItem {
            text: qsTr("Open")
            isDarkModeEnabled: internal.isDarkModeEnabled
            onClicked: root.menu.requestOpen()
        }
        TrayMenuItem {
            text: qsTr("Check for Updates")
            isDarkModeEnabled: internal.isDarkModeEnabled
            onClicked: root.menu.requestCheckForUpdates()
        }
        TrayMenuSeparator {
            isDarkModeEnabled: internal.isDarkModeEnabled
        }
        TrayMenuItem {
            text: qsTr("Quit")
            isDarkModeEnabled: internal.isDarkModeEnabled
            enabled: !!root.menu && root.menu.isQuitEnabled
            onClicked: root.menu.requestQuit()
        }
    }

    component TrayMenuItem: Item {
        id: trayMenuItem

        required property string text
        required property bool isDarkModeEnabled

        signal clicked()

        implicitWidth: 204
        implicitHeight: 32

        Rectangle {
            id: hoverBackground

            anchors.fill: parent
            visible: mouseArea.containsMouse
            color: trayMenuItem.isDarkModeEnabled ? "#26FFFFFF" : "#26000000"
        }
        MouseArea {
            id: mouseArea

            anchors.fill: parent
            // Its own: a disabled row's area would still see the pointer hover.
            enabled: trayMenuItem.enabled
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
            color: trayMenuItem.enabled ? (trayMenuItem.isDarkModeEnabled ? Palettes.neutral00 : Palettes.neutral900)
                                        : (trayMenuItem.isDarkModeEnabled ? Palettes.neutral400 : Palettes.neutral300)
            font: Fonts.body1
            verticalAlignment: Text.AlignVCenter
        }
    }

    component TrayMenuSeparator: Item {
        id: trayMenuSeparator

        required property bool isDarkModeEnabled

        implicitWidth: 204
        implicitHeight: 4

        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 1
            anchors.rightMargin: 1
            anchors.topMargin: 1
            anchors.bottomMargin: 2
            color: trayMenuSeparator.isDarkModeEnabled ? Palettes.neutral400 : Palettes.neutral200
        }
    }
}
