import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.QmlEnums 1.0
import Nv.Style 1.0

// DeviceBatteryIcon: each (charging state, level) gives its file and tint,
// the tint checked in pixels; an unknown charging state is reported and keeps
// what was shown.
ComponentsCase {
    id: testCase

    name: "DeviceBatteryIcon"

    Component {
        id: iconComponent

        DeviceBatteryIcon {
            x: 20
            y: 20
            width: 40
            height: 40
        }
    }

    function imageOf(icon) {
        return findChild(icon, child => child instanceof SvgIconImage)
    }

    function fileOf(icon) {
        const source = imageOf(icon).source.toString()
        return source.slice(source.lastIndexOf("/") + 1)
    }

    // The tinted pixel with the most colour in a grab of the icon.
    function tintShown(icon, name) {
        const points = []
        for (let y = 2; y < 40; y += 2)
            for (let x = 2; x < 40; x += 2)
                points.push([x, y])
        const colors = pixels(icon, name, points)
        let best = null
        let bestDistance = -1
        for (const color of colors) {
            const distance = Math.abs(color.r - Palettes.neutral800.r) + Math.abs(color.g - Palettes.neutral800.g)
                + Math.abs(color.b - Palettes.neutral800.b)
            if (distance > bestDistance) {
                best = color
                bestDistance = distance
            }
        }
        return best
    }

    function test_states_data() {
        const NC = DeviceBatteryChargingState.NotCharging
        return [
            { tag: "level -1", state: NC, level: -1, file: "not_charging_0.svg", tint: Palettes.error },
            { tag: "level 9", state: NC, level: 9, file: "not_charging_0.svg", tint: Palettes.error },
            { tag: "level 10", state: NC, level: 10, file: "not_charging_10.svg", tint: Palettes.error },
            { tag: "level 19", state: NC, level: 19, file: "not_charging_10.svg", tint: Palettes.error },
            { tag: "level 20", state: NC, level: 20, file: "not_charging_20.svg", tint: Palettes.neutral200 },
            { tag: "level 40", state: NC, level: 40, file: "not_charging_40.svg", tint: Palettes.neutral200 },
            { tag: "level 60", state: NC, level: 60, file: "not_charging_60.svg", tint: Palettes.neutral200 },
            { tag: "level 80", state: NC, level: 80, file: "not_charging_80.svg", tint: Palettes.neutral200 },
            { tag: "level 99", state: NC, level: 99, file: "not_charging_80.svg", tint: Palettes.neutral200 },
            { tag: "level 100", state: NC, level: 100, file: "not_charging_100.svg", tint: Palettes.success },
            { tag: "level 150", state: NC, level: 150, file: "not_charging_100.svg", tint: Palettes.success },
            { tag: "charging at 5", state: DeviceBatteryChargingState.Charging, level: 5, file: "charging.svg",
              tint: Palettes.info },
            { tag: "fully charged at 30", state: DeviceBatteryChargingState.FullyCharged, level: 30,
              file: "fully_charged.svg", tint: Palettes.success },
            { tag: "charging error at 90", state: DeviceBatteryChargingState.ChargingError, level: 90,
              file: "not_charging_0.svg", tint: Palettes.error },
        ]
    }

    function test_states(data) {
        const icon = createTemporaryObject(iconComponent, testCase, { batteryLevel: data.level,
                                                                      batteryChargingState: data.state })
        compare(fileOf(icon), data.file)
        compare(imageOf(icon).source.toString(), Assets.icon("battery", data.file).toString())
        compare(imageOf(icon).color, data.tint)
        const shown = tintShown(icon, `battery-${data.tag}`)
        verify(sameColor(shown, data.tint, 2), `${data.tag}: the icon shows ${shown}, expected ${data.tint}`)
        expectNoWarnings(data.tag)
    }

    function test_unhandledChargingState() {
        bench.clearMessages()
        const fresh = createTemporaryObject(iconComponent, testCase, { batteryLevel: 80, batteryChargingState: 7 })
        compare(bench.countMessages("Unhandled battery charging state: 7"), 1)
        compare(fileOf(fresh), "not_charging_0.svg")
        compare(imageOf(fresh).color, Palettes.error)

        const charging = createTemporaryObject(iconComponent, testCase, {
            batteryLevel: 80, batteryChargingState: DeviceBatteryChargingState.Charging })
        bench.clearMessages()
        charging.batteryChargingState = 7
        compare(bench.countMessages("Unhandled battery charging state: 7"), 1)
        compare(fileOf(charging), "charging.svg")
        compare(imageOf(charging).color, Palettes.info)
    }

    function test_tintFadesOnlyWhileVisible() {
        const icon = createTemporaryObject(iconComponent, testCase, { batteryLevel: 50, batteryChargingState: 0 })
        compare(fileOf(icon), "not_charging_40.svg")
        icon.batteryLevel = 5
        compare(fileOf(icon), "not_charging_0.svg")
        verify(!sameColor(imageOf(icon).color, Palettes.error), "the tint fades while visible")
        tryCompare(imageOf(icon), "color", Palettes.error, 2000)
        icon.visible = false
        icon.batteryLevel = 50
        compare(imageOf(icon).color, Palettes.neutral200)
    }
}
