pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Core 1.0
import Nv.Components 1.0
import Nv.QmlEnums 1.0
import Nv.Style 1.0

// The side bar: Home, one button per connected device type, the overlay
// buttons, and the devices menu beside the column. It keeps no application
// state: it turns the given screen and overlay into button states and
// reports the user's choices.
Item {
    id: root

    required property QtObject devicesModel
    required property DeviceModel activeDeviceModel
    required property int activeScreen
    required property int activeScreenOverlay
    required property int activeDeviceSubscreen
    required property bool hasNotifications
    readonly property int menuWidth: 72
    readonly property alias devicesMenuExpanded: devicesMenu.expanded

    signal deviceSubscreenSelected(var devId, int subscreen)
    signal screenSelected(int screen)
    signal screenOverlaySelected(int overlay)

    // The device type enumeration and the model type are the C++ classes',
    // unknown to the linter.
    // qmllint disable type
    DevicesCategorizer {
        id: categorizer

        model: root.devicesModel
        typeRoleName: "deviceType"
    }

    // A hovered type applies at once away from the device settings screen;
    // on it, only once the devices menu has opened.
    Binding {
        target: categorizer
        property: "deviceType"
        value: internal.hoveredDeviceType !== DeviceType.None
               && (devicesMenu.expanded || !internal.deviceSettingsActive)
               ? internal.hoveredDeviceType : root.activeDeviceModel.deviceType
    }
    // qmllint enable type

    Rectangle {
        id: background

        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: root.menuWidth
        color: Palettes.neutral900

        ColumnLayout {
            id: contentsLayout

            anchors.fill: parent
            spacing: 0

            MenuButton {
                id: homeIcon

                objectName: "homeButton"
                Layout.fillWidth: true
                icon.source: Assets.icon("other", "home.svg")
                hintText: qsTr("Home")
                onClicked: root.screenSelected(AppScreen.Home)
            }

            DeviceTypesView {
                id: deviceTypesView

                objectName: "deviceTypesView"
                Layout.fillWidth: true
                Layout.fillHeight: true
            }

            MenuButton {
                id: notificationsButton

                objectName: "notificationsButton"
                Layout.fillWidth: true
                icon.source: Assets.icon("other", "notification.svg")
                hintText: qsTr("Notifications")
                down: internal.notificationsOverlayActive
                focusPolicy: Qt.NoFocus
                onClicked: root.screenOverlaySelected(AppScreenOverlay.Notifications)

                indicator: Rectangle {
                    objectName: "notificationsDot"
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: 7
                    anchors.verticalCenterOffset: -7
                    width: 8
                    height: 8
                    radius: 4
                    z: 1
                    color: Palettes.accent500
                    opacity: root.hasNotifications ? 1 : 0
                    visible: opacity > 0

                    Behavior on opacity {
                        NumberAnimation { duration: internal.fadeDuration }
                    }
                }
            }

            MenuButton {
                id: profilesSettingsButton

                objectName: "profilesButton"
                Layout.fillWidth: true
                icon.source: Assets.icon("other", "profile.svg")
                hintText: qsTr("Profiles")
                down: internal.profilesOverlayActive
                focusPolicy: Qt.NoFocus
                onClicked: root.screenOverlaySelected(AppScreenOverlay.Profiles)
            }

            MenuButton {
                id: settingsButton

                objectName: "settingsButton"
                Layout.fillWidth: true
                icon.source: Assets.icon("other", "app-settings.svg")
                hintText: qsTr("Settings")
                down: internal.appSettingsOverlayActive
                onClicked: root.screenOverlaySelected(AppScreenOverlay.AppSettings)
            }
        }
    }

    DevicesMenu {
        id: devicesMenu

        objectName: "devicesMenu"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: background.right
        devicesModel: categorizer.categorizedModel
        activeDeviceModel: root.activeDeviceModel
        activeSubscreen: root.activeDeviceSubscreen
        // qmllint disable type
        selectedDeviceType: categorizer.deviceType
        // qmllint enable type
        deviceSettingsMode: internal.deviceSettingsActive
        externallyExpanded: deviceTypesView.hovered

        onDeviceSubscreenSelected: (devId, subscreen) => root.deviceSubscreenSelected(devId, subscreen)
        onActiveSubscreenRemoved: root.screenSelected(AppScreen.Home)
        // The hovered type goes once the menu has closed, unless the pointer
        // came back over the list meanwhile.
        onCollapsedChanged: {
            if (collapsed && !deviceTypesView.hovered)
                internal.hoveredDeviceType = DeviceType.None
        }
    }

    // An icon button of the column with its hint.
    component MenuButton: IconButton {
        id: buttonRoot

        required property string hintText

        implicitHeight: 56

        background: Rectangle {
            color: buttonRoot.down ? Palettes.neutral800 : internal.idleColor

            Behavior on color {
                ColorAnimation { duration: internal.colorDuration }
            }
        }

        ToolTip {
            y: -14
            delay: internal.tooltipDelay
            text: buttonRoot.hintText
            visible: buttonRoot.enabled && buttonRoot.hovered
        }
    }

    // One device type's button; chosen by hovering (or keyboard focus), not
    // by a click.
    component DeviceTypeDelegate: Item {
        id: delegateRoot

        required property int deviceType
        required property string deviceTypeName
        required property string iconSource
        required property bool hasMultipleDevices

        implicitWidth: 72
        implicitHeight: 56

        IconButton {
            id: deviceTypeButton

            objectName: "deviceTypeButton"
            anchors.fill: parent
            icon.source: delegateRoot.iconSource
            // qmllint disable type
            down: internal.deviceSettingsActive && delegateRoot.deviceType === root.activeDeviceModel.deviceType
            // qmllint enable type

            background: Rectangle {
                color: deviceTypeButton.down && !internal.screenOverlayActive ? Palettes.neutral800 : internal.idleColor

                Behavior on color {
                    ColorAnimation { duration: internal.colorDuration }
                }
            }

            onHoveredChanged: {
                if (hovered)
                    internal.hoveredDeviceType = delegateRoot.deviceType
            }
            // Reached by the keyboard, it counts as hovered; focus from a
            // click does not, or the devices menu would stay open.
            onVisualFocusChanged: {
                if (visualFocus) {
                    internal.keyboardFocusedType = delegateRoot.deviceType
                    internal.hoveredDeviceType = delegateRoot.deviceType
                } else if (internal.keyboardFocusedType === delegateRoot.deviceType) {
                    internal.keyboardFocusedType = DeviceType.None
                }
            }
            Component.onDestruction: {
                if (visualFocus)
                    internal.keyboardFocusedType = DeviceType.None
            }
        }

        ToolTip {
            objectName: "deviceTypeToolTip"
            y: -14
            delay: internal.tooltipDelay
            text: delegateRoot.deviceTypeName
            visible: delegateRoot.enabled && deviceTypeButton.hovered
        }

        SvgIconImage {
            objectName: "moreBadge"
            visible: delegateRoot.hasMultipleDevices
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            source: Assets.icon("other", "more.svg")
            sourceSize: Qt.size(20, 20)
            color: deviceTypeButton.down ? Palettes.accent500 : Palettes.neutral300

            Behavior on color {
                ColorAnimation { duration: internal.colorDuration }
            }
        }
    }

    // The buttons of the device types present; hovered while the pointer (or
    // the keyboard focus) is on any of its rows.
    component DeviceTypesView: Item {
        readonly property bool hovered: root.enabled
                                        && (hoverHandler.hovered || internal.keyboardFocusedType !== DeviceType.None)

        implicitWidth: typesView.contentWidth
        implicitHeight: typesView.contentHeight

        ListView {
            id: typesView

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: contentHeight
            model: categorizer.filteredMenuDeviceItemModel
            boundsBehavior: Flickable.StopAtBounds
            delegate: DeviceTypeDelegate {}

            // A type that comes gets its button ahead of the frame: made
            // while the frame polishes the list, it asks for one more frame.
            // Twice: the height the first pass gives the list (its content's)
            // has it laid out again.
            function layOut() {
                ensurePolished()
                ensurePolished()
            }

            Connections {
                target: typesView.model

                function onRowsInserted() {
                    // qmllint disable
                    Qt.callLater(typesView.layOut)
                    // qmllint enable
                }
            }

            HoverHandler {
                id: hoverHandler

                enabled: root.enabled
            }
        }
    }

    QtObject {
        id: internal

        readonly property bool deviceSettingsActive: root.activeScreen === AppScreen.DeviceSettings
        readonly property bool screenOverlayActive: root.activeScreenOverlay !== AppScreenOverlay.None
        readonly property bool profilesOverlayActive: root.activeScreenOverlay === AppScreenOverlay.Profiles
        readonly property bool notificationsOverlayActive: root.activeScreenOverlay === AppScreenOverlay.Notifications
        readonly property bool appSettingsOverlayActive: root.activeScreenOverlay === AppScreenOverlay.AppSettings
        property int hoveredDeviceType: DeviceType.None
        // The type whose button has the keyboard's focus.
        property int keyboardFocusedType: DeviceType.None
        // The column's colour, named here: inside a button "background" is
        // the button's own.
        readonly property color idleColor: background.color

        readonly property int tooltipDelay: 200
        readonly property int colorDuration: 100
        readonly property int fadeDuration: 100
    }
}
