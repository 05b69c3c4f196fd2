import QtQuick
import Nv.Core 1.0
import Nv.Components 1.0
import Nv.FwUpdate 1.0
import Nv.QmlEnums 1.0
import Nv.Profiles 1.0
import Nv.ToastNotifications 1.0
import Nv.Tutorial 1.0
import Nv.SwUpdate 1.0

// Everything below the title bar: the screen and the overlay that the
// navigation state names, the side bar, the blur under an overlay, the toasts
// and the application's popups. The state lives in the models, so the
// content can be destroyed and made again at any time.
Item {
    id: root

    Loader {
        id: activeScreenLoader

        objectName: "activeScreenLoader"
        anchors.fill: parent
        anchors.leftMargin: 72
        sourceComponent: internal.activeScreenComponent
    }

    // A double click on a home tile opens its device with the first click:
    // the second press, near the first within the double-click time, would
    // land on the screen that opened (a key there selected). It goes
    // nowhere; every other press passes on.
    MouseArea {
        id: secondPressGuard

        property point lastPress: Qt.point(-1, -1)
        property bool armed: false
        // The linter of Qt 6.4 knows the style hints as a plain object.
        readonly property var styleHints: Qt.styleHints

        objectName: "secondPressGuard"
        anchors.fill: activeScreenLoader
        onPressed: (mouse) => {
            const distance = styleHints.mouseDoubleClickDistance
            mouse.accepted = armed && Math.abs(mouse.x - lastPress.x) <= distance
                             && Math.abs(mouse.y - lastPress.y) <= distance
            lastPress = Qt.point(mouse.x, mouse.y)
            armed = false
        }
        onWheel: (wheel) => wheel.accepted = false

        function arm() {
            armed = true
            secondPressTimer.restart()
        }

        Timer {
            id: secondPressTimer

            interval: secondPressGuard.styleHints.mouseDoubleClickInterval
            onTriggered: secondPressGuard.armed = false
        }
    }

    BackgroundBlurEffect {
        id: backgroundBlur

        objectName: "backgroundBlur"
        anchors.fill: activeScreenLoader
        sourceItem: activeScreenLoader
        visible: opacity > 0
        blurEnabled: visible
        opacity: 0

        // Set by internal.updateBlur only, which decides first whether the
        // change fades.
        Behavior on opacity {
            id: blurFade

            enabled: false

            NumberAnimation {
                duration: 260
            }
        }
    }

    // qmllint disable unqualified
    ApplicationMenu {
        id: appMenu

        objectName: "appMenu"
        anchors.fill: parent
        // No way away from a recording.
        enabled: !internal.appStateModel.macroRecordingActive
        devicesModel: coreModel.devicesModel
        activeDeviceModel: coreModel.activeDeviceModel
        activeScreen: internal.appStateModel.activeScreen
        activeScreenOverlay: internal.appStateModel.activeScreenOverlay
        activeDeviceSubscreen: internal.appStateModel.activeDeviceSubscreen
        hasNotifications: coreModel.notificationsModel.notificationsCount > 0
        onScreenSelected: (screen) => internal.appStateModel.openScreen(screen)
        onScreenOverlaySelected: (overlay) => internal.appStateModel.openScreenOverlay(overlay)
        onDeviceSubscreenSelected: (devId, subscreen) => internal.appStateModel.openDeviceSubscreen(devId, subscreen)
        // The devices menu and an overlay never show together.
        onDevicesMenuExpandedChanged: internal.appStateModel.resetScreenOverlay()
    }
    // qmllint enable unqualified

    Loader {
        id: screenOverlayLoader

        objectName: "screenOverlayLoader"
        anchors.fill: parent
        anchors.leftMargin: appMenu.menuWidth
        active: internal.screenOverlayActive
        visible: active
    }

    // qmllint disable unqualified
    Connections {
        target: screenOverlayLoader.item
        ignoreUnknownSignals: true

        function onCloseRequested() {
            internal.appStateModel.resetScreenOverlay()
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    ToastNotificationsListView {
        objectName: "toasts"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        model: coreModel.toastsModel
    }

    FwUpdateConfirmationDialog {
        id: fwUpdateConfirmation

        objectName: "fwUpdateConfirmation"
        onConfirmed: {
            fwUpdateConfirmation.close()
            internal.fwUpdateModel.startFwUpdate()
        }
    }

    FwUpdatePopup {
        id: fwUpdatePopup

        objectName: "fwUpdatePopup"
        model: internal.fwUpdateModel.popupModel
        onClosed: internal.dismissFwFailure()
    }

    Connections {
        target: internal.fwUpdateModel

        function onStateChanged() {
            internal.checkFwUpdatePopup()
        }
    }

    Connections {
        target: internal.appStateModel

        function onActiveDeviceSubscreenChanged() {
            internal.fwOfferHeldBack = false
            internal.checkFwUpdatePopup()
        }
    }

    InactiveDeviceSessionPopup {
        id: inactiveSessionPopup

        objectName: "inactiveSessionPopup"
        model: coreModel.inactiveDeviceSessionModel
    }

    TutorialPopup {
        id: tutorialPopup

        objectName: "tutorialPopup"
        model: coreModel.tutorialModel
        visible: coreModel.tutorialModel.tutorialAvailable && !internal.tutorialBlocked
    }

    SwUpdatePopup {
        id: swPopup

        objectName: "swPopup"
        model: coreModel.swUpdateModel
    }

    Connections {
        target: coreModel.swUpdateModel

        function onOpenSwUpdatePopup() {
            swPopup.open()
        }
    }

    // Held back while another popup asks first (the internal flag says which).
    ProfileConflictResolvingPopup {
        objectName: "profileConflictPopup"
        model: coreModel.profileResolvingModel
        visible: coreModel.profileResolvingModel.hasConflict && !internal.profileConflictResolvingBlocked
    }

    PatchNotesPopup {
        id: patchNotesPopup

        objectName: "patchNotesPopup"
        model: coreModel.patchNotesModel
        onInstallClicked: internal.installPatchNotes()
    }

    ConfirmationDialog {
        id: winRegIssuesPopup

        objectName: "winRegIssuesPopup"
        title: coreModel.winRegValidationModel.popupTitle
        explanationText: coreModel.winRegValidationModel.popupMessage
        confirmButtonText: qsTr("Reboot")
        defaultButton: ConfirmationDialog.DefaultButton.Confirm
        visible: coreModel.winRegValidationModel.hasIssues
        onConfirmed: coreModel.winRegValidationModel.fixIssues()
    }
    // qmllint enable unqualified

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: homeScreenComponent

        Item {
            HomeScreen {
                objectName: "homeScreen"
                anchors.fill: parent
                anchors.margins: 8
                devicesModel: coreModel.devicesModel
                bannerModel: coreModel.bannerModel
                onDeviceSubcreenSelected: (devId, subscreen) => {
                    secondPressGuard.arm()
                    internal.appStateModel.openDeviceSubscreen(devId, subscreen)
                }
                onUpdateFwRequested: (devId) => internal.forceFwUpdate(devId)
                onResetToDefaultRequested: (devId) => coreModel.devicesModel.sourceModel.factoryReset(devId)
            }
        }
    }

    Component {
        id: deviceSettingsScreenComponent

        Item {
            Loader {
                id: deviceSettingsLoader

                anchors.fill: parent
                // The width of the collapsed devices menu.
                anchors.leftMargin: 96

                Component.onCompleted: {
                    setSource(Qt.resolvedUrl("DeviceSettings/DeviceSettingsScreen.qml"), {
                                  objectName: "deviceSettingsScreen",
                                  activeDeviceModel: internal.activeDeviceModel,
                                  activeDeviceSubscreen: internal.appStateModel.activeDeviceSubscreen,
                                  profilesSelectorVisible: internal.appStateModel.profilesSelectorVisible,
                                  controlsEnabled: !internal.appStateModel.macroRecordingActive
                              })
                }
            }

            Binding {
                target: deviceSettingsLoader.item
                property: "activeDeviceModel"
                value: internal.activeDeviceModel
                when: deviceSettingsLoader.item !== null
            }

            Binding {
                target: deviceSettingsLoader.item
                property: "activeDeviceSubscreen"
                value: internal.appStateModel.activeDeviceSubscreen
                when: deviceSettingsLoader.item !== null
            }

            Binding {
                target: deviceSettingsLoader.item
                property: "profilesSelectorVisible"
                value: internal.appStateModel.profilesSelectorVisible
                when: deviceSettingsLoader.item !== null
            }

            Binding {
                target: deviceSettingsLoader.item
                property: "controlsEnabled"
                value: !internal.appStateModel.macroRecordingActive
                when: deviceSettingsLoader.item !== null
            }

            Connections {
                target: deviceSettingsLoader.item

                function onOpenSubscreenRequested(devId, subscreen) {
                    internal.appStateModel.openDeviceSubscreen(devId, subscreen)
                }
            }
        }
    }
    // qmllint enable unqualified

    QtObject {
        id: internal

        // qmllint disable unqualified
        readonly property var appStateModel: coreModel.appStateModel
        readonly property var activeDeviceModel: coreModel.activeDeviceModel
        readonly property var fwUpdateModel: coreModel.fwUpdateModel
        // qmllint enable unqualified
        readonly property int activeScreenOverlay: appStateModel.activeScreenOverlay
        readonly property bool screenOverlayActive: activeScreenOverlay !== AppScreenOverlay.None
        // The order of the popups that show by binding: the inactive-session
        // popup first, then the tutorial, then the profile conflict, which
        // also waits while a firmware update runs.
        readonly property bool tutorialBlocked: inactiveSessionPopup.visible
        readonly property bool profileConflictResolvingBlocked: inactiveSessionPopup.visible || tutorialPopup.visible
                                                                || fwUpdatePopup.visible
        readonly property bool backgroundBlurActive: appMenu.devicesMenuExpanded || screenOverlayActive
        // Under an overlay the blur is on at once; it fades only for the menu.
        readonly property bool animatedBackgroundBlur: !screenOverlayActive
        // After a failure's popup closed, until the sub-screen changes.
        property bool fwOfferHeldBack: false

        onBackgroundBlurActiveChanged: updateBlur()
        onActiveScreenOverlayChanged: updateScreenOverlay()
        Component.onCompleted: {
            updateBlur()
            updateScreenOverlay()
            // Made anew while an update runs or has failed (the window back
            // from the tray, or brought back by a later start): its popup
            // again, over the screen it was started from.
            if (fwRunShown())
                fwUpdatePopup.open()
        }

        readonly property Component activeScreenComponent: {
            switch (appStateModel.activeScreen) {
            case AppScreen.Home:
                return homeScreenComponent
            case AppScreen.DeviceSettings:
                return deviceSettingsScreenComponent
            default:
                console.assert(false, "Unsupported screen.")
                return null
            }
        }

        // The overlays and the device settings screen are loaded by address,
        // so their types (and the modules behind them) are read when first
        // shown, not with the home screen.
        function updateScreenOverlay() {
            switch (activeScreenOverlay) {
            case AppScreenOverlay.None:
                screenOverlayLoader.source = ""
                return
            case AppScreenOverlay.Profiles:
                // qmllint disable unqualified
                screenOverlayLoader.setSource(Qt.resolvedUrl("ProfilesSettings/ProfilesSettingsOverlay.qml"),
                                              { objectName: "profilesOverlay", model: coreModel.profilesModel })
                return
            case AppScreenOverlay.Notifications:
                screenOverlayLoader.setSource(Qt.resolvedUrl("Notifications/NotificationsOverlay.qml"),
                                              { objectName: "notificationsOverlay", model: coreModel.notificationsModel })
                return
            case AppScreenOverlay.AppSettings:
                screenOverlayLoader.setSource(Qt.resolvedUrl("AppSettings/AppSettingsOverlay.qml"),
                                              { objectName: "appSettingsOverlay", settingsModel: coreModel.appSettingsModel,
                                                swUpdateModel: coreModel.swUpdateModel })
                // qmllint enable unqualified
                return
            default:
                console.assert(false, "Unhandled screen overlay")
                screenOverlayLoader.source = ""
            }
        }

        // Reads what the blur follows, not animatedBackgroundBlur: a binding
        // that depends on the same change may not be up to date yet.
        function updateBlur() {
            blurFade.enabled = !screenOverlayActive
            backgroundBlur.opacity = backgroundBlurActive ? 1 : 0
        }

        // The progress popup's time: while an update runs or has failed. A
        // function, read where the state's change is told, when a binding on
        // it may not be up to date yet.
        function fwRunShown() {
            return fwUpdateModel.state === FwUpdateModel.Updating || fwUpdateModel.state === FwUpdateModel.UpdateFailed
        }

        // The progress popup while an update runs or has failed (it closes
        // itself); the confirmation while the product settings show a device
        // with a newer firmware, never beside the progress popup, and not
        // again on the screen where a failure was just closed.
        function checkFwUpdatePopup() {
            const productSettingsActive = appStateModel.activeDeviceSubscreen === DeviceSubscreen.ProductSettings
            const hasNewFwVersion = fwUpdateModel.state === FwUpdateModel.ReadyToInstallNewVersion
            if (fwRunShown() && !fwUpdatePopup.visible)
                fwUpdatePopup.open()
            const needFwUpdateConfirmationPopup = productSettingsActive && hasNewFwVersion && !fwUpdatePopup.visible
                                                  && !fwOfferHeldBack
            if (needFwUpdateConfirmationPopup && !fwUpdateConfirmation.visible)
                fwUpdateConfirmation.open()
            else if (!needFwUpdateConfirmationPopup && fwUpdateConfirmation.visible)
                fwUpdateConfirmation.close()
        }

        // A failure, once its popup is closed, is over: the offer comes back
        // at the next visit of the product settings.
        function dismissFwFailure() {
            if (fwUpdateModel.state !== FwUpdateModel.UpdateFailed)
                return
            fwOfferHeldBack = true
            fwUpdateModel.dismissFailure()
        }

        // The device becomes the active one, then its firmware is checked and
        // installed; the update's state opens the progress popup.
        function forceFwUpdate(devId) {
            appStateModel.activateDevice(devId)
            fwUpdateConfirmation.close()
            fwUpdateModel.forceFwCheckAndUpdate()
        }

        // "Install now": the device's firmware or the application.
        function installPatchNotes() {
            // qmllint disable unqualified
            if (coreModel.patchNotesModel.isDeviceNotes) {
                appStateModel.activateDevice(patchNotesPopup.currentDeviceId)
                fwUpdateModel.forceFwCheckAndUpdate()
            } else {
                coreModel.swUpdateModel.updateApplication()
            }
            // qmllint enable unqualified
        }
    }
}
