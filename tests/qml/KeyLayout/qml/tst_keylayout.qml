import QtQuick
import QtTest
import Nv.KeyLayout 1.0
import Nv.Style 1.0

// The key screens over the real key-layout model: the keyboard's tiles and
// their selection, the mouse's list, lock, view switch and keyboard use,
// the mouse tile's colours and the key picture's decode size.
LayoutCase {
    id: testCase

    Component {
        id: keyboardComponent

        KeyLayoutScreen {
            width: 812
            height: 760
            model: bench.keyLayoutModel
            selectedKey: undefined
        }
    }

    Component {
        id: mouseComponent

        MouseKeyLayoutScreen {
            width: 812
            height: 760
            model: bench.keyLayoutModel
            selectedKey: undefined
        }
    }

    Component {
        id: sizedMouseComponent

        MouseKeyLayoutScreen {
            margins: 24
            model: bench.keyLayoutModel
            selectedKey: undefined
        }
    }

    Component {
        id: mouseTileComponent

        MouseKeyDelegate {
            width: 48
            height: 48
            keyContent: undefined
            keyContentType: KeyLayoutModel.None
            isSelected: false
            isHighlighted: false
        }
    }

    Component {
        id: keyImageComponent

        KeyImage {
            width: 48
            height: 48
            imageUrl: ""
            imageCropRect: Qt.rect(0.25, 0.25, 0.5, 0.5)
            imageScaleFactor: 2
        }
    }

    SignalSpy {
        id: selected

        signalName: "keySelected"
    }

    function tiles(screen) {
        return all(screen, item => item.hasOwnProperty("svgHelper") && item.hasOwnProperty("imageCropRect"))
    }

    function tileOf(screen, keyId) {
        return tiles(screen).find(tile => tile.keyId === keyId) || null
    }

    function rows(screen) {
        return all(screen, item => item.hasOwnProperty("disableTopCorners"))
    }

    function test_module() {
        const types = bench.moduleTypes("KeyLayout")
        for (const name of ["KeyDelegate", "KeyImage", "KeyLayoutScreen", "KeyLayoutView", "LayoutViewSwitcher",
                            "MouseKeyDelegate", "MouseKeyLayoutScreen", "MouseKeysView", "MouseKeysViewRow"])
            verify(types.indexOf(name) >= 0, name)
        compare(KeyLayoutModel.Disabled, 1)
        compare(KeyLayoutModel.Text, 5)
    }

    function test_keyboardPicksKeys() {
        bench.show("kestrel")
        const screen = createTemporaryObject(keyboardComponent, testCase)
        selected.clear()
        selected.target = screen
        tryVerify(() => tiles(screen).length > 50)
        waitForItemPolished(screen)

        // Every tile sits where the picture's scale puts its outline.
        const picture = bench.keyLayoutModel.layoutModel.boundingRect
        const scale = Math.min(812 / picture.width, 760 / picture.height)
        const xOffset = Math.trunc((812 - picture.width * scale) / 2)
        const yOffset = Math.trunc((760 - picture.height * scale) / 2)
        const a = tileOf(screen, 4)
        verify(a)
        fuzzyCompare(a.x, a.svgHelper.boundingRect.x * scale + xOffset, 1e-6)
        fuzzyCompare(a.y, a.svgHelper.boundingRect.y * scale + yOffset, 1e-6)
        fuzzyCompare(a.width, a.svgHelper.boundingRect.width * scale, 1e-6)

        // A click picks; the border moves only once the key comes back.
        mouseClick(a, a.width / 2, a.height / 2)
        compare(selected.count, 1)
        compare(selected.signalArguments[0][0], 4)
        verify(!a.isSelected)
        screen.selectedKey = 4
        verify(a.isSelected)
        mouseClick(a, a.width / 2, a.height / 2)
        compare(selected.count, 1)

        // Fn selects nothing and carries its hint.
        const fn = tileOf(screen, 114)
        verify(fn)
        compare(fn.keyContentType, KeyLayoutModel.Disabled)
        verify(fn.hintText.indexOf("Fn is a system key") === 0)
        mouseClick(fn, fn.width / 2, fn.height / 2)
        compare(selected.count, 1)

        // The legend in remap; disabled, only the dimming cover.
        verify(byName(screen, "legend").visible)
        bench.keyLayoutModel.enabled = false
        verify(!byName(screen, "legend").visible)
        verify(byName(screen, "disabledOverlay").visible)
        mouseClick(a, a.width / 2, a.height / 2)
        compare(selected.count, 1)
    }

    function test_mouseScreen() {
        bench.show("falcon")
        const screen = createTemporaryObject(mouseComponent, testCase)
        selected.clear()
        selected.target = screen
        tryVerify(() => rows(screen).length > 3)
        waitForItemPolished(screen)
        const list = rows(screen)
        const left = list.find(row => row.keyId === 158)
        const right = list.find(row => row.keyId === 159)
        verify(left && right)

        // The list lies beside the picture: no key tile under it, the side
        // buttons' included.
        const listView = byName(screen, "mouseKeysView")
        const listRight = listView.mapToItem(screen, listView.width, 0).x
        const pictured = tiles(screen)
        verify(pictured.length > 3)
        for (const tile of pictured)
            verify(tile.mapToItem(screen, 0, 0).x >= listRight, `key ${tile.keyId} under the list`)

        // The left button is locked in list and picture: it hints, picks nothing.
        compare(left.keyContentType, KeyLayoutModel.Disabled)
        mouseMove(left, left.width / 2, left.height / 2)
        const hint = all(left, item => item.hasOwnProperty("delay") && item.hasOwnProperty("text"))[0]
        verify(hint, "the row's hint")
        tryVerify(() => hint.visible)
        verify(hint.text.length > 0)
        mouseClick(left, left.width / 2, left.height / 2)
        compare(selected.count, 0)
        const leftTile = tileOf(screen, 158)
        if (leftTile) {
            // The picture's tile by its own tap.
            compare(leftTile.keyContentType, KeyLayoutModel.Disabled)
            byName(leftTile, "tile").clicked()
            compare(selected.count, 0)
        }

        // The right button's row picks it, also again once selected.
        mouseClick(right, right.width / 2, right.height / 2)
        compare(selected.count, 1)
        compare(selected.signalArguments[0][0], 159)
        screen.selectedKey = 159
        verify(right.isSelected)
        const rightTile = tileOf(screen, 159)
        if (rightTile)
            verify(rightTile.isSelected)
        mouseClick(right, right.width / 2, right.height / 2)
        compare(selected.count, 2)

        // The switcher's second tab shows the bottom view.
        const switcher = byName(screen, "layoutViewSwitcher")
        verify(switcher.visible)
        const tabs = all(switcher, item => item.hasOwnProperty("iconSourceRole"))
        compare(tabs.length, 2)
        mouseClick(tabs[1], tabs[1].width / 2, tabs[1].height / 2)
        compare(bench.keyLayoutModel.layoutView, 1)
        tryCompare(byName(switcher, "currentLine"), "x", 96)
        const bottom = tiles(screen)
        verify(bottom.length > 0)
        verify(!bottom.some(tile => tile.keyId === 159))
    }

    // The settings' picture area at 1366 x 768 and 1920 x 1080, the base
    // screen, and a narrow one where the picture's width sets its scale.
    function test_switcherUnderThePicture_data() {
        const rows = []
        for (const device of ["falcon", "falcon-even"]) {
            for (const [width, height] of [[812, 664], [1372, 976], [812, 760], [640, 760]])
                rows.push({ tag: `${device} ${width} x ${height}`, device: device, width: width, height: height })
        }
        return rows
    }

    function test_switcherUnderThePicture(data) {
        bench.show(data.device)
        const screen = createTemporaryObject(sizedMouseComponent, testCase,
                                             { width: data.width, height: data.height })
        const view = byName(screen, "layoutView")
        const switcher = byName(screen, "layoutViewSwitcher")
        tryVerify(() => switcher.visible && view.pictureRect.height > 0)
        // The tiles' contents come up before the screen goes.
        tryVerify(() => all(screen, item => item.hasOwnProperty("sourceComponent"))
                  .every(loader => loader.status !== Loader.Loading))
        for (const shownView of [0, 1]) {
            bench.keyLayoutModel.layoutView = shownView
            const picture = view.mapToItem(screen, view.pictureRect)
            const tabs = switcher.mapToItem(screen, 0, 0, switcher.width, switcher.height)
            verify(tabs.y >= picture.y + picture.height, `tabs at ${tabs.y}, the picture down to ${picture.y + picture.height}`)
            verify(Math.abs(tabs.x + tabs.width / 2 - (picture.x + picture.width / 2)) <= 1, "centred under the picture")
            verify(tabs.y + tabs.height <= data.height - screen.margins, "within the screen's margins")
            verify(picture.height >= data.height / 2, `the picture ${picture.height} high`)
        }
        bench.keyLayoutModel.layoutView = 0
    }

    function test_mouseListByKeyboard() {
        bench.show("falcon")
        const screen = createTemporaryObject(mouseComponent, testCase)
        selected.clear()
        selected.target = screen
        tryVerify(() => rows(screen).length > 3)
        const list = rows(screen)
        list[0].forceActiveFocus()
        compare(list[0].keyContentType, KeyLayoutModel.Disabled)
        keyClick(Qt.Key_Space)
        compare(selected.count, 0)
        keyClick(Qt.Key_Tab)
        verify(list[1].activeFocus)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        compare(selected.count, 2)
        compare(selected.signalArguments[1][0], list[1].keyId)
        // Tab goes on through the rows to the switcher's tabs.
        for (let i = 2; i < list.length; ++i)
            keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        const tabs = all(byName(screen, "layoutViewSwitcher"), item => item.hasOwnProperty("iconSourceRole"))
        verify(tabs[0].activeFocus, "the first tab has the focus")
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Space)
        compare(bench.keyLayoutModel.layoutView, 1)
        bench.keyLayoutModel.layoutView = 0
    }

    function test_mouseTileColours_data() {
        const idle = Palettes.neutral800
        return [
            { tag: "idle without content", props: {}, color: idle },
            { tag: "selected without content", props: { isSelected: true },
              color: mix(Palettes.accent500, 0.3, idle) },
            { tag: "hovered without content", props: { isHighlighted: true },
              color: mix(Palettes.neutral00, 0.3, idle) },
            { tag: "selected with content", props: { isSelected: true, keyContent: "A",
                                                     keyContentType: KeyLayoutModel.Text }, color: idle },
            { tag: "locked and selected", props: { isSelected: true, keyContentType: KeyLayoutModel.Disabled },
              color: idle, centre: Palettes.neutral600 },
        ]
    }

    function test_mouseTileColours(data) {
        const tile = createTemporaryObject(mouseTileComponent, testCase, data.props)
        const checks = [{ at: [8, 30], color: data.color, what: "the tint" }]
        if (data.centre)
            checks.push({ at: [24, 24], color: data.centre, what: "the cross" })
        comparePixels(tile, "mousetile-" + data.tag, checks, 3)
    }

    function test_keyImageDecodeSize() {
        const image = createTemporaryObject(keyImageComponent, testCase)
        const internal = byName(image, "internal")
        verify(internal)
        const ratio = Screen.devicePixelRatio
        // 40 / 0.5 = 80, to 128, at the screen's ratio.
        compare(internal.sourceSize, Qt.size(128 * ratio, 128 * ratio))
        compare(internal.sourceClipRect, Qt.rect(32 * ratio, 32 * ratio, 64 * ratio, 64 * ratio))
        const pow2 = [[0, 0], [0.3, 0], [0.5, 1], [1, 1], [1.5, 2], [2, 2], [2.5, 4], [3, 4], [4, 4], [4.5, 8],
                      [5, 8], [64.5, 128], [80, 128], [NaN, 1], [Infinity, 1]]
        for (const [v, expected] of pow2)
            compare(internal.roundPow2(v), expected, "roundPow2(" + v + ")")
        // Crops below 1/64 count as 1/64; the decode stays within 4096 a side.
        image.imageCropRect = Qt.rect(0, 0, 0, 0.001)
        compare(internal.sourceSize, Qt.size(Math.min(4096, 4096 * ratio), Math.min(4096, 4096 * ratio)))
    }

    function test_keyTileColours_data() {
        return [
            { tag: "no content", props: {}, color: under => under },
            { tag: "no content, selected", props: { isSelected: true },
              color: under => mix(Palettes.accent500, 0.3, under) },
            { tag: "text shown", props: { keyContentType: KeyLayoutModel.Text, keyContent: "Ab" },
              color: () => Palettes.neutral800 },
            { tag: "text hidden, selected",
              props: { keyContentType: KeyLayoutModel.Text, keyContent: "Ab", keyContentVisible: false,
                       isSelected: true }, color: under => mix(Palettes.accent500, 0.3, under) },
            { tag: "disabled", props: { keyContentType: KeyLayoutModel.Disabled },
              color: under => mix(Palettes.neutral800, 0.7, under) },
            { tag: "preselected", props: { keyContentType: KeyLayoutModel.PreSelected },
              color: under => mix(Palettes.neutral800, 0.3, under) },
        ]
    }

    // A tile of the Kestrel's screen over the real picture: its face where no
    // text is, against the picture seen through the bare tile.
    function test_keyTileColours(data) {
        bench.show("kestrel")
        const screen = createTemporaryObject(keyboardComponent, testCase)
        tryVerify(() => tiles(screen).length > 50)
        waitForItemPolished(screen)
        const tile = tileOf(screen, 4)
        verify(tile)
        tile.keyContentType = KeyLayoutModel.None
        tile.keyContentVisible = true
        tile.isSelected = false
        const at = tile.mapToItem(screen, tile.width / 4, tile.height * 3 / 4)
        let under = null
        tryVerify(() => {
            const previous = under
            under = bench.grabber.colorsAt(screen, [at])[0]
            return previous !== null && sameColor(previous, under)
        }, 5000, "the bare tile at rest")
        for (const name in data.props)
            tile[name] = data.props[name]
        comparePixels(screen, "keytile-" + data.tag, [{ at: [at.x, at.y], color: data.color(under), what: "the face" }], 3)
    }
}
