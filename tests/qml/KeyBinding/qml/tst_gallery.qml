import QtQuick
import QtTest
import Nv.KeyBinding 1.0
import Nv.QmlUtils 1.0
import "KeyLookup.js" as Lookup

// Renders the panel in its telling states, one PNG each beside
// keybinding-gallery.png; any QML warning fails.
TestCase {
    id: testCase

    name: "Gallery"
    when: windowShown
    visible: true
    width: 380
    height: 840

    Loader {
        id: loader

        active: false
    }

    function sub() {
        return bench.keyBindingModel.bindingModel
    }

    function shoot(state) {
        waitForRendering(loader.item)
        verify(bench.grabber.save(loader.item, bench.galleryPath.replace(".png", "-" + state + ".png")))
    }

    function pick(key, code) {
        sub().selectedKey = bench.key(key)
        const selector = Lookup.byName(loader.item, "functionSelector")
        const row = ModelUtils.getIndexByValue(sub().functionsModel, "codeRole", code)
        selector.currentIndex = row
        selector.activated(row)
        tryVerify(() => Lookup.byName(loader.item, "functionViewLoader").item !== null)
        return Lookup.byName(loader.item, "functionViewLoader").item
    }

    function click(view, name) {
        let found = null
        tryVerify(() => (found = Lookup.byName(view, name) || Lookup.tile(view, name)) !== null && found.width > 0, 5000,
                  name)
        mouseClick(found)
    }

    function test_render() {
        failOnWarning(/\.qml:\d+/)
        verify(bench.open("Kestrel"))
        bench.keyBindingModel.enabled = false
        loader.setSource(Qt.resolvedUrl("../KeyBindingGallery.qml"), { model: bench.keyBindingModel })
        loader.active = true
        compare(loader.status, Loader.Ready)
        shoot("off")
        bench.keyBindingModel.enabled = true
        tryVerify(() => Lookup.byName(loader.item, "commonLayerTab") !== null)
        shoot("nokey")

        let view = pick("Key_A", BindingFunction.StandardKeys)
        Lookup.byName(view, "keysBox").activated(11)
        tryVerify(() => Lookup.byName(view, "modifiers").visible)
        click(view, "modifier_L Ctrl")
        shoot("standard-keys")
        view = pick("Key_B", BindingFunction.Mouse)
        click(view, "Right Button")
        click(view, "option3")
        shoot("mouse")
        view = pick("Key_C", BindingFunction.Backlight)
        click(view, "Select Effect")
        click(view, "Tornado")
        shoot("backlight")
        view = pick("Key_D", BindingFunction.Media)
        click(view, "Mute")
        shoot("media")
        view = pick("Key_E", BindingFunction.WindowsShortcuts)
        click(view, "Calculator")
        shoot("shortcuts")
        view = pick("Key_F", BindingFunction.Profile)
        click(view, "Select Profile")
        shoot("profile")
        view = pick("Key_G", BindingFunction.OpenBrowser)
        const input = Lookup.byName(view, "openBrowserInput")
        input.forceActiveFocus()
        input.insert(input.length, "ftp://flagged")
        shoot("link")
        input.focus = false
        view = pick("Key_H", BindingFunction.OpenFolder)
        shoot("folder")
        loader.item.controlsEnabled = false
        shoot("disabled")
        verify(bench.grabber.save(loader.item, bench.galleryPath))
        loader.active = false
        bench.close()
    }
}
