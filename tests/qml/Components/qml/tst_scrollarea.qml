import QtQuick
import QtTest
import Nv.Components 1.0

// The scroll area of 200 × 100: 20 px wheel steps within the content, the
// bar only while something can scroll, and the scroll kept in range when
// the content shrinks; pages and ends by the keys a control inside leaves,
// a drag where the area is draggable, and nothing cut while all fits.
ComponentsCase {
    id: testCase

    name: "ScrollArea"

    Component {
        id: areaComponent

        ScrollArea {
            id: area

            property real contentSize: 100

            x: 40
            y: 40
            width: 200
            height: 100
            contentComponent: Rectangle {
                implicitHeight: area.contentSize
                color: "steelblue"

                // A control that takes the keys, and one reaching out left.
                Item {
                    objectName: "focusable"
                    width: 10
                    height: 10
                }

                MouseArea {
                    objectName: "reachingOut"
                    x: -10
                    width: 20
                    height: 20
                }
            }
        }
    }

    function flickable(area) {
        return findByName(area, "flickableArea")
    }

    function scrollBar(area) {
        return findByName(area, "scrollBar")
    }

    function wheel(area, dx, dy) {
        mouseWheel(area, 100, 50, dx, dy)
    }

    function test_wheel_data() {
        return [
            { tag: "exactly as tall", content: 100, steps: [[0, -120]], y: [0], bar: false },
            { tag: "1 px taller", content: 101, steps: [[0, -120], [0, -120]], y: [1, 1], bar: true },
            { tag: "up at the top", content: 300, steps: [[0, 120]], y: [0], bar: true },
            { tag: "small deltas", content: 300, steps: [[0, -3], [0, -3], [0, 3]], y: [20, 40, 20], bar: true },
            { tag: "to the bottom", content: 150, steps: [[0, -120], [0, -120], [0, -120]], y: [20, 40, 50], bar: true },
        ]
    }

    function test_wheel(data) {
        const area = createTemporaryObject(areaComponent, testCase, { contentSize: data.content })
        compare(scrollBar(area).visible, data.bar)
        compare(area.contentLoader.item.width, 200)
        for (let i = 0; i < data.steps.length; ++i) {
            wheel(area, data.steps[i][0], data.steps[i][1])
            compare(flickable(area).contentY, data.y[i], `step ${i}`)
        }
    }

    function test_shrinkAndGrow() {
        const area = createTemporaryObject(areaComponent, testCase, { contentSize: 300 })
        for (let i = 0; i < 10; ++i)
            wheel(area, 0, -120)
        compare(flickable(area).contentY, 200)
        area.contentSize = 150
        compare(flickable(area).contentY, 50, "clamped into the shorter content")
        area.contentSize = 80
        compare(flickable(area).contentY, 0)
        compare(scrollBar(area).visible, false)
        wheel(area, 0, -120)
        compare(flickable(area).contentY, 0)
        area.contentSize = 180
        compare(scrollBar(area).visible, true)
        wheel(area, 0, -120)
        compare(flickable(area).contentY, 20)
    }

    // The bar stands right of the area, 2 … 6 px beside it.
    function test_barBesideTheContent() {
        const area = createTemporaryObject(areaComponent, testCase, { contentSize: 300 })
        const bar = scrollBar(area)
        const left = bar.mapToItem(area, 0, 0).x
        compare(left, 202)
        compare(bar.width, 4)
    }

    function test_keys_data() {
        return [
            { tag: "fits", content: 100, keys: [Qt.Key_PageDown, Qt.Key_End], y: [0, 0] },
            { tag: "pages and ends", content: 300,
              keys: [Qt.Key_PageDown, Qt.Key_PageDown, Qt.Key_End, Qt.Key_PageUp, Qt.Key_Home], y: [60, 120, 200, 140, 0] },
            { tag: "a page past the end", content: 150, keys: [Qt.Key_PageDown, Qt.Key_PageDown], y: [50, 50] },
        ]
    }

    function test_keys(data) {
        const area = createTemporaryObject(areaComponent, testCase, { contentSize: data.content })
        findByName(area, "focusable").forceActiveFocus()
        for (let i = 0; i < data.keys.length; ++i) {
            keyClick(data.keys[i])
            compare(flickable(area).contentY, data.y[i], `key ${i}`)
        }
    }

    function test_drag_data() {
        return [
            { tag: "not draggable", draggable: false, content: 300, moved: false },
            { tag: "draggable", draggable: true, content: 300, moved: true },
            { tag: "draggable, fits", draggable: true, content: 100, moved: false },
        ]
    }

    function test_drag(data) {
        const area = createTemporaryObject(areaComponent, testCase, { contentSize: data.content, draggable: data.draggable })
        mouseDrag(area, 150, 90, 0, -70)
        compare(flickable(area).contentY > 0, data.moved)
        verify(flickable(area).contentY <= Math.max(0, data.content - 100))
    }

    // Content that fits keeps what reaches beyond the area, a crop handle's
    // hit area beside its picture.
    function test_fittingContentNotCut() {
        const area = createTemporaryObject(areaComponent, testCase, { contentSize: 100 })
        const reaching = findByName(area, "reachingOut")
        const spy = createTemporaryObject(spyComponent, testCase, { target: reaching, signalName: "clicked" })
        mouseClick(testCase, area.x - 8, area.y + 10)
        compare(spy.count, 1)
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }
}
