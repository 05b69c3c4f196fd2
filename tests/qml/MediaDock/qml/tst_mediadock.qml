import QtQuick
import QtQuick.Controls
import QtTest
import Nv.MediaDock 1.0
import Nv.Style 1.0

// Nv.MediaDock over the real models on an emulated Kestrel: the dock's
// picture by its pixels, the idle-image popup's flows, the presets' mark,
// models swapped under the views, and the gallery of the panel and popup.
TestCase {
    id: testCase

    name: "MediaDock"
    width: 1000
    height: 860
    visible: true
    when: windowShown

    Rectangle {
        anchors.fill: parent
        z: -1
        color: Palettes.neutral800
    }

    // qmllint disable unqualified
    Component {
        id: viewComponent

        MediaDockLayoutView {
            width: 400
            height: 400
            model: bench.model.layoutModel
        }
    }

    Component {
        id: panelComponent

        MediaDockSettingsPanel {
            width: 380
            height: 860
            settingsModel: bench.model.settingsModel
        }
    }

    Component {
        id: selectorComponent

        MediaDockImageSelector {
            x: 16
            y: 40
            model: bench.model.settingsModel
        }
    }
    // qmllint enable unqualified

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function findChild(item, predicate) {
        if (!item)
            return null
        const children = item.data || item.children || []
        for (let i = 0; i < children.length; ++i) {
            if (predicate(children[i]))
                return children[i]
            const found = findChild(children[i], predicate)
            if (found)
                return found
        }
        return null
    }

    function findByName(item, name) {
        return findChild(item, child => child.objectName === name)
    }

    function near(actual, expected, limit) {
        return Math.abs(actual.r - expected.r) <= limit && Math.abs(actual.g - expected.g) <= limit
            && Math.abs(actual.b - expected.b) <= limit
    }

    function buttonOf(view, key) {
        const repeater = findByName(view, "buttons")
        for (let i = 0; i < repeater.count; ++i) {
            if (bench.keyCode(repeater.itemAt(i).keyId) === key)
                return repeater.itemAt(i)
        }
        return null
    }

    function initTestCase() {
        verify(bench.plugIn())
    }

    function init() {
        verify(bench.plugIn())
        // Away from every view: a pointer left on a button by an earlier
        // test would hover the next test's view and open its tool tip.
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        bench.clearMessages()
    }

    function test_importSmoke() {
        const types = bench.moduleTypes()
        for (const type of ["MediaDockAssetsPanel", "MediaDockAssetsPanelComponent", "MediaDockAssetsPopup",
                            "MediaDockImageSelector", "MediaDockLayoutView", "MediaDockSettings",
                            "MediaDockSettingsPanel"])
            verify(types.indexOf(type) >= 0, type)
        const creation = Qt.createQmlObject("import Nv.MediaDock 1.0; import QtQml; QtObject { property MediaDockModel m: null }",
                                            testCase)
        verify(creation)
        creation.destroy()
    }

    // The picture fills the square view's width and is centred in its
    // height; the icon and the buttons move with it.
    function test_pictureInASquareView() {
        const view = createTemporaryObject(viewComponent, testCase)
        // The module pictures load asynchronously.
        tryVerify(() => !near(bench.grabber.colorsAt(view, [Qt.point(200, 200)])[0], Qt.color(Palettes.neutral800),
                              2 / 255), 10000)
        const device = findByName(view, "deviceLayoutView")
        verify(device.implicitWidth > device.implicitHeight)
        const scale = view.width / device.implicitWidth
        const shownHeight = device.implicitHeight * scale
        const top = Math.floor((view.height - shownHeight) / 2)
        const geometry = view.model.menuItemGeometry
        const icon = findByName(view, "menuIcon")
        verify(Math.abs(icon.x - geometry.x * scale) <= 1, `icon at ${icon.x}, expected ${geometry.x * scale}`)
        verify(Math.abs(icon.y - (geometry.y * scale + top)) <= 1, `icon at ${icon.y}, expected ${geometry.y * scale + top}`)
        const button = buttonOf(view, bench.playPauseKey())
        verify(button)
        verify(Math.abs(button.y - (button.svgHelper.boundingRect.y * scale + top)) <= 1)
        const colors = bench.grabber.colorsAtSaved(view, [Qt.point(200, 2), Qt.point(200, 398),
                                                          Qt.point(200, 200)], "mediadock-square.png")
        // Above and below the picture the view is empty; its middle is drawn.
        verify(colors[0].a === 0 || near(colors[0], Qt.color(Palettes.neutral800), 2 / 255), `top is ${colors[0]}`)
        verify(colors[1].a === 0 || near(colors[1], Qt.color(Palettes.neutral800), 2 / 255), `bottom is ${colors[1]}`)
        verify(!near(colors[2], Qt.color(Palettes.neutral800), 2 / 255), `middle is ${colors[2]}`)
    }

    // The menu icon in the menu colour, over the picture's dark dial.
    function test_tintedMenuIcon() {
        bench.setMenuColor("#00ff00")
        // Large enough for the icon's bars to be whole pixels.
        const view = createTemporaryObject(viewComponent, testCase, { width: testCase.width, height: 500 })
        waitForRendering(view)
        const icon = findByName(view, "menuIcon")
        // The middle bar of the three.
        const bar = Qt.point(icon.x + icon.width / 2, icon.y + icon.height / 2)
        const colors = bench.grabber.colorsOnceMatching(view, [bar], [Qt.color("#00ff00")], 40, "mediadock-menu.png")
        verify(near(colors[0], Qt.color("#00ff00"), 40 / 255), `bar is ${colors[0]}`)
        bench.setMenuColor("#ff0000")
        const red = bench.grabber.colorsOnceMatching(view, [bar], [Qt.color("#ff0000")], 40, "mediadock-menu-red.png")
        verify(near(red[0], Qt.color("#ff0000"), 40 / 255), `bar is ${red[0]}`)
    }

    // Hovering lights a button at 0.3 white; a double-click names its key, a
    // single click nothing.
    function test_buttonHoverAndDoubleClick() {
        const view = createTemporaryObject(viewComponent, testCase)
        waitForRendering(view)
        const button = buttonOf(view, bench.playPauseKey())
        const centre = button.mapToItem(view, button.width / 2, button.height / 2)
        const idle = bench.grabber.colorsAt(view, [centre])[0]
        const spy = createTemporaryObject(spyComponent, testCase, { target: view, signalName: "goToRemapRequested" })
        bench.doubleClick(view, centre)
        tryCompare(spy, "count", 1)
        compare(bench.keyCode(spy.signalArguments[0][0]), bench.playPauseKey())
        mouseClick(view, centre.x, centre.y)
        compare(spy.count, 1)

        mouseMove(view, centre.x + 1, centre.y)
        const lit = Qt.rgba(idle.r * 0.7 + 0.3, idle.g * 0.7 + 0.3, idle.b * 0.7 + 0.3, 1)
        const hovered = bench.grabber.colorsOnceMatching(view, [centre], [lit], 6, "mediadock-hover.png")
        verify(near(hovered[0], lit, 6 / 255), `hovered is ${hovered[0]}, expected ${lit}`)
    }

    function openPopup(selector) {
        mouseClick(findByName(selector, "imageSelectorButton"))
        const loader = findByName(selector, "popupLoader")
        tryVerify(() => loader.item && loader.item.opened, 5000)
        return loader.item
    }

    function gridCell(popup, url) {
        const grid = findChild(popup.contentItem, child => child.objectName === "assetsGrid")
        verify(grid)
        return grid
    }

    // A chosen cell changes the preview only; closing without "Apply" keeps
    // the stored picture, and the next opening starts from it again.
    function test_popupClosedWithoutApply() {
        const selector = createTemporaryObject(selectorComponent, testCase)
        const model = bench.model.settingsModel
        const stored = bench.storedImage()
        compare(stored, bench.builtIn(0))
        const popup = openPopup(selector)
        verify(findByName(selector, "imageSelectorButton").checked)
        const grid = gridCell(popup)
        grid.assetSelected(bench.builtIn(2))
        compare(model.imageEditModel.imageUrl, bench.builtIn(2))
        compare(model.imageModel.imageUrl, bench.builtIn(0))
        keyClick(Qt.Key_Escape)
        tryVerify(() => !findByName(selector, "popupLoader").active, 5000)
        compare(bench.storedImage(), bench.builtIn(0))
        compare(model.imageEditModel.imageUrl, bench.builtIn(0))
        verify(!findByName(selector, "imageSelectorButton").checked)
    }

    // "Apply" stores the picture and leaves the popup open.
    function test_applyKeepsThePopupOpen() {
        const selector = createTemporaryObject(selectorComponent, testCase)
        const popup = openPopup(selector)
        gridCell(popup).assetSelected(bench.builtIn(2))
        const apply = findChild(popup.contentItem, child => child.objectName === "applyButton")
        verify(apply.enabled)
        mouseClick(apply)
        tryCompare(bench.model.settingsModel.imageModel, "imageUrl", bench.builtIn(2))
        compare(bench.storedImage(), bench.builtIn(2))
        verify(popup.opened)
        popup.close()
        tryVerify(() => !findByName(selector, "popupLoader").active, 5000)
        compare(bench.storedImage(), bench.builtIn(2))
    }

    // While the device takes a picture the selector ignores clicks and an
    // open popup's "Apply" is off.
    function test_busyIgnoresClicks() {
        const selector = createTemporaryObject(selectorComponent, testCase)
        const popup = openPopup(selector)
        const apply = findChild(popup.contentItem, child => child.objectName === "applyButton")
        gridCell(popup).assetSelected(bench.builtIn(1))
        verify(apply.enabled)
        bench.setImageBusy(true)
        verify(!apply.enabled)
        verify(popup.opened)
        popup.close()
        tryVerify(() => !findByName(selector, "popupLoader").active, 5000)
        mouseClick(findByName(selector, "imageSelectorButton"))
        verify(!findByName(selector, "popupLoader").active)
        compare(findByName(selector, "imageSelectorButton").hintText,
                "Please wait, the image is loading on the device")
        bench.setImageBusy(false)
        compare(findByName(selector, "imageSelectorButton").hintText, "")
    }

    // A preset of another colour is written and its mark cleared; the
    // preset of the colour shown keeps its mark.
    function test_presetMark() {
        const panel = createTemporaryObject(panelComponent, testCase)
        const presets = findByName(panel, "menuColorPresets")
        const settings = bench.model.settingsModel
        // A colour no preset has.
        bench.setMenuColor("#123456")
        // A copy: a colour read from a property follows it.
        const before = String(settings.menuColor)
        compare(before, "#123456")
        presets.activePresetIndex = 0
        verify(String(settings.menuColor) !== before, `menu colour stayed ${before}`)
        compare(presets.activePresetIndex, -1)
        compare(findByName(panel, "menuColorTile").color, settings.menuColor)
        presets.activePresetIndex = 0
        compare(presets.activePresetIndex, 0)
        const chosen = presets.getActiveColors()
        verify(Qt.colorEqual(settings.menuColor, chosen))
    }

    // Each delay's field follows its own switch, switched by a click, and a
    // delay typed into one field is that delay's alone.
    function test_delaysFollowTheirOwnSwitches() {
        const panel = createTemporaryObject(panelComponent, testCase)
        const settings = bench.model.settingsModel
        const idleSwitch = findByName(panel, "screensaverSwitch")
        const offSwitch = findByName(panel, "turnOffSwitch")
        const idleInput = findByName(panel, "screensaverTimeoutInput")
        const offInput = findByName(panel, "turnOffTimeoutInput")
        const before = { idle: settings.screensaverTimeout, off: settings.turnOffTimeout,
                         idleOn: settings.screensaverEnabled, offOn: settings.turnOffEnabled }
        settings.screensaverEnabled = true
        settings.turnOffEnabled = true
        tryVerify(() => settings.screensaverEnabled && settings.turnOffEnabled)
        waitForRendering(panel)
        // Off one after the other, then the first one on again alone.
        for (const [clicked, idleOn, offOn] of [[idleSwitch, false, true], [offSwitch, false, false],
                                                [idleSwitch, true, false]]) {
            mouseClick(clicked)
            tryVerify(() => settings.screensaverEnabled === idleOn && settings.turnOffEnabled === offOn,
                      5000, `switches ${settings.screensaverEnabled} ${settings.turnOffEnabled}`)
            compare(idleSwitch.checked, idleOn)
            compare(offSwitch.checked, offOn)
            compare(idleInput.enabled, idleOn, "idle-screen delay's field")
            compare(offInput.enabled, offOn, "switch-off delay's field")
        }

        settings.turnOffEnabled = true
        settings.screensaverTimeout = 20
        settings.turnOffTimeout = 200
        tryVerify(() => settings.turnOffEnabled && settings.screensaverTimeout === 20 && settings.turnOffTimeout === 200)
        for (const [input, typed, idle, off] of [[idleInput, "45", 45, 200], [offInput, "90", 45, 90]]) {
            const field = findByName(input, "control")
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (const c of typed)
                keyClick(c)
            keyClick(Qt.Key_Return)
            tryVerify(() => settings.screensaverTimeout === idle && settings.turnOffTimeout === off, 5000,
                      `delays ${settings.screensaverTimeout} ${settings.turnOffTimeout}`)
        }

        settings.screensaverTimeout = before.idle
        settings.turnOffTimeout = before.off
        settings.screensaverEnabled = before.idleOn
        settings.turnOffEnabled = before.offOn
        tryVerify(() => settings.screensaverTimeout === before.idle && settings.turnOffTimeout === before.off
                  && settings.screensaverEnabled === before.idleOn && settings.turnOffEnabled === before.offOn)
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }

    // A delay out of its range is refused with the range shown by the
    // field; neither delay changes and the field shows the kept one again.
    // The word names every digit typed, also beyond those the longest delay
    // has.
    function test_delayOutOfRangeIsTold_data() {
        return [
            { tag: "idle 99999", field: "screensaverTimeoutInput", typed: "99999",
              told: "99999 is out of range: from 1 to 240." },
            { tag: "idle 0", field: "screensaverTimeoutInput", typed: "0", told: "0 is out of range: from 1 to 240." },
            { tag: "switch-off 241", field: "turnOffTimeoutInput", typed: "241",
              told: "241 is out of range: from 1 to 240." },
        ]
    }

    function test_delayOutOfRangeIsTold(data) {
        const panel = createTemporaryObject(panelComponent, testCase)
        const settings = bench.model.settingsModel
        settings.screensaverEnabled = true
        settings.turnOffEnabled = true
        settings.screensaverTimeout = 30
        settings.turnOffTimeout = 60
        tryVerify(() => settings.screensaverEnabled && settings.turnOffEnabled && settings.screensaverTimeout === 30
                  && settings.turnOffTimeout === 60)
        waitForRendering(panel)
        const input = findByName(panel, data.field)
        const field = findByName(input, "control")
        const tip = findByName(input, "refusalToolTip")
        verify(!tip.visible)
        mouseClick(field)
        field.selectAll()
        keyClick(Qt.Key_Backspace)
        for (const c of data.typed)
            keyClick(c)
        keyClick(Qt.Key_Return)
        tryVerify(() => tip.visible)
        compare(tip.text, data.told)
        compare(field.text, data.field === "screensaverTimeoutInput" ? "30" : "60")
        compare(settings.screensaverTimeout, 30)
        compare(settings.turnOffTimeout, 60)
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }

    // Another screen model under the views, and back: no warning.
    function test_modelsReplaced() {
        const view = createTemporaryObject(viewComponent, testCase)
        const panel = createTemporaryObject(panelComponent, testCase, { x: 500 })
        waitForRendering(view)
        view.model = bench.spareModel.layoutModel
        panel.settingsModel = bench.spareModel.settingsModel
        waitForRendering(view)
        view.model = bench.model.layoutModel
        panel.settingsModel = bench.model.settingsModel
        waitForRendering(panel)
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }

    function test_zgallery() {
        const panel = createTemporaryObject(panelComponent, testCase)
        const view = createTemporaryObject(viewComponent, testCase, { x: 500, y: 40, width: 480, height: 300 })
        waitForRendering(panel)
        let saved = false
        verify(testCase.Window.window.contentItem.grabToImage(
                   result => { saved = result.saveToFile(bench.galleryDir + "/mediadock-panel.png") }))
        tryVerify(() => saved, 5000)

        const selector = findByName(panel, "imageSelector")
        verify(selector.visible)
        const popup = openPopup(selector)
        gridCell(popup).assetSelected(bench.builtIn(3))
        waitForRendering(panel)
        saved = false
        verify(testCase.Window.window.contentItem.grabToImage(
                   result => { saved = result.saveToFile(bench.galleryDir + "/mediadock-popup.png") }))
        tryVerify(() => saved, 5000)
        popup.close()
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }
}
