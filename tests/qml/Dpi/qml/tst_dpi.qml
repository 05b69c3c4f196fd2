import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Dpi 1.0
import Nv.Style 1.0

// The level item's four states by pixels, the panel over the real model, and
// the gallery of both.
TestCase {
    id: testCase

    name: "Dpi"
    width: 800
    height: 760
    visible: true
    when: windowShown

    Rectangle {
        anchors.fill: parent
        z: -1
        color: Palettes.neutral700
    }

    Component {
        id: itemComponent

        DpiLevelItem {
            width: 348
            index: 0
            model: null
            levelValue: 800
            minLevelValue: 100
            maxLevelValue: 30000
            levelValueStep: 50
            levelName: "Level 2"
            levelColor: "#16A163"
            levelEnabled: true
            levelSelected: false
        }
    }

    Component {
        id: panelComponent

        DpiPanel {
            width: 380
            height: 760
            // qmllint disable unqualified
            model: bench.model
            // qmllint enable unqualified
        }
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

    function sameColor(actual, expected) {
        const limit = 2 / 255
        return Math.abs(actual.r - expected.r) <= limit && Math.abs(actual.g - expected.g) <= limit
            && Math.abs(actual.b - expected.b) <= limit
    }

    function init() {
        bench.bindMouse()
        bench.clearMessages()
    }

    function test_levelItemStates_data() {
        return [
            { tag: "enabled", enabled: true, selected: false, canBeDisabled: true,
              square: "#16A163", switchEnabled: true, badge: false },
            { tag: "active", enabled: true, selected: true, canBeDisabled: true,
              square: "#16A163", switchEnabled: false, badge: true },
            { tag: "last enabled", enabled: true, selected: false, canBeDisabled: false,
              square: "#16A163", switchEnabled: false, badge: false },
            { tag: "disabled", enabled: false, selected: true, canBeDisabled: false,
              square: Palettes.neutral500, switchEnabled: true, badge: true },
        ]
    }

    function test_levelItemStates(data) {
        const item = createTemporaryObject(itemComponent, testCase, {
            x: 16, y: 16, levelEnabled: data.enabled, levelSelected: data.selected,
            levelCanBeDisabled: data.canBeDisabled })
        waitForItemPolished(item)
        const square = findByName(item, "levelColor")
        const centre = square.mapToItem(item, square.width / 2, square.height / 2)
        const colors = bench.grabber.colorsAtSaved(item, [centre], "dpi-level-" + data.tag.replace(/ /g, "_") + ".png")
        verify(sameColor(colors[0], Qt.color(data.square)), `square is ${colors[0]}, expected ${data.square}`)
        const levelSwitch = findByName(item, "levelSwitch")
        compare(levelSwitch.enabled, data.switchEnabled)
        compare(levelSwitch.checked, data.enabled)
        compare(findByName(item, "activeBadgeLoader").item !== null, data.badge)
        compare(findByName(item, "valueRow").enabled, data.enabled)
        compare(findByName(item, "levelNumberInput").value, 800)

        const toggled = createTemporaryObject(spyComponent, testCase, { target: item, signalName: "enabledToggled" })
        if (data.switchEnabled) {
            mouseClick(levelSwitch)
            compare(toggled.count, 1)
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function test_panel() {
        const panel = createTemporaryObject(panelComponent, testCase)
        const repeater = findByName(panel, "levelsRepeater")
        compare(repeater.count, 5)
        const second = repeater.itemAt(1)
        const input = findByName(second, "levelNumberInput")
        const field = input.children[0]
        mouseClick(input)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_2)
        keyClick(Qt.Key_3)
        keyClick(Qt.Key_4)
        keyClick(Qt.Key_Return)
        tryCompare(second, "levelValue", 1250)
        compare(bench.storedValue(1), 1250)
        compare(repeater.itemAt(1), second)

        // 55 is refused on the field with the range, never stored as 100.
        mouseClick(input)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_5)
        keyClick(Qt.Key_5)
        keyClick(Qt.Key_Return)
        tryCompare(field, "text", "1250")
        compare(bench.storedValue(1), 1250)
        let refusal = null
        for (let i = 0; i < input.data.length; ++i) {
            if (input.data[i].objectName === "refusalToolTip")
                refusal = input.data[i]
        }
        verify(refusal.visible)
        compare(refusal.text, "55 is out of range: from 100 to 30000.")

        // Down to one enabled level: no other may go off.
        for (let row = 4; row >= 2; --row)
            mouseClick(findByName(repeater.itemAt(row), "levelSwitch"))
        tryCompare(repeater.itemAt(1), "levelCanBeDisabled", true)
        mouseClick(findByName(repeater.itemAt(1), "levelSwitch"))
        tryCompare(repeater.itemAt(1), "levelCanBeDisabled", false)
        compare(findByName(repeater.itemAt(0), "levelSwitch").enabled, false)

        // The reset updates the rows in place.
        mouseClick(findByName(panel, "resetButton"))
        tryCompare(repeater.itemAt(1), "levelValue", 800)
        compare(repeater.itemAt(1), second)
        compare(repeater.itemAt(4).levelEnabled, true)

        // No mouse bound: no rows, the reset only warns.
        bench.bindMouse(false)
        compare(repeater.count, 0)
        ignoreWarning(/nothing to reset/)
        mouseClick(findByName(panel, "resetButton"))
    }

    function test_zgallery() {
        const panel = createTemporaryObject(panelComponent, testCase)
        const items = []
        for (const state of [{ enabled: true, selected: false, can: true }, { enabled: true, selected: true, can: true },
                             { enabled: true, selected: false, can: false }, { enabled: false, selected: true, can: false }])
            items.push(createTemporaryObject(itemComponent, testCase, {
                x: 400, y: 24 + 96 * items.length, levelEnabled: state.enabled, levelSelected: state.selected,
                levelCanBeDisabled: state.can }))
        waitForRendering(panel)
        let saved = false
        verify(testCase.Window.window.contentItem.grabToImage(result => { saved = result.saveToFile(bench.galleryPath()) }))
        tryVerify(() => saved, 5000)
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }
}
