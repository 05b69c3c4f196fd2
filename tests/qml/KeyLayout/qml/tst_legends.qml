import QtQuick
import QtTest
import Nv.KeyLayout 1.0
import Nv.Style 1.0

// The key-binding screen of the Kestrel, with its numpad, on each of its
// layouts: a key of each kind shows its legend through its bare tile, and
// the ISO Enter is one key of its own shape in picture and outline.
LayoutCase {
    id: testCase

    name: "Legends"

    Component {
        id: keyboardComponent

        KeyLayoutScreen {
            width: 812
            height: 760
            model: bench.keyLayoutModel
            selectedKey: undefined
        }
    }

    // Key identifiers.
    readonly property var keys: ({ a: 51, three: 29, two: 28, semicolon: 60, leftCtrl: 74, space: 77, enter: 92,
                                   numpadPlus: 118 })

    function cleanupTestCase() {
        // The emulated Kestrel's own layout again.
        bench.setKestrelLayouts("ISO", "DE")
    }

    function tileOf(screen, keyId) {
        return all(screen, item => item.hasOwnProperty("svgHelper") && item.hasOwnProperty("imageCropRect"))
            .find(tile => tile.keyId === keyId) || null
    }

    function screenOn(physical, visual) {
        bench.show("kestrel")
        bench.keyLayoutModel.layoutView = 0
        bench.setKestrelLayouts(physical, visual)
        const screen = createTemporaryObject(keyboardComponent, testCase)
        tryVerify(() => tileOf(screen, keys.numpadPlus) !== null && tileOf(screen, keys.space) !== null, 5000,
                  "the keyboard's and the numpad's tiles")
        waitForItemPolished(screen)
        return screen
    }

    function tileRect(screen, tile) {
        const at = tile.mapToItem(screen, 0, 0)
        return Qt.rect(at.x, at.y, tile.width, tile.height)
    }

    function test_keysShowTheirLegends_data() {
        return [
            { tag: "US", physical: "ANSI", visual: "US", letter: keys.a },
            { tag: "UK", physical: "ISO", visual: "UK", letter: keys.three },
            { tag: "DE", physical: "ISO", visual: "DE", letter: keys.semicolon },
            { tag: "FR", physical: "ISO", visual: "FR", letter: keys.two },
            { tag: "NO", physical: "ISO", visual: "NO", letter: keys.semicolon },
        ]
    }

    // Ink where the bare tile lets the picture through: a letter of the
    // layout, a modifier, the space bar, Enter and the numpad's plus.
    function test_keysShowTheirLegends(data) {
        const screen = screenOn(data.physical, data.visual)
        for (const [what, keyId] of [["letter", data.letter], ["modifier", keys.leftCtrl], ["space", keys.space],
                                     ["Enter", keys.enter], ["numpad operator", keys.numpadPlus]]) {
            const tile = tileOf(screen, keyId)
            verify(tile, what)
            compare(tile.keyContentType, KeyLayoutModel.None, what + " has its default binding")
            const rect = tileRect(screen, tile)
            tryVerify(() => {
                bench.grab(screen)
                return bench.inkIn(rect) >= 5
            }, 5000, `${data.tag} ${what}: a legend in ${rect}`)
        }
        bench.grabber.save(screen, bench.galleryDir + "/legends-" + data.tag + ".png")
    }

    // Selected, the ISO Enter's border runs round its six corners and no
    // seam crosses it where its two rows meet; its cap fills both rows.
    function test_isoEnterIsOneShape() {
        const screen = screenOn("ISO", "DE")
        const tile = tileOf(screen, keys.enter)
        verify(tile)
        const corners = bench.polygonOf(keys.enter)
        compare(corners.length, 6, "an L of six corners")
        const box = tile.svgHelper.boundingRect
        const scale = tile.width / box.width
        const at = p => {
            const local = tile.mapToItem(screen, (p.x - box.x) * scale, (p.y - box.y) * scale)
            return Qt.point(local.x, local.y)
        }
        const mid = (p, q) => Qt.point((p.x + q.x) / 2, (p.y + q.y) / 2)

        // Where the upper row's edge steps in, and the middle of the lower row.
        const step = corners[4].y
        const seam = Qt.point((corners[3].x + corners[2].x) / 2, step)
        const overhang = Qt.point((corners[0].x + corners[4].x) / 2, (corners[0].y + step) / 2)
        // The gap between the lower row's part and the key left of it.
        const gap = Qt.point(corners[4].x - 2, (step + corners[3].y) / 2)
        const cap = Qt.color("#3a3f47")
        const body = Qt.color("#23262b")
        tryVerify(() => {
            bench.grab(screen)
            return bench.colorNear(at(seam), cap, 1, 12) && bench.colorNear(at(overhang), cap, 1, 12)
                && bench.colorNear(at(gap), body, 0, 16)
        }, 5000, "the picture's cap fills the outline's two rows, without a seam")

        screen.selectedKey = keys.enter
        tryVerify(() => {
            bench.grab(screen)
            for (let i = 0; i < 6; ++i) {
                if (!bench.colorNear(at(mid(corners[i], corners[(i + 1) % 6])), Palettes.accent500, 1, 40))
                    return false
            }
            return true
        }, 5000, "the border along each of the six edges")
        verify(!bench.colorNear(at(seam), Palettes.accent500, 2, 30), "no border across the key")
        bench.grabber.save(screen, bench.galleryDir + "/legends-iso-enter.png")
    }
}
