import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// InfoIcon: the mark's colour by kind and hover read from its pixels, its
// implicit size, its tool tip, and left clicks swallowed while other
// buttons pass.
ComponentsCase {
    id: testCase

    name: "InfoIcon"

    Component {
        id: iconComponent

        InfoIcon {
            x: 40
            y: 40
            tooltipText: "Explains"
        }
    }

    function init() {
        park()
    }

    // A point fully inside the drawing of each kind: the stem of the
    // information mark (drawn at 28 so that its strokes cover whole pixels),
    // the triangle beside its exclamation mark.
    function test_colours_data() {
        return [
            { tag: "info", type: InfoIcon.IconType.Info, size: 28, at: [13, 16], color: Palettes.neutral300 },
            { tag: "warning", type: InfoIcon.IconType.Warning, size: 16, at: [5, 11], color: Palettes.warning },
            { tag: "error", type: InfoIcon.IconType.Error, size: 16, at: [5, 11], color: Palettes.error },
            { tag: "info, hovered", type: InfoIcon.IconType.Info, size: 28, at: [13, 16], hover: true,
              color: Palettes.accent500 },
            { tag: "error, hovered", type: InfoIcon.IconType.Error, size: 16, at: [5, 11], hover: true,
              color: Palettes.accent500 },
        ]
    }

    function test_colours(data) {
        const icon = createTemporaryObject(iconComponent, testCase, { iconType: data.type,
                                                                      sourceSize: Qt.size(data.size, data.size) })
        if (data.hover)
            mouseMove(icon, data.at[0], data.at[1])
        comparePixels(icon, `infoicon-${data.tag}`, [{ at: data.at, color: data.color, what: "mark" }], 3)
    }

    function test_implicitSize() {
        const plain = createTemporaryObject(iconComponent, testCase)
        compare(plain.implicitWidth, 14)
        compare(plain.implicitHeight, 14)
        compare(plain.iconType, InfoIcon.IconType.Info)
        const alert = createTemporaryObject(iconComponent, testCase, { sourceSize: Qt.size(16, 16) })
        compare(alert.implicitWidth, 16)
        compare(alert.implicitHeight, 16)
    }

    function test_toolTipOnHover() {
        const icon = createTemporaryObject(iconComponent, testCase)
        const tip = toolTipOf(icon.children[0])
        verify(tip)
        verify(!tip.visible)
        mouseMove(icon, 7, 7)
        tryVerify(() => tip.opened)
        compare(tip.text, "Explains")
        park()
        tryVerify(() => !tip.visible)
    }

    Component {
        id: underneathComponent

        MouseArea {
            x: 20
            y: 20
            width: 60
            height: 60
            acceptedButtons: Qt.AllButtons

            property var pressedButtons: []

            onPressed: (mouse) => pressedButtons.push(mouse.button)

            InfoIcon {
                x: 20
                y: 20
            }
        }
    }

    function test_swallowsLeftClicksOnly() {
        const underneath = createTemporaryObject(underneathComponent, testCase)
        const icon = underneath.children[0]
        for (const button of [Qt.LeftButton, Qt.RightButton, Qt.MiddleButton])
            mouseClick(icon, 7, 7, button)
        compare(underneath.pressedButtons, [Qt.RightButton, Qt.MiddleButton])
    }

    function test_unhandledType() {
        bench.clearMessages()
        const icon = createTemporaryObject(iconComponent, testCase, { iconType: 7 })
        verify(icon)
        compare(bench.countMessages("^Unhandled icon type\\."), 2)
    }
}
