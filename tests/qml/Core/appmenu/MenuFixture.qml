import QtQuick
import QtQuick.Layouts
import Nv.Core 1.0
import Nv.QmlEnums 1.0

// The application menu beside the title bar, fed by the bench's models and
// by the state it reports, as the main window will: what the tests drive.
Item {
    id: root

    property int activeScreen: AppScreen.Home
    property int activeScreenOverlay: AppScreenOverlay.None
    property bool hasNotifications: false
    readonly property alias menu: menu
    readonly property alias titleBar: titleBar

    width: 600
    height: 600

    ApplicationMenu {
        id: menu

        anchors.top: parent.top
        anchors.topMargin: 24
        anchors.bottom: parent.bottom
        width: parent.width
        devicesModel: bench.devicesModel
        activeDeviceModel: bench.activeDeviceModel
        activeScreen: root.activeScreen
        activeScreenOverlay: root.activeScreenOverlay
        activeDeviceSubscreen: DeviceSubscreen.None
        hasNotifications: root.hasNotifications
    }

    // After the menu, so Tab reaches its buttons after the side bar's.
    TitleBar {
        id: titleBar

        anchors.top: parent.top
        width: parent.width
        height: 24
        isMaximized: false
    }
}
