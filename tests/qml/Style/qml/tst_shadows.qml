import QtQuick
import QtQuick.Controls
import Nv.Style 1.0

// The open combo pop-up and menu cast a soft shadow below their panel: 6
// pixels under it the ground is darker, 30 pixels under it untouched; at
// the side the shadow is fainter (it is cast downwards) and gone 22 pixels
// out. Drawn alike with the software scene graph, which then loads no
// graphics driver, and by no layer.
StyleCase {
    id: testCase

    name: "Shadows"
    ground: Palettes.neutral300

    Component {
        id: comboComponent

        ComboBox {
            x: 20
            y: 40
            model: ["One", "Two", "Three"]
            currentIndex: 0
        }
    }

    Component {
        id: rowComponent

        Rectangle {
            property alias menu: menu

            x: 20
            y: 40
            width: 200
            height: 28
            color: Palettes.neutral700

            Menu {
                id: menu

                MenuItem { text: "Rename" }
                MenuItem { text: "Duplicate" }
            }
        }
    }

    function luminance(c) {
        return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b
    }

    function compareShadow(panel, name) {
        verify(!panel.layer.enabled, `${name}: no layer`)
        const below = panel.mapToItem(testCase, panel.width / 2, panel.height)
        const side = panel.mapToItem(testCase, panel.width, panel.height / 2)
        const far = Qt.point(testCase.width - 2, testCase.height - 2)
        waitForRendering(panel)
        const colors = bench.grabber.colorsAtSaved(testCase, [Qt.point(below.x, below.y + 6),
                                                              Qt.point(below.x, below.y + 30), far,
                                                              Qt.point(side.x + 6, side.y),
                                                              Qt.point(side.x + 22, side.y)],
                                                   grabName(name))
        verify(luminance(colors[0]) < luminance(colors[2]) - 0.02, `6 below: ${colors[0]}, ground: ${colors[2]}`)
        verify(sameColor(colors[1], colors[2], 1), `30 below: ${colors[1]}, ground: ${colors[2]}`)
        verify(luminance(colors[3]) < luminance(colors[2]) - 0.005, `6 beside: ${colors[3]}, ground: ${colors[2]}`)
        verify(luminance(colors[3]) > luminance(colors[0]), `6 beside: ${colors[3]}, 6 below: ${colors[0]}`)
        verify(sameColor(colors[4], colors[2], 1), `22 beside: ${colors[4]}, ground: ${colors[2]}`)
        if (GraphicsInfo.api === GraphicsInfo.Software)
            compare(bench.driverLibraries(), [], `${name}: no graphics driver loaded`)
    }

    function test_comboPopup() {
        const combo = createTemporaryObject(comboComponent, testCase)
        combo.popup.open()
        tryVerify(() => combo.popup.opened)
        compareShadow(combo.popup.background, "shadow-combo")
    }

    function test_menu() {
        const row = createTemporaryObject(rowComponent, testCase)
        row.menu.openMenu()
        tryVerify(() => row.menu.opened)
        compareShadow(row.menu.background, "shadow-menu")
    }
}
