import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// AnchoredPopup: beside its parent, as large as its content plus the title
// row and paddings, closed by presses outside both itself and its parent.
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
        return popup.contentItem.children[1]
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
}
