import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.QmlEnums 1.0

// The home screen at 1000 wide: the placeholder or the grid with one tile
// size and behaviour for all, scrolling once the rows outgrow it; the
// tutorial link per language; a tile's choice leaves with its device's id.
HomeCase {
    id: testCase

    name: "HomeScreen"

    Component {
        id: homeComponent

        HomeScreen {
            width: testCase.width
            height: testCase.height
            // qmllint disable unqualified
            devicesModel: coreModel.devicesModel
            bannerModel: coreModel.bannerModel
            // qmllint enable unqualified
        }
    }

    function devices(n) {
        const rows = []
        for (let i = 0; i < n; ++i)
            rows.push({ deviceName: "Device " + i })
        return rows
    }

    // The grid is the height the banner (216) and the column's 8 leave: 500.
    function test_sizes_data() {
        return [
            { tag: "0", n: 0, behavior: DeviceDelegate.SingleTile, size: [0, 0] },
            { tag: "1", n: 1, behavior: DeviceDelegate.SingleTile, size: [1000, 500], scrolls: false },
            { tag: "2", n: 2, behavior: DeviceDelegate.DoubleTiles, size: [496, 500], scrolls: false,
              positions: [[0, 0], [504, 0]] },
            { tag: "3", n: 3, behavior: DeviceDelegate.TripleTiles, size: [328, 500], scrolls: false,
              positions: [[0, 0], [336, 0], [672, 0]] },
            { tag: "4", n: 4, behavior: DeviceDelegate.MultipleTiles, size: [312, 296], scrolls: true },
            { tag: "5", n: 5, behavior: DeviceDelegate.MultipleTiles, size: [312, 296], scrolls: true,
              positions: [[0, 0], [320, 0], [640, 0], [0, 304], [320, 304]] },
        ]
    }

    function test_sizes(data) {
        bench.devices.setRows(devices(data.n))
        const home = createTemporaryObject(homeComponent, testCase)
        const placeholder = findByName(home, "placeholder")
        const grid = findByName(home, "devicesGridView")
        compare(placeholder.visible, data.n === 0)
        compare(grid.visible, data.n > 0)
        compare(findByName(home, "banner").height, 216)
        compare(String(findByName(home, "banner").model.imageSource), "qrc:/qt/qml/Nv/Banner/assets/discord_en.jpg")
        const tiles = testCase.tiles(home)
        compare(tiles.length, data.n)
        if (data.n === 0) {
            compare(findByName(placeholder, "emptyPlaceholder").text,
                    "No devices detected.<br/>Please connect your device.")
            compare(findByName(placeholder, "tutorialLink").text, "Learn more how to connect")
            return
        }
        compare(grid.width, 1000)
        compare(grid.height, 500)
        for (const tile of tiles) {
            compare(tile.tileBehavior, data.behavior)
            compare(Qt.size(tile.width, tile.height), Qt.size(data.size[0], data.size[1]))
        }
        // Left to right in rows, as a flow places them.
        for (let i = 0; data.positions && i < data.positions.length; ++i) {
            tryCompare(tiles[i], "x", data.positions[i][0], 1000, `tile ${i}`)
            tryCompare(tiles[i], "y", data.positions[i][1], 1000, `tile ${i}`)
        }
        const flickable = findByName(grid, "flickableArea")
        const scrollBar = findByName(grid, "scrollBar")
        compare(flickable.interactive, data.scrolls)
        compare(scrollBar.visible, data.scrolls)
        expectNoWarnings(data.tag)
    }

    // Five tiles in two rows of a 500-high grid: 600 of content that drags
    // only within its ends, the bar outside the grid's right edge.
    function test_scrolling() {
        bench.devices.setRows(devices(5))
        const home = createTemporaryObject(homeComponent, testCase)
        const grid = findByName(home, "devicesGridView")
        const flickable = findByName(grid, "flickableArea")
        const scrollBar = findByName(grid, "scrollBar")
        tryCompare(flickable, "contentHeight", 600)
        compare(scrollBar.parent, grid)
        compare(scrollBar.x, grid.width)
        compare(scrollBar.y, 0)
        compare(scrollBar.height, grid.height)

        mouseDrag(flickable, 500, 450, 0, -400)
        tryVerify(() => !flickable.moving)
        compare(flickable.contentY, 100)
        mouseDrag(flickable, 500, 50, 0, 400)
        tryVerify(() => !flickable.moving)
        compare(flickable.contentY, 0)
    }

    // Four to three devices: every tile takes the row's third and the
    // full height.
    function test_followsCount() {
        bench.devices.setRows(devices(4))
        const home = createTemporaryObject(homeComponent, testCase)
        bench.devices.removeRow(3)
        const tiles = testCase.tiles(home)
        compare(tiles.length, 3)
        for (const tile of tiles) {
            compare(tile.tileBehavior, DeviceDelegate.TripleTiles)
            compare(tile.width, 328)
            compare(tile.height, 500)
        }
        bench.devices.removeRow(0)
        bench.devices.removeRow(0)
        bench.devices.removeRow(0)
        tryVerify(() => findByName(home, "placeholder").visible)
        verify(!findByName(home, "devicesGridView").visible)
    }

    function test_tutorialLink_data() {
        return [
            { tag: "en", language: "en", path: "/en/" },
            { tag: "de", language: "de", path: "/de/" },
            { tag: "fr", language: "fr", path: "/fr/" },
            { tag: "es", language: "es", path: "/en/", warned: true },
            { tag: "empty", language: "", path: "/en/", warned: true },
            { tag: "DE", language: "DE", path: "/en/", warned: true },
        ]
    }

    function test_tutorialLink(data) {
        bench.coreModel.language = data.language
        const home = createTemporaryObject(homeComponent, testCase)
        const link = findByName(home, "tutorialLink")
        compare(String(link.link), "https://www.norvane.com" + data.path + "software/tutorial")
        compare(bench.countMessages("Unsupported language: " + data.language), data.warned ? 1 : 0)
    }

    // The link follows the language of the running screen.
    function test_tutorialLinkFollowsLanguage() {
        bench.coreModel.language = "es"
        const home = createTemporaryObject(homeComponent, testCase)
        const link = findByName(home, "tutorialLink")
        compare(String(link.link), "https://www.norvane.com/en/software/tutorial")
        bench.switchLanguage("fr")
        compare(bench.coreModel.language, "fr")
        compare(String(link.link), "https://www.norvane.com/fr/software/tutorial")
        compare(findByName(home, "tutorialLink"), link)
    }

    SignalSpy {
        id: subscreenSpy

        signalName: "deviceSubcreenSelected"
    }

    SignalSpy {
        id: updateSpy

        signalName: "updateFwRequested"
    }

    SignalSpy {
        id: resetSpy

        signalName: "resetToDefaultRequested"
    }

    // The second tile's choices carry its own id.
    function test_relays() {
        const ids = ["{00000000-0000-0000-0000-00000000000a}", "{00000000-0000-0000-0000-00000000000b}"]
        bench.devices.setRows([
            { deviceId: ids[0] },
            { deviceId: ids[1], deviceStatus: DeviceStatus.Bootloader, isReadyToStartDFU: true,
              subscreensModel: bench.subscreensModel([DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings],
                                                     false) },
        ])
        const home = createTemporaryObject(homeComponent, testCase)
        for (const spy of [subscreenSpy, updateSpy, resetSpy]) {
            spy.clear()
            spy.target = home
        }
        const tile = testCase.tiles(home)[1]
        const items = findAll(tile, child => child.objectName === "subscreenItem")
        compare(items.length, 2)
        mouseClick(items[0])
        compare(subscreenSpy.count, 1)
        compare(String(subscreenSpy.signalArguments[0][0]), ids[1])
        compare(subscreenSpy.signalArguments[0][1], DeviceSubscreen.Illumination)

        mouseClick(findByName(tile, "updateFirmwareButton"))
        compare(updateSpy.count, 1)
        compare(String(updateSpy.signalArguments[0][0]), ids[1])
        // The button's click is not also the tile's tap.
        compare(subscreenSpy.count, 1)

        tile.resetToDefaultClicked()
        compare(resetSpy.count, 1)
        compare(String(resetSpy.signalArguments[0][0]), ids[1])
    }
}
