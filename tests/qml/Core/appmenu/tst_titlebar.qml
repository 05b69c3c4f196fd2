import QtQuick
import QtTest
import Nv.Core 1.0
import "Lookup.js" as Lookup

// The title bar's buttons: icons by type, colours by hover and window
// activity, and the clicks they turn into requests.
TestCase {
    id: testCase

    name: "TitleBar"
    width: 400
    height: 100
    visible: true
    when: windowShown

    Component {
        id: barComponent

        TitleBar {
            width: 400
            height: 24
            isMaximized: false
        }
    }

    Component {
        id: buttonComponent

        WindowControlButton {}
    }

    SignalSpy { id: minimizeSpy; signalName: "minimizeRequested" }
    SignalSpy { id: maximizeSpy; signalName: "maximizeToggled" }
    SignalSpy { id: closeSpy; signalName: "closeRequested" }

    function make() {
        mouseMove(testCase, 1, 90)
        const bar = createTemporaryObject(barComponent, testCase)
        for (const spy of [minimizeSpy, maximizeSpy, closeSpy]) {
            spy.target = bar
            spy.clear()
        }
        return bar
    }

    // The bar's list as an array.
    function buttonsOf(bar) {
        const buttons = []
        for (let i = 0; i < bar.buttons.length; ++i)
            buttons.push(bar.buttons[i])
        return buttons
    }

    function iconFile(button) {
        const url = Lookup.byName(button, "buttonIcon").source.toString()
        return url.substring(url.lastIndexOf("/") + 1)
    }

    function test_buttonsAndLayout() {
        const bar = make()
        const buttons = buttonsOf(bar)
        compare(buttons.map(b => b.objectName), ["minimizeButton", "maximizeButton", "closeButton"])
        compare(buttons.map(b => iconFile(b)), ["minimize.svg", "maximize.svg", "close.svg"])
        // Flush right, 32 × 24 each, touching.
        compare(buttons.map(b => b.mapToItem(bar, 0, 0).x), [304, 336, 368])
        compare(buttons.map(b => b.width + "x" + b.height), ["32x24", "32x24", "32x24"])
        const logo = Lookup.byName(bar, "logo")
        compare(logo.mapToItem(bar, 0, 0), Qt.point(14, 7))
        compare(logo.width + "x" + logo.height, "62x10")

        bar.isMaximized = true
        compare(iconFile(bar.buttons[1]), "restore.svg")
        mouseClick(bar.buttons[1])
        bar.isMaximized = false
        compare(iconFile(bar.buttons[1]), "maximize.svg")
        mouseClick(bar.buttons[1])
        compare(maximizeSpy.count, 2)
        mouseClick(bar.buttons[0])
        mouseClick(bar.buttons[2])
        compare([minimizeSpy.count, closeSpy.count], [1, 1])

        // Only the left button clicks.
        mouseClick(bar.buttons[2], 16, 12, Qt.RightButton)
        mouseClick(bar.buttons[0], 16, 12, Qt.RightButton)
        compare([minimizeSpy.count, maximizeSpy.count, closeSpy.count], [1, 2, 1])
    }

    function test_hoverColours_data() {
        return [
            { tag: "minimize", index: 0, hover: "#1D1D1D" },
            { tag: "maximize", index: 1, hover: "#1D1D1D" },
            { tag: "close", index: 2, hover: "#FA5343" },
        ]
    }

    function test_hoverColours(data) {
        const bar = make()
        const button = bar.buttons[data.index]
        const background = Lookup.byName(button, "buttonBackground")
        const icon = Lookup.byName(button, "buttonIcon")
        compare(background.color, Qt.color("#000000"))
        compare(icon.color, Qt.color("#E1E1E1"))
        mouseMove(button, 16, 12)
        tryCompare(background, "color", Qt.color(data.hover), 1000)
        tryCompare(icon, "color", Qt.color("#FFFFFF"), 1000)
        mouseMove(testCase, 1, 90)
        tryCompare(background, "color", Qt.color("#000000"), 1000)
        tryCompare(icon, "color", Qt.color("#E1E1E1"), 1000)
    }

    SignalSpy { id: clickSpy; signalName: "clicked" }

    // A type outside the list: no icon, no highlight, reported each time
    // the rules meet it; the click still goes out.
    function test_unhandledType() {
        mouseMove(testCase, 1, 90)
        bench.clearMessages()
        const button = createTemporaryObject(buttonComponent, testCase, { type: 4 })
        compare(Lookup.byName(button, "buttonIcon").source.toString(), "")
        compare(bench.countMessages("Unhandled type: 4"), 1)
        mouseMove(button, 16, 12)
        compare(Lookup.byName(button, "buttonBackground").color, Qt.color("#000000"))
        compare(bench.countMessages("Unhandled type: 4"), 2)
        clickSpy.target = button
        clickSpy.clear()
        mouseClick(button, 16, 12)
        compare(clickSpy.count, 1)
    }
}
