import QtQuick
import QtTest
import Nv.Style 1.0

// The icon sheet on the GL bench, saved as style-icons.png in the build
// folder: every icon, in its own colours and recoloured, draws something.
TestCase {
    id: testCase

    name: "IconSheet"
    width: 1240
    height: 1000
    visible: true
    when: windowShown

    Loader {
        id: loader

        Component.onCompleted: setSource(Qt.resolvedUrl("../IconSheet.qml"), { folders: bench.iconFolders })
    }

    // An icon whose file draws nothing beside one that draws, on the ground.
    Component {
        id: pairComponent

        Rectangle {
            property alias blank: blank
            property alias drawn: drawn

            width: 80
            height: 40
            color: Palettes.neutral800

            SvgIconImage {
                id: blank

                objectName: "blank"
                x: 8
                y: 8
                source: Qt.resolvedUrl("../data/blank.svg")
                color: Palettes.accent500
                sourceSize: Qt.size(24, 24)
            }
            SvgIconImage {
                id: drawn

                objectName: "drawn"
                x: 48
                y: 8
                source: Assets.icon("other", "plus.svg")
                color: Palettes.accent500
                sourceSize: Qt.size(24, 24)
            }
        }
    }

    function test_everyIconDraws() {
        compare(loader.status, Loader.Ready)
        const sheet = loader.item
        compare(sheet.icons.length, 2 * 194)
        waitForRendering(sheet)
        verify(bench.grabber.save(sheet, bench.iconSheetPath))
        verify(sheet.height <= testCase.height, `the sheet is ${sheet.height} high`)
        const blank = bench.blankItems(sheet, sheet.icons, Palettes.neutral800)
        verify(blank.length === 0, `draw nothing: ${blank.join(", ")}`)
    }

    // The look finds an icon that draws nothing.
    function test_blankIconIsFound() {
        const pair = createTemporaryObject(pairComponent, testCase, { z: 1 })
        verify(pair)
        waitForRendering(pair)
        compare(bench.blankItems(pair, [pair.blank, pair.drawn], Palettes.neutral800), ["blank"])
    }
}
