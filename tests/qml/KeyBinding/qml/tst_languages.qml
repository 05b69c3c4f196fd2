import QtQuick
import QtTest
import Nv.KeyBinding 1.0
import Nv.QmlUtils 1.0
import "KeyLookup.js" as Lookup

// The panel and a function view follow a change of language at once.
TestCase {
    id: testCase

    name: "Languages"
    when: windowShown
    visible: true
    width: 380
    height: 840

    Component {
        id: panelComponent

        KeyBindingPanel {
            model: bench.keyBindingModel
            macroModel: null
            numpadModel: null
            controlsEnabled: true
        }
    }

    function cleanupTestCase() {
        bench.useLanguage("en")
        bench.close()
    }

    function texts(item) {
        return Lookup.byName(item, "titleText").text + "|" + Lookup.byName(item, "keySelector").labelText
    }

    function test_runTime() {
        failOnWarning(/\.qml:\d+/)
        verify(bench.open("Kestrel"))
        const panel = createTemporaryObject(panelComponent, testCase)
        bench.keyBindingModel.enabled = true
        const sub = bench.keyBindingModel.bindingModel
        sub.selectedKey = bench.key("Key_A")
        sub.selectedFunction = BindingFunction.Mouse
        const loader = Lookup.byName(panel, "functionViewLoader")
        tryVerify(() => loader.item !== null)
        const expected = [
            { language: "en", texts: "Key binding|Key", tile: "Left Button" },
            { language: "de", texts: "Tastenbelegung|Taste" },
            { language: "fr", texts: "Affectation des touches|Touche" },
        ]
        for (const step of expected) {
            verify(bench.useLanguage(step.language), step.language)
            tryVerify(() => texts(panel) === step.texts, 5000, step.language + ": " + texts(panel))
            if (step.tile)
                verify(Lookup.tile(loader.item, step.tile) !== null)
            else
                verify(Lookup.tile(loader.item, "Left Button") === null, step.language + " tile names")
        }
    }
}
