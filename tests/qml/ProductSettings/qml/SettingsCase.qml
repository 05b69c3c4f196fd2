import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Style 1.0

// The test case of the product settings views: a window on the panel's
// ground, item lookups and the warnings a test logged.
TestCase {
    id: settingsCase

    width: 420
    height: 900
    visible: true
    when: windowShown

    Rectangle {
        anchors.fill: parent
        z: -1
        color: Palettes.neutral700
    }

    function findChild(item, predicate) {
        if (!item)
            return null
        // Also the pop-ups, which are no child items.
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

    function findAll(item, predicate, found) {
        found = found || []
        if (!item)
            return found
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            if (predicate(children[i]))
                found.push(children[i])
            findAll(children[i], predicate, found)
        }
        return found
    }

    function findByName(item, name) {
        return findChild(item, child => child.objectName === name)
    }

    // The control inside a row of the mouse view (rows load their control).
    function controlOf(row, name) {
        return findByName(row, name)
    }

    function expectNoWarnings(what) {
        const warnings = bench.warnings()
        verify(warnings.length === 0, `${what}: ${warnings.join(" | ")}`)
    }
}
