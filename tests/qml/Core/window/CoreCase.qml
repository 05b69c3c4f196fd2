import QtQuick
import QtTest

// The test case of the window's tests: a fresh fake "coreModel", settings
// file and English before every test, no notifications, and the warnings a
// test logged.
TestCase {
    id: coreCase

    width: 1360
    height: 840
    visible: true
    when: windowShown

    function init() {
        bench.useLanguage("en")
        bench.clearNotifications()
        bench.freshSettings()
        bench.resetCoreModel()
        bench.clearMessages()
    }

    function cleanup() {
        bench.clearNotifications()
    }

    // The fake of this test.
    function core() {
        return bench.coreModel
    }

    // Every object below `root` (itself included): items and windows by
    // their data, popups by their content item.
    function objectsBelow(root) {
        const found = []
        const walk = (object) => {
            if (!object || found.includes(object))
                return
            found.push(object)
            if (object.data !== undefined) {
                for (let i = 0; i < object.data.length; ++i)
                    walk(object.data[i])
            } else if (object.contentItem !== undefined) {
                walk(object.contentItem)
            }
        }
        walk(root)
        return found
    }

    // A destroyed object's wrapper stays; its properties read undefined.
    function isGone(object) {
        return !object || object.objectName === undefined
    }

    function findNamed(root, name) {
        return objectsBelow(root).find(object => object.objectName === name) || null
    }
}
