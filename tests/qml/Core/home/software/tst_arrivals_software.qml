import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.QmlEnums 1.0
import "../qml"

// With the software scene graph, a device that comes or is initialised
// draws one frame: its tile is placed and laid out before the frame, since
// whatever the frame's polish moves asks for another one, which draws
// nothing. Frames are counted as the window swaps them; a fence after the
// frame lets a frame asked for meanwhile come first.
HomeCase {
    id: testCase

    name: "Arrivals"

    property int frames: 0

    Connections {
        target: testCase.Window.window

        function onFrameSwapped() {
            ++testCase.frames
        }
    }

    SignalSpy {
        id: fenceSpy

        target: bench
        signalName: "fenced"
    }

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

    // The frames drawn until every frame asked for is drawn.
    function framesToRest() {
        const from = frames
        for (let passes = 0; passes < 100; ++passes) {
            const before = frames
            fenceSpy.clear()
            bench.fence()
            fenceSpy.wait()
            if (frames === before)
                return frames - from
        }
        fail("the window keeps drawing")
    }

    function initTestCase() {
        compare(GraphicsInfo.api, GraphicsInfo.Software)
    }

    function devices(n) {
        const rows = []
        for (let i = 0; i < n; ++i)
            rows.push({ deviceName: "Device " + i })
        return rows
    }

    // The placeholder gives way, the first tile shrinks beside the second,
    // the tiles take a fixed size and wrap; a device initialised later
    // shows its battery, sub-screens and status.
    function test_oneFramePerArrival_data() {
        const subscreens = () => bench.subscreensModel([DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings],
                                                       false)
        return [
            { tag: "first", present: 0, added: { deviceName: "Kestrel" } },
            { tag: "second", present: 1, added: { deviceName: "Falcon Arc", deviceType: DeviceType.Mouse } },
            { tag: "fourth", present: 3, added: { deviceName: "Merlin" } },
            { tag: "initialised", present: 1, added: { deviceStatus: DeviceStatus.Uninitialized },
              initialised: () => ({ deviceStatus: DeviceStatus.Ok, deviceSupportsBattery: true, deviceBatteryLevel: 60,
                                    subscreensModel: subscreens() }) },
            { tag: "needs its firmware", present: 1, added: { deviceStatus: DeviceStatus.Uninitialized },
              initialised: () => ({ deviceStatus: DeviceStatus.FwVersionTooOld }) },
        ]
    }

    function test_oneFramePerArrival(data) {
        bench.devices.setRows(devices(data.present))
        createTemporaryObject(homeComponent, testCase)
        framesToRest()

        bench.devices.appendRow(data.added)
        compare(framesToRest(), 1, "added")
        if (data.initialised) {
            bench.devices.updateRow(data.present, data.initialised())
            compare(framesToRest(), 1, "initialised")
        }
        const tiles = testCase.tiles(findByName(testCase, "devicesGridView"))
        compare(tiles.length, data.present + 1)
        expectNoWarnings(data.tag)
    }
}
