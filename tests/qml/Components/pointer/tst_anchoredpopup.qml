import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0
import "../qml"

// AnchoredPopup: beside its parent, as large as its content plus the title
// row and paddings, closed by presses outside both itself and its parent,
// and kept within the window: moved up with its notch still on its parent,
// or cut to the window with its content scrolling.
ComponentsCase {
    id: testCase

    name: "AnchoredPopup"
    width: 640
    height: 480

    Rectangle {
        id: anchorItem

        x: 40
        y: 100
        width: 60
        height: 40
        color: Palettes.neutral500
    }

    Component {
        id: panelComponent

        Rectangle {
            implicitWidth: 200
            implicitHeight: 100
            color: Palettes.neutral600

            // The content's lowest control.
            Rectangle {
                objectName: "lowest"
                anchors.bottom: parent.bottom
                width: parent.width
                height: 20
                color: Palettes.accent500
            }
        }
    }

    Component {
        id: popupComponent

        AnchoredPopup {
            title: "Image settings"
            contentComponent: panelComponent
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function init() {
        anchorItem.height = 40
        park()
    }

    function openPopup(properties) {
        const popup = createTemporaryObject(popupComponent, anchorItem, Object.assign({ parent: anchorItem }, properties || {}))
        popup.open()
        tryVerify(() => popup.opened)
        return popup
    }

    function loaderOf(popup) {
        return popup.contentItem.children[1].contentLoader
    }

    function titleRowOf(popup) {
        return popup.contentItem.children[0]
    }

    function test_geometry() {
        const popup = openPopup()
        compare(popup.x, 64)
        compare(popup.y, 0)
        compare([popup.topPadding, popup.leftPadding, popup.bottomPadding, popup.rightPadding], [8, 22, 16, 16])
        compare(popup.leftInset, 6)
        anchorItem.height = 80
        compare(popup.y, 20)
    }

    // The content exists before opening; the size follows the content.
    function test_sizeFollowsContent() {
        const popup = createTemporaryObject(popupComponent, anchorItem, { parent: anchorItem })
        verify(loaderOf(popup).item)
        compare(popup.implicitWidth, 200 + 38)
        compare(popup.implicitHeight, 100 + 60)
        popup.open()
        tryVerify(() => popup.opened)
        loaderOf(popup).item.implicitWidth = 260
        loaderOf(popup).item.implicitHeight = 140
        tryCompare(popup, "implicitWidth", 260 + 38)
        tryCompare(popup, "implicitHeight", 140 + 60)
    }

    // A title wider than the content widens the popup and is never cut.
    function test_longTitleWidens() {
        const popup = openPopup({ title: "A title that is clearly wider than the content below it" })
        const row = titleRowOf(popup)
        verify(row.implicitWidth > 200)
        compare(popup.implicitWidth, row.implicitWidth + 38)
        const title = row.children[0]
        verify(!title.truncated)
    }

    function test_hint() {
        const plain = openPopup()
        const icon = titleRowOf(plain).children[1]
        verify(!icon.visible)
        const hinted = openPopup({ titleHint: "Minimum image size" })
        const hintIcon = titleRowOf(hinted).children[1]
        verify(hintIcon.visible)
        compare(hintIcon.tooltipText, "Minimum image size")
        verify(titleRowOf(hinted).implicitWidth > titleRowOf(plain).implicitWidth)
    }

    function test_pressOnParentKeepsOpen() {
        const popup = openPopup()
        mouseClick(anchorItem, 10, 10)
        verify(popup.opened)
        mouseClick(testCase, 600, 400)
        tryVerify(() => !popup.visible)
    }

    function test_closeButtonAndEscape() {
        const popup = openPopup()
        const closed = createTemporaryObject(spyComponent, testCase, { target: popup, signalName: "closed" })
        const closeButton = titleRowOf(popup).children[3]
        mouseClick(closeButton, 12, 12)
        tryCompare(closed, "count", 1)
        popup.open()
        tryVerify(() => popup.opened)
        keyClick(Qt.Key_Escape)
        tryCompare(closed, "count", 2)
    }

    // The window's margin is 8; the notch's centre aims 23.75 below where the
    // popup's top was asked to be.
    function notchCentre(popup) {
        const notch = popup.background.children[0]
        return notch.mapToItem(testCase, notch.width / 2, notch.height / 2).y
    }

    function test_keptWithinTheWindow_data() {
        return [
            { tag: "room below", anchorY: 100, content: 100, moved: false },
            { tag: "at the foot", anchorY: 420, content: 100, moved: true },
            { tag: "taller than the window", anchorY: 200, content: 600, moved: true },
        ]
    }

    function test_keptWithinTheWindow(data) {
        anchorItem.y = data.anchorY
        const popup = createTemporaryObject(popupComponent, anchorItem, { parent: anchorItem, preferredY: -4 })
        loaderOf(popup).item.implicitHeight = data.content
        popup.open()
        tryVerify(() => popup.opened && popup.implicitHeight === data.content + 60)
        waitForRendering(popup.contentItem)
        const top = popup.background.mapToItem(testCase, 0, 0).y
        verify(top >= 8, `top ${top}`)
        verify(top + popup.height <= testCase.height - 8 + 0.5, `bottom ${top + popup.height}`)
        compare(popup.y !== -4, data.moved)
        // Where the frame has room, the notch still points at the parent.
        if (data.content < testCase.height)
            fuzzyCompare(notchCentre(popup), data.anchorY + 19.75, 0.5)
        // The content's foot is in sight, scrolled to where it is cut.
        const area = popup.contentItem.children[1]
        const lowest = findByName(loaderOf(popup).item, "lowest")
        if (data.content > testCase.height) {
            for (let i = 0; i < 40; ++i)
                mouseWheel(area, 100, 50, 0, -120)
        }
        const foot = lowest.mapToItem(testCase, 0, lowest.height).y
        verify(foot <= top + popup.height - popup.bottomPadding + 0.5, `foot ${foot}`)
        anchorItem.y = 100
    }
}
