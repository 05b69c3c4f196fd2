import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// Run with the software scene graph: the search drop-down casts its shadow
// below it and the crop editor dims outside the crop, and neither loads a
// graphics driver nor warns.
TestCase {
    id: testCase

    name: "PopupsSoftware"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Rectangle {
        anchors.fill: parent
        color: Palettes.neutral300
    }

    Component {
        id: comboComponent

        SearchComboBox {
            x: 20
            y: 20
            width: 216
            model: [{ name: "Alpha" }, { name: "Beta" }]
            textRole: "name"
            filterRoleNames: ["name"]
        }
    }

    Component {
        id: editorComponent

        ImageCropEditor {
            imageUrl: bench.quadrantsPicture("software-quadrants", 200, 200, "white", "white", "white", "white")
            cropRect: Qt.rect(0.25, 0.25, 0.5, 0.5)
            imageSize: Qt.size(324, 324)
        }
    }

    function init() {
        bench.clearMessages()
    }

    function cleanup() {
        compare(bench.driverLibraries(), [], "no graphics driver loaded")
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }

    function colorsAt(name, points) {
        return bench.grabber.colorsAtSaved(testCase, points, bench.grabsDir + "/" + name + ".png")
    }

    function test_searchDropDownShadow() {
        compare(GraphicsInfo.api, GraphicsInfo.Software)
        const combo = createTemporaryObject(comboComponent, testCase)
        mouseClick(combo)
        const drop = findChild(combo, "innerComboBox").popup
        tryCompare(drop, "opened", true)
        waitForRendering(testCase)
        const panel = drop.background
        const below = panel.mapToItem(testCase, panel.width / 2, panel.height)
        const [shadowed, ground] = colorsAt("search-dropdown-software",
                                            [Qt.point(below.x, below.y + 6), Qt.point(390, 390)])
        verify(shadowed.r < ground.r - 0.02, `6 below: ${shadowed}, ground: ${ground}`)
    }

    function test_cropDimming() {
        const editor = createTemporaryObject(editorComponent, testCase)
        tryCompare(findChild(editor, "picture"), "status", Image.Ready)
        waitForRendering(testCase)
        const inside = editor.mapToItem(testCase, 162, 162)
        const outside = editor.mapToItem(testCase, 20, 20)
        const [lit, dimmed] = colorsAt("crop-dimming-software", [inside, outside])
        fuzzyCompare(lit.r, 1, 0.02)
        verify(dimmed.r < 0.6 && dimmed.r > 0.4, `outside: ${dimmed}`)
    }
}
