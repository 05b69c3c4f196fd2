import QtQuick
import QtTest
import Nv.QmlEnums 1.0

// The test case of the home screen's tests: a window over the bench's fake
// core model, its devices list emptied and English in place before every
// test, finding by object name and the warnings a test logged.
TestCase {
    id: homeCase

    width: 1000
    height: 724
    visible: true
    when: windowShown

    function init() {
        bench.devices.setRows([])
        bench.switchLanguage("en")
        bench.coreModel.language = "en"
        bench.clearMessages()
    }

    function cleanup() {
        bench.devices.setRows([])
        bench.switchLanguage("en")
        bench.coreModel.language = "en"
    }

    function park() {
        mouseMove(homeCase, homeCase.width - 1, homeCase.height - 1)
    }

    function findAll(item, predicate, found) {
        found = found || []
        const children = item ? (item.children || []) : []
        for (let i = 0; i < children.length; ++i) {
            if (predicate(children[i]))
                found.push(children[i])
            findAll(children[i], predicate, found)
        }
        return found
    }

    function findByName(item, name) {
        const found = findAll(item, child => child.objectName === name)
        return found.length > 0 ? found[0] : null
    }

    // The tiles of a home screen or grid in the flow's order.
    function tiles(item) {
        return findAll(item, child => child.tileBehavior !== undefined && child.deviceStatus !== undefined)
    }

    function expectNoWarnings(what) {
        const warnings = bench.warnings()
        verify(warnings.length === 0, `${what}: ${warnings.join(" | ")}`)
    }
}
