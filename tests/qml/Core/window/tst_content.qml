import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.QmlEnums 1.0

// The window's content over the fake core model: which screen and overlay
// show, the state-model call each request makes, the blur under an overlay,
// the values it does not handle, and the bound popups.
CoreCase {
    id: testCase

    name: "MainWindowContent"

    // The patch-notes popup's install reads which notes it showed.
    Component {
        id: fakePatchNotes

        QtObject {
            property bool isDeviceNotes: false
        }
    }

    Component {
        id: contentComponent

        MainWindowContent {
            anchors.fill: parent
        }
    }

    function makeContent() {
        const content = createTemporaryObject(contentComponent, testCase)
        verify(content)
        return content
    }

    function screen(content) {
        return findNamed(content, "activeScreenLoader").item
    }

    function overlay(content) {
        return findNamed(content, "screenOverlayLoader").item
    }

    function test_screenFollowsTheState() {
        const content = makeContent()
        const state = core().appStateModel
        const home = findNamed(screen(content), "homeScreen")
        verify(home)
        verify(home.devicesModel === core().devicesModel)
        verify(home.bannerModel === core().bannerModel)
        compare(home.mapToItem(content, 0, 0), Qt.point(72 + 8, 8))

        state.openDeviceSubscreen("dev-1", DeviceSubscreen.Dpi)
        const settings = findNamed(screen(content), "deviceSettingsScreen")
        verify(settings)
        compare(settings.mapToItem(content, 0, 0), Qt.point(72 + 96, 0))
        // Its activeDeviceModel takes a real DeviceModel only, which the fake
        // does not give.
        compare(settings.activeDeviceSubscreen, DeviceSubscreen.Dpi)
        verify(settings.profilesSelectorVisible)
        verify(settings.controlsEnabled)

        // Only the subscreen changes: the same screen, new values.
        state.openDeviceSubscreen("dev-1", DeviceSubscreen.ProductSettings)
        verify(findNamed(screen(content), "deviceSettingsScreen") === settings)
        compare(settings.activeDeviceSubscreen, DeviceSubscreen.ProductSettings)
        verify(!settings.profilesSelectorVisible)
        state.macroRecordingActive = true
        verify(!settings.controlsEnabled)

        state.openScreen(AppScreen.Home)
        tryVerify(() => isGone(settings))
        verify(findNamed(screen(content), "homeScreen"))
    }

    function test_requestsMakeOneStateCall_data() {
        return [
            { tag: "home: subscreen", screen: AppScreen.Home, name: "homeScreen",
              request: item => item.deviceSubcreenSelected("dev-1", DeviceSubscreen.Illumination),
              calls: ["openDeviceSubscreen(dev-1,1)"] },
            { tag: "home: firmware update", screen: AppScreen.Home, name: "homeScreen",
              request: item => item.updateFwRequested("dev-2"),
              calls: ["activateDevice(dev-2)", "forceFwCheckAndUpdate()"] },
            { tag: "home: factory reset", screen: AppScreen.Home, name: "homeScreen",
              request: item => item.resetToDefaultRequested("dev-3"), calls: ["factoryReset(dev-3)"] },
            { tag: "device settings: subscreen", screen: AppScreen.DeviceSettings, name: "deviceSettingsScreen",
              request: item => item.openSubscreenRequested("dev-4", DeviceSubscreen.KeyBindings),
              calls: ["openDeviceSubscreen(dev-4,2)"] },
        ]
    }

    function test_requestsMakeOneStateCall(data) {
        core().appStateModel.activeScreen = data.screen
        const content = makeContent()
        const item = findNamed(screen(content), data.name)
        verify(item)
        data.request(item)
        compare(core().calls, data.calls)
    }

    function test_overlayCloseResetsTheOverlay_data() {
        return [
            { tag: "profiles", overlay: AppScreenOverlay.Profiles, name: "profilesOverlay" },
            { tag: "notifications", overlay: AppScreenOverlay.Notifications, name: "notificationsOverlay" },
            { tag: "application settings", overlay: AppScreenOverlay.AppSettings, name: "appSettingsOverlay" },
        ]
    }

    function test_overlayCloseResetsTheOverlay(data) {
        const content = makeContent()
        compare(overlay(content), null)
        core().appStateModel.activeScreenOverlay = data.overlay
        const shown = overlay(content)
        verify(shown)
        compare(shown.objectName, data.name)
        compare(shown.mapToItem(content, 0, 0), Qt.point(72, 0))
        compare(shown.width, content.width - 72)
        compare(shown.height, content.height)

        shown.closeRequested()
        compare(core().calls, ["resetScreenOverlay()"])
        compare(findNamed(content, "screenOverlayLoader").active, false)
        tryVerify(() => isGone(shown))
    }

    function test_blurIsOnAtOnceUnderAnOverlay() {
        const content = makeContent()
        const blur = findNamed(content, "backgroundBlur")
        compare(blur.opacity, 0)
        verify(!blur.visible)
        core().appStateModel.activeScreenOverlay = AppScreenOverlay.Notifications
        // No fade: fully on in the same turn.
        compare(blur.opacity, 1)
        verify(blur.visible)
        verify(blur.blurEnabled)
        verify(blur.sourceItem === findNamed(content, "activeScreenLoader"))
    }

    function test_unhandledValuesAssert_data() {
        return [
            { tag: "screen", property: "activeScreen", value: AppScreen.GlobalIllumination,
              loader: "activeScreenLoader", text: "Unsupported screen." },
            { tag: "overlay", property: "activeScreenOverlay", value: 7,
              loader: "screenOverlayLoader", text: "Unhandled screen overlay" },
        ]
    }

    function test_unhandledValuesAssert(data) {
        const content = makeContent()
        bench.clearMessages()
        core().appStateModel[data.property] = data.value
        compare(bench.countMessages(data.text), 1)
        compare(findNamed(content, data.loader).item, null)
    }

    function test_menuTurnsIntoStateCalls_data() {
        return [
            { tag: "screen", signal: menu => menu.screenSelected(AppScreen.Home), calls: ["openScreen(0)"] },
            { tag: "overlay", signal: menu => menu.screenOverlaySelected(AppScreenOverlay.AppSettings),
              calls: ["openScreenOverlay(3)"] },
            { tag: "device subscreen", signal: menu => menu.deviceSubscreenSelected("dev-3", DeviceSubscreen.Dpi),
              calls: ["openDeviceSubscreen(dev-3,4)"] },
        ]
    }

    function test_menuTurnsIntoStateCalls(data) {
        const content = makeContent()
        const menu = findNamed(content, "appMenu")
        verify(menu.devicesModel === core().devicesModel)
        verify(menu.activeDeviceModel === core().activeDeviceModel)
        compare(menu.mapToItem(content, 0, 0), Qt.point(0, 0))
        compare(menu.height, content.height)
        data.signal(menu)
        compare(core().calls, data.calls)
    }

    function test_menuFollowsTheState() {
        const content = makeContent()
        const menu = findNamed(content, "appMenu")
        const state = core().appStateModel
        state.openDeviceSubscreen("dev-1", DeviceSubscreen.KeyBindings)
        state.openScreenOverlay(AppScreenOverlay.Notifications)
        compare([menu.activeScreen, menu.activeDeviceSubscreen, menu.activeScreenOverlay],
                [AppScreen.DeviceSettings, DeviceSubscreen.KeyBindings, AppScreenOverlay.Notifications])
        // No way away from a recording.
        verify(menu.enabled)
        state.macroRecordingActive = true
        verify(!menu.enabled)
        state.macroRecordingActive = false
        verify(menu.enabled)

        verify(!menu.hasNotifications)
        bench.addNotification("Title", "Text")
        verify(menu.hasNotifications)
        bench.clearNotifications()
        verify(!menu.hasNotifications)
    }

    // Each change of the devices menu's expansion closes the overlay; the
    // menu fades the blur in and out, an overlay keeps it on at once.
    function test_devicesMenuClosesTheOverlayAndBlurs() {
        const content = makeContent()
        const devicesMenu = findNamed(content, "devicesMenu")
        const blur = findNamed(content, "backgroundBlur")
        core().appStateModel.openScreenOverlay(AppScreenOverlay.Notifications)
        core().calls = []
        // As a hovered device type does.
        devicesMenu.externallyExpanded = true
        tryVerify(() => devicesMenu.expanded)
        compare(core().calls, ["resetScreenOverlay()"])
        compare(core().appStateModel.activeScreenOverlay, AppScreenOverlay.None)
        // From full under the overlay it stays on for the menu.
        compare(blur.opacity, 1)
        devicesMenu.externallyExpanded = false
        verify(!devicesMenu.expanded)
        compare(core().calls, ["resetScreenOverlay()", "resetScreenOverlay()"])
        verify(blur.opacity > 0)
        tryCompare(blur, "opacity", 0)
        devicesMenu.externallyExpanded = true
        tryVerify(() => devicesMenu.expanded)
        verify(blur.opacity < 1)
        tryCompare(blur, "opacity", 1)
    }

    function test_patchNotesInstall_data() {
        return [
            { tag: "device", deviceNotes: true, calls: ["activateDevice(dev-4)", "forceFwCheckAndUpdate()"] },
            // The real update model: its popup opens.
            { tag: "application", deviceNotes: false, calls: [] },
        ]
    }

    function test_patchNotesInstall(data) {
        const content = makeContent()
        const popup = findNamed(content, "patchNotesPopup")
        verify(popup.model === core().patchNotesModel)
        // The real model knows no notes here; the handler reads only this.
        core().patchNotesModel = fakePatchNotes.createObject(content, { isDeviceNotes: data.deviceNotes })
        popup.currentDeviceId = "dev-4"
        popup.installClicked()
        compare(core().calls, data.calls)
        if (!data.deviceNotes)
            tryCompare(findNamed(content, "swPopup"), "opened", true)
    }

    function test_boundPopupsFollowTheirModels() {
        const content = makeContent()
        const session = findNamed(content, "inactiveSessionPopup")
        const registry = findNamed(content, "winRegIssuesPopup")
        verify(!session.visible && !registry.visible)

        core().inactiveDeviceSessionModel.popupVisible = true
        tryCompare(session, "opened", true)
        core().inactiveDeviceSessionModel.popupVisible = false
        tryCompare(session, "visible", false)

        core().winRegValidationModel.popupTitle = "Key Binding Warning"
        core().winRegValidationModel.popupMessage = "A reboot is required."
        core().winRegValidationModel.hasIssues = true
        tryCompare(registry, "opened", true)
        compare(registry.title, "Key Binding Warning")
        compare(registry.explanationText, "A reboot is required.")
        compare(registry.confirmButtonText, "Reboot")
        const confirm = findNamed(registry, "confirmButton")
        mouseClick(confirm)
        compare(core().calls, ["fixIssues()"])
        tryCompare(registry, "visible", false)
    }
}
