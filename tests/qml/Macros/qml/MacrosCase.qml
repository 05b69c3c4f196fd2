import QtQuick
import QtTest
import Nv.Macros 1.0
import "Lookup.js" as Lookup

// A macros screen over the bench's real models on an emulated Kestrel, made
// anew for each test with one macro selected; any QML warning fails.
TestCase {
    id: testCase

    when: windowShown
    visible: true
    width: 1280
    height: 840

    property Item screen: null
    // Macros made before the screen, the first one selected.
    property int macrosAtStart: 1

    function init() {
        failOnWarning(/.?/)
        bench.close()
        verify(bench.open())
        for (let i = 0; i < macrosAtStart; ++i)
            bench.listModel.createMacro()
        compare(bench.listModel.macrosCount, macrosAtStart)
        if (macrosAtStart > 0)
            bench.listModel.selectedMacroId = bench.macroId(0)
        const component = Qt.createComponent(Qt.resolvedUrl("../MacrosGallery.qml"))
        compare(component.status, Component.Ready, component.errorString())
        screen = createTemporaryObject(component, testCase, { listModel: bench.listModel,
                                                              recordingModel: bench.recordingModel })
        verify(screen)
        waitForRendering(screen)
    }

    // The bench goes with the next test's or at the end, after the screen.
    function cleanupTestCase() {
        bench.close()
    }

    function named(name) {
        const found = Lookup.byName(screen, name)
        verify(found, name)
        return found
    }

    // The item once it is laid out and shown.
    function laidOut(name) {
        let found = null
        tryVerify(() => (found = Lookup.byName(screen, name)) !== null && found.visible && found.width > 0, 5000,
                  name)
        return found
    }

    function delegates(predicate) {
        return Lookup.items(screen, predicate).sort((a, b) => a.index - b.index)
    }

    function macroRows() {
        return delegates(d => d.macroName !== undefined && d.dragParent !== undefined)
    }

    function eventRows() {
        return delegates(d => d.isPress !== undefined && d.recordDevice !== undefined && d.dragParent !== undefined)
    }

    function sameColor(actual, expected, tolerance) {
        const e = Qt.color(expected)
        const limit = (tolerance || 0) / 255 + 1e-6
        return Math.abs(actual.r - e.r) <= limit && Math.abs(actual.g - e.g) <= limit && Math.abs(actual.b - e.b) <= limit
    }

    // checks: [{ at: [x, y] in `item`, color: expected, what: label }].
    // Waits until every point shows its colour, so that animations end
    // first; the grab checked stays beside the gallery as <name>.png.
    function comparePixels(item, name, checks, tolerance) {
        waitForRendering(item)
        const file = bench.galleryPath.replace("macros-gallery.png", "check-" + name + ".png")
        const colors = bench.grabber.colorsOnceMatching(item, checks.map(check => Qt.point(check.at[0], check.at[1])),
                                                        checks.map(check => Qt.color(check.color)), tolerance || 0,
                                                        file)
        for (let i = 0; i < checks.length; ++i) {
            verify(sameColor(colors[i], checks[i].color, tolerance),
                   `${name}: ${checks[i].what} at ${checks[i].at} is ${colors[i]}, expected ${checks[i].color}`)
        }
    }
}
