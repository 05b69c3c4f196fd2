import QtQuick
import QtTest
import Nv.Assignments
import "../../DeviceLayout/qml"

// The outlines of the shipped keyboard's keys at a fractional scale and
// place, some selected, one hovered, held to data/assignments-outlines.png,
// taken of them as they were drawn with a layer per outline: the same away
// from the outlines, which may move by less than a pixel, their light
// within 4 % of the reference's.
PicturesCase {
    id: testCase

    name: "Outlines"

    Component {
        id: groundComponent

        Rectangle {
            property alias view: view

            x: 0.6
            y: 0.35
            width: 600
            height: 240
            color: "black"

            AssignmentView {
                id: view

                anchors.fill: parent
            }
        }
    }

    function test_drawnAsBefore() {
        const controller = bench.emulatedController("Kestrel")
        verify(controller)
        bench.setSelection(controller, ["Key_W", "Key_A", "Key_S", "Key_D", "Key_Space", "Key_Escape",
                                        "Key_Numpad5", "Key_PlayPause"].map(name => bench.keyId(name)))
        const ground = createTemporaryObject(groundComponent, testCase)
        ground.view.controller = controller
        const rows = findAll(ground.view, child => child.hasOwnProperty("isSelected") && child.hasOwnProperty("svgHelper"))
        verify(rows.length > 50)
        const hovered = rows.find(row => !row.isSelected && !row.isLed)
        mouseMove(hovered, hovered.width / 2, hovered.height / 2)
        tryVerify(() => hovered.children[0].hovered)
        const reference = String(Qt.resolvedUrl("../data/assignments-outlines.png")).replace(/^file:\/\//, "")
        const result = bench.grabber.differenceFrom(ground, reference, grabName("assignments-outlines"), 2)
        verify(result.sameSize, "drawn at the reference's size")
        verify(result.maxDifference <= 1, `${result.differing} pixels differ, by up to ${result.maxDifference}`)
        verify(Math.abs(result.lightChange) < 0.04, `the light changed by ${result.lightChange}`)
        expectNoWarnings("outlines")
    }
}
