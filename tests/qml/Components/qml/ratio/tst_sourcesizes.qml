import QtQuick
import QtTest
import Nv.Components 1.0

// Run once per screen pixel ratio (QT_SCALE_FACTOR): the rows of each table
// for the ratio of this run. A tile's preview is decoded at 36 × 36 device
// pixels, truncated; a cropped image at the size whose crop covers the item.
TestCase {
    id: testCase

    name: "SourceSizes"
    width: 200
    height: 200
    visible: true
    when: windowShown

    readonly property real ratio: Screen.devicePixelRatio

    Component {
        id: tileComponent

        AssetsGridDelegate {
            index: 0
            model: null
            assetUrl: ""
            previewUrl: ""
            isRemovable: false
            isSelected: false
        }
    }

    Component {
        id: croppedComponent

        CroppedImage {
            width: 36
            height: 36
            imageSource: ""
            imageCropRect: Qt.rect(0, 0, 1, 1)
        }
    }

    readonly property var tileSizes: [
        { ratio: 1, size: 36 },
        { ratio: 1.25, size: 45 },
        { ratio: 1.3, size: 46 },
        { ratio: 1.5, size: 54 },
        { ratio: 2, size: 72 },
    ]

    readonly property var croppedSizes: [
        { ratio: 1, crop: Qt.rect(0, 0, 1, 1), size: [36, 36] },
        { ratio: 1.5, crop: Qt.rect(0.25, 0.25, 0.5, 0.5), size: [108, 108] },
        { ratio: 1.25, crop: Qt.rect(0.1, 0.2, 0.6, 0.45), size: [75, 100] },
        { ratio: 2, crop: Qt.rect(0, 0, 0.7, 0.7), size: [103, 103] },
    ]

    function rowsForRatio(table) {
        return table.filter(row => Math.abs(row.ratio - ratio) < 1e-9)
    }

    function test_ratioIsATableRow() {
        verify(rowsForRatio(tileSizes).length === 1, `no row for the pixel ratio ${ratio}`)
    }

    function test_tileSourceSize() {
        const tile = createTemporaryObject(tileComponent, testCase)
        const expected = rowsForRatio(tileSizes)[0].size
        const image = tile.children[0]
        compare(image.sourceSize.width, expected)
        compare(image.sourceSize.height, expected)
    }

    function test_croppedSourceSize() {
        for (const row of rowsForRatio(croppedSizes)) {
            const cropped = createTemporaryObject(croppedComponent, testCase, { imageCropRect: row.crop })
            const image = cropped.children[0]
            compare([image.sourceSize.width, image.sourceSize.height], row.size)
        }
    }
}
