import QtQuick
import QtTest
import Nv.Components 1.0

// The panel header: the switch shows `toggleActive` and only reports the
// user's flips.
ComponentsCase {
    id: testCase

    name: "PanelHeader"

    Component {
        id: headerComponent

        PanelHeader {
            width: 380
            title: "Key bindings"
            toggleVisible: true
        }
    }

    SignalSpy { id: toggledSpy; signalName: "toggled" }

    function makeHeader(properties) {
        park()
        const header = createTemporaryObject(headerComponent, testCase, properties || {})
        toggledSpy.clear()
        toggledSpy.target = header
        return header
    }

    function toggle(header) {
        return findByName(header, "switchLoader").item
    }

    function test_outsideChangeMovesSilently() {
        const header = makeHeader()
        compare(toggle(header).checked, false)
        header.toggleActive = true
        compare(toggle(header).checked, true)
        header.toggleActive = false
        compare(toggle(header).checked, false)
        compare(toggledSpy.count, 0)
    }

    // A header whose panel ignores the flip keeps the flipped switch until
    // `toggleActive` changes.
    function test_clickReportsOnce() {
        const header = makeHeader()
        mouseClick(toggle(header))
        compare(toggledSpy.count, 1)
        compare(toggle(header).checked, true)
        compare(header.toggleActive, false)
        header.toggleActive = true
        header.toggleActive = false
        compare(toggle(header).checked, false)
    }

    function test_switchRecreatedWithCurrentState() {
        const header = makeHeader({ toggleActive: true })
        header.toggleVisible = false
        compare(findByName(header, "switchLoader").item, null)
        const title = findByName(header, "titleText")
        tryCompare(title, "width", 380 - 32)
        header.toggleVisible = true
        compare(toggle(header).checked, true)
        tryCompare(title, "width", 380 - 32 - 28 - 8)
    }

    function test_disabledIgnoresClicks() {
        const header = makeHeader({ enabled: false })
        mouseClick(toggle(header))
        compare(toggledSpy.count, 0)
        compare(toggle(header).checked, false)
    }

    function test_longTitleGrowsUpwards() {
        const header = makeHeader({ toggleVisible: false, title: "A title long enough to wrap onto a second line of the header" })
        const title = findByName(header, "titleText")
        tryVerify(() => title.lineCount > 1)
        compare(header.height, 80)
        tryCompare(title.parent, "height", title.height)
        tryVerify(() => title.mapToItem(header, 0, title.height).y === 60, 5000,
                  `title bottom at ${title.mapToItem(header, 0, title.height).y}`)
        compare(title.text, "A title long enough to wrap onto a second line of the header")
    }
}
