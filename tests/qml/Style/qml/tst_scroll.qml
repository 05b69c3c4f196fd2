import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// ScrollBar and ScrollView: the handle's colour by state, the bars outside
// the view and shown only while the content does not fit.
StyleCase {
    id: testCase

    name: "Scroll"

    Component {
        id: viewComponent

        Item {
            property alias view: view
            property alias content: content

            x: 20
            y: 40
            width: 300
            height: 400

            ScrollView {
                id: view

                width: 200
                height: 300
                clip: true

                Item {
                    id: content

                    implicitWidth: 200
                    implicitHeight: 500
                }
            }
        }
    }

    Component {
        id: barComponent

        ScrollBar {}
    }

    function init() {
        park()
    }

    function test_handleStates_data() {
        return [
            { tag: "normal", color: Palettes.neutral500 },
            { tag: "hovered", hover: true, color: Palettes.neutral300 },
            { tag: "pressed", press: true, color: Palettes.neutral300 },
            { tag: "pressed, pointer left", press: true, leave: true, color: Palettes.neutral300 },
        ]
    }

    // The vertical bar lies at x 200 to 204 of the holder, its handle at the
    // top while the content is at its start (300 / 500 of 300 = 180 long).
    function test_handleStates(data) {
        const holder = createTemporaryObject(viewComponent, testCase)
        const bar = holder.view.ScrollBar.vertical
        if (data.hover || data.press)
            mouseMove(bar, 2, 20)
        if (data.press)
            mousePress(bar, 2, 20)
        if (data.leave)
            mouseMove(bar, 60, 20)
        comparePixels(holder, `scrollbar-${data.tag}`,
                      [{ at: [201, 20], color: data.color, what: "handle" },
                       { at: [203, 170], color: data.color, what: "handle end" },
                       { at: [201, 250], color: testCase.ground, what: "no track" }])
        if (data.press)
            mouseRelease(bar, data.leave ? 60 : 2, 20)
        if (data.leave)
            comparePixels(holder, "scrollbar-released-outside",
                          [{ at: [201, 20], color: Palettes.neutral500, what: "handle" }])
    }

    function test_policy_data() {
        return [
            { tag: "always off", policy: ScrollBar.AlwaysOff, visible: false },
            { tag: "always on", policy: ScrollBar.AlwaysOn, visible: true },
            { tag: "as needed", policy: ScrollBar.AsNeeded, visible: true },
        ]
    }

    function test_policy(data) {
        const bar = createTemporaryObject(barComponent, testCase, { policy: data.policy })
        compare(bar.visible, data.visible)
        compare(bar.implicitWidth, 4)
        compare(bar.implicitHeight, 1)
        const horizontal = createTemporaryObject(barComponent, testCase, { orientation: Qt.Horizontal })
        compare(horizontal.implicitWidth, 1)
        compare(horizontal.implicitHeight, 4)
    }

    function test_viewBars_data() {
        return [
            { tag: "taller content", width: 200, height: 500, vertical: true, horizontal: false },
            { tag: "content exactly as high", width: 200, height: 300, vertical: false, horizontal: false },
            { tag: "one pixel higher", width: 200, height: 301, vertical: true, horizontal: false },
            { tag: "content exactly as wide", width: 200, height: 100, vertical: false, horizontal: false },
            { tag: "one pixel wider", width: 201, height: 100, vertical: false, horizontal: true },
        ]
    }

    function test_viewBars(data) {
        const holder = createTemporaryObject(viewComponent, testCase)
        holder.content.implicitWidth = data.width
        holder.content.implicitHeight = data.height
        const vertical = holder.view.ScrollBar.vertical
        const horizontal = holder.view.ScrollBar.horizontal
        compare(vertical.visible, data.vertical)
        compare(horizontal.visible, data.horizontal)
        // Outside the view, children of its parent, 4 thick.
        compare(vertical.parent, holder)
        compare(Qt.rect(vertical.x, vertical.y, vertical.width, vertical.height), Qt.rect(200, 0, 4, 300))
        compare(Qt.rect(horizontal.x, horizontal.y, horizontal.width, horizontal.height), Qt.rect(0, 300, 200, 4))
        if (data.tag === "taller content") {
            compare(vertical.contentItem.height, 180)
            compare(vertical.contentItem.y, 0)
        }
        if (data.horizontal) {
            const inner = horizontal.contentItem.children[0]
            compare(inner.height, 4)
            compare(inner.y, 0)
        }
    }

    // Given another parent, the view takes its bars along; moved, they follow.
    function test_reparented() {
        const holder = createTemporaryObject(viewComponent, testCase)
        const other = createTemporaryObject(viewComponent, testCase, { x: 330 })
        const bar = holder.view.ScrollBar.vertical
        holder.view.parent = other
        compare(bar.parent, other)
        holder.view.x = 50
        compare(bar.x, 250)
        compare(bar.visible, true)
    }
}
