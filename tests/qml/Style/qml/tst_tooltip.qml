import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// ToolTip: size from the text, placement over its parent item and where it
// comes to rest, within bounds across, the arrow, none for a parent without a finite place, the
// stacking order in pop-ups and the delay handed to the parent.
StyleCase {
    id: testCase

    name: "ToolTip"

    Component {
        id: anchorComponent

        Rectangle {
            property alias tip: tip

            x: 200
            y: 200
            width: 40
            height: 20
            color: Palettes.neutral500

            ToolTip {
                id: tip
            }
        }
    }

    // A panel from x 100, 300 wide, with a mark in it.
    Component {
        id: panelComponent

        Item {
            property alias mark: mark
            property alias tip: boundTip

            x: 100
            y: 200
            width: 300
            height: 100

            Rectangle {
                id: mark

                y: 60
                width: 14
                height: 14
                color: Palettes.neutral500

                ToolTip {
                    id: boundTip

                    text: "A hint that explains the setting beside this mark"
                }
            }
        }
    }

    Component {
        id: bareTip

        ToolTip {}
    }

    Component {
        id: popupComponent

        Popup {
            property alias inner: inner

            x: 50
            y: 50
            width: 100
            height: 100
            z: 2

            Item {
                id: inner

                width: 40
                height: 20

                ToolTip {}
            }
        }
    }

    TextMetrics {
        id: metrics

        font: Fonts.body2
    }

    function test_size_data() {
        return [
            { tag: "short", text: "Rename" },
            { tag: "empty", text: "" },
            { tag: "capped", text: "A hint much longer than the tool tip may be wide, so that it wraps onto more lines" },
        ]
    }

    // Text width + 8 rounded up, at most 248; height grows upwards with the
    // wrapped lines, the bottom edge 12 above the parent.
    function test_size(data) {
        const anchor = createTemporaryObject(anchorComponent, testCase)
        const tip = anchor.tip
        tip.text = data.text
        metrics.text = data.text
        const natural = Math.ceil(tip.contentItem.implicitWidth + 8)
        compare(tip.implicitWidth, Math.min(248, natural))
        if (data.tag === "capped") {
            verify(metrics.advanceWidth > 240)
            compare(tip.implicitWidth, 248)
            verify(tip.contentItem.lineCount > 1)
        } else {
            fuzzyCompare(tip.contentItem.implicitWidth, metrics.advanceWidth, 1)
        }
        compare(tip.implicitHeight, Math.ceil(tip.contentItem.implicitHeight + 8))
        // A pop-up is placed once it opens.
        tip.open()
        tryVerify(() => tip.opened)
        compare(tip.y, -tip.implicitHeight - 12)
        compare(tip.height, tip.implicitHeight)
    }

    function test_placement_data() {
        return [
            // x = 20 − 7; the arrow 7 from the tool tip's left edge.
            { tag: "wide", width: 100, x: 13, arrow: -43 },
            // Narrower than 14: centred, the arrow at its centre.
            { tag: "narrow", width: 10, x: 15, arrow: 0 },
        ]
    }

    function test_placement(data) {
        const anchor = createTemporaryObject(anchorComponent, testCase)
        const tip = anchor.tip
        tip.width = data.width
        tip.open()
        tryVerify(() => tip.opened)
        compare(tip.x, data.x)
        const arrow = tip.background.children[0]
        compare(arrow.anchors.horizontalCenterOffset, data.arrow)
    }

    // The arrow points at the parent: on the bottom edge at y <= 0, on the
    // top edge below it.
    function test_bounds_data() {
        return [
            // Room to its right: it runs right as without bounds.
            { tag: "left in the panel", markX: 10, bounded: true, boxX: 110 },
            // It ends at the panel's right edge instead of beyond it.
            { tag: "right in the panel", markX: 180, bounded: true, boxX: 400 - 248 },
            { tag: "right, no bounds", markX: 180, bounded: false, boxX: 100 + 180 },
            // Moved after it was made: placed where the mark is when shown.
            { tag: "moved right", markX: 10, moveTo: 250, bounded: true, boxX: 400 - 248 },
        ]
    }

    // Within its bounds the box keeps to them across, the arrow still at the
    // mark's centre.
    function test_bounds(data) {
        const panel = createTemporaryObject(panelComponent, testCase)
        panel.mark.x = data.markX
        if (data.bounded)
            panel.tip.bounds = panel
        if (data.moveTo !== undefined)
            panel.mark.x = data.moveTo
        panel.tip.open()
        tryVerify(() => panel.tip.opened)
        compare(panel.tip.width, 248)
        const place = placeOf(panel.tip)
        fuzzyCompare(place.x, data.boxX, 0.5)
        if (data.bounded)
            verify(place.x >= 100 && place.x + place.width <= 400, JSON.stringify(place))
        const mark = panel.mark.mapToItem(testCase, panel.mark.width / 2, 0)
        fuzzyCompare(place.arrowX, mark.x, 0.5)
    }

    function test_arrowEdge_data() {
        return [
            { tag: "above", y: -30, edge: 1 },
            { tag: "at zero", y: 0, edge: 1 },
            { tag: "below", y: 1, edge: -1 },
        ]
    }

    function test_arrowEdge(data) {
        const anchor = createTemporaryObject(anchorComponent, testCase)
        const tip = anchor.tip
        tip.text = "Hint"
        tip.y = data.y
        tip.open()
        tryVerify(() => tip.opened)
        const arrow = tip.background.children[0]
        compare(arrow.anchors.verticalCenterOffset, data.edge * tip.height / 2)
    }

    // Without a parent item: at 0, z 0, no binding error.
    function test_noParent() {
        bench.clearMessages()
        const tip = createTemporaryObject(bareTip, null, { text: "Alone" })
        compare(tip.x, 0)
        compare(tip.z, 0)
        compare(tip.background.children[0].anchors.horizontalCenterOffset, 0)
        compare(bench.countMessages("TypeError|ReferenceError|Unable to assign"), 0)
    }

    // Inside a pop-up the tool tip takes the z of the pop-up's item in the
    // overlay and follows it.
    function test_stacking() {
        const popup = createTemporaryObject(popupComponent, testCase)
        popup.open()
        tryVerify(() => popup.opened)
        const tip = toolTipOf(popup.inner)
        compare(tip.z, 2)
        popup.z = 3
        compare(tip.z, 3)
        const anchor = createTemporaryObject(anchorComponent, testCase)
        compare(anchor.tip.z, 0)
    }

    // The parent's attached tool tip gets the delay.
    function test_delayOnParent() {
        const anchor = createTemporaryObject(anchorComponent, testCase)
        compare(anchor.ToolTip.delay, 500)
        const other = createTemporaryObject(anchorComponent, testCase, { x: 300 })
        const tip = createTemporaryObject(bareTip, testCase, { delay: 200 })
        tip.parent = other
        compare(other.ToolTip.delay, 200)
    }

    // The tool tip as drawn: its box in the window and the arrow's centre.
    function placeOf(tip) {
        const box = tip.background.mapToItem(testCase, 0, 0)
        const arrow = tip.background.children[0]
        const arrowCentre = arrow.mapToItem(testCase, arrow.width / 2, arrow.height / 2)
        return { x: box.x, y: box.y, width: tip.width, height: tip.height,
                 arrowX: arrowCentre.x, arrowY: arrowCentre.y }
    }

    function drawFrame() {
        testCase.Window.window.update()
        verify(waitForRendering(testCase), "a frame is drawn")
    }

    // Frames drawn until one leaves the tool tip where the one before put it,
    // with no polish of it pending; -1 when `limit` frames do not.
    function framesToSettle(tip, limit) {
        const popupItem = tip.background.parent
        let last = JSON.stringify(placeOf(tip))
        for (let frame = 1; frame <= limit; ++frame) {
            drawFrame()
            const now = JSON.stringify(placeOf(tip))
            if (now === last && !isPolishScheduled(popupItem))
                return frame
            last = now
        }
        return -1
    }

    function test_settles_data() {
        return [
            { tag: "room above", x: 200, y: 200, width: 40 },
            // Shown below its parent, the arrow on its top edge.
            { tag: "at the top edge", x: 200, y: 0, width: 40, below: true },
            // Its usual x lies outside the window.
            { tag: "at the left edge", x: 0, y: 200, width: 6 },
            { tag: "at the right edge", x: 634, y: 200, width: 6 },
        ]
    }

    // Wherever it opens, the tool tip comes to rest at once, beside its
    // parent without covering it, the arrow at the parent's centre and
    // pointing at it.
    function test_settles(data) {
        const anchor = createTemporaryObject(anchorComponent, testCase, { x: data.x, y: data.y, width: data.width })
        const tip = anchor.tip
        tip.text = "Rename the profile"
        bench.clearMessages()
        tip.open()
        tryVerify(() => tip.opened)
        verify(framesToSettle(tip, 10) > 0, "the tool tip comes to rest")
        compare(bench.countMessages("polish\\(\\) loop"), 0)
        const place = placeOf(tip)
        const parentBox = anchor.mapToItem(testCase, 0, 0)
        verify(place.x >= 0 && place.x + place.width <= testCase.width, `within the window: ${JSON.stringify(place)}`)
        if (data.below)
            verify(place.y >= parentBox.y + anchor.height, `below the parent: ${JSON.stringify(place)}`)
        else
            verify(place.y + place.height <= parentBox.y, `above the parent: ${JSON.stringify(place)}`)
        fuzzyCompare(place.arrowX, parentBox.x + anchor.width / 2, 0.5)
        fuzzyCompare(place.arrowY, data.below ? place.y : place.y + place.height, 0.5)
    }

    function test_parentWithoutPlace_data() {
        return [
            { tag: "in the window" },
            // Out of a window Qt places it against no bounds, at the
            // infinite place itself: a polish loop without end.
            { tag: "out of the window", leaves: true },
        ]
    }

    // A parent laid out at an infinite place (fitted to a picture of no
    // size) shows no tool tip, and no frame after polishes it.
    function test_parentWithoutPlace(data) {
        const anchor = createTemporaryObject(anchorComponent, testCase)
        const tip = anchor.tip
        tip.text = "Rename the profile"
        tip.open()
        tryVerify(() => tip.opened)
        bench.clearMessages()
        anchor.x = anchor.y = anchor.width = anchor.height = Infinity
        if (data.leaves)
            anchor.parent = null
        verify(!tip.visible, "closed")
        for (let frame = 0; frame < 3; ++frame)
            drawFrame()
        compare(bench.countMessages("polish\\(\\) loop"), 0)
    }

    // White box with dark text above the parent; the arrow's tip shows
    // below the box, above the parent's centre.
    function test_pixels() {
        const anchor = createTemporaryObject(anchorComponent, testCase)
        anchor.tip.text = "Hint"
        anchor.tip.visible = true
        tryVerify(() => anchor.tip.opened)
        const box = anchor.tip.background.mapToItem(testCase, 1, 1)
        const arrowTip = anchor.mapToItem(testCase, 20, -11)
        const gap = anchor.mapToItem(testCase, 20, -6)
        comparePixels(testCase, "tooltip", [
            { at: [box.x, box.y], color: Palettes.neutral00, what: "box" },
            { at: [arrowTip.x, arrowTip.y], color: Palettes.neutral00, what: "arrow" },
            { at: [gap.x, gap.y], color: testCase.ground, what: "gap above the parent" }])
        compare(anchor.tip.contentItem.color, Palettes.neutral900)
    }
}
