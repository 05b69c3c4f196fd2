import QtQuick
import QtTest
import Nv.QmlEnums 1.0

TestCase {
    name: "QmlEnums"

    function init() {
        failOnWarning(/.?/)
    }

    function test_keys_data() {
        return [
            { tag: "DeviceStatus.Ok", value: DeviceStatus.Ok, expected: 2 },
            { tag: "DeviceStatus.Uninitialized", value: DeviceStatus.Uninitialized, expected: 0 },
            { tag: "AppScreenOverlay.AppSettings", value: AppScreenOverlay.AppSettings, expected: 3 },
            { tag: "AppScreenOverlay.None", value: AppScreenOverlay.None, expected: 0 },
            { tag: "AppScreen.Home", value: AppScreen.Home, expected: 0 },
            { tag: "DeviceType.None", value: DeviceType.None, expected: 0 },
            { tag: "DeviceType.Dongle", value: DeviceType.Dongle, expected: 8 },
            { tag: "DeviceSubscreen.None", value: DeviceSubscreen.None, expected: 0 },
            { tag: "DeviceSubscreen.Dpi", value: DeviceSubscreen.Dpi, expected: 4 },
            { tag: "DeviceBatteryChargingState.FullyCharged",
              value: DeviceBatteryChargingState.FullyCharged, expected: 2 },
        ]
    }

    function test_keys(data) {
        compare(data.value, data.expected)
    }

    function test_modelValuesCompareWithKeys() {
        verify(bench.keyboardType === DeviceType.Keyboard)
        verify(bench.keyboardType !== DeviceType.Mouse)
        verify(bench.overlay === AppScreenOverlay.AppSettings)
    }

    function test_notCreatable_data() {
        return ["DeviceType", "DeviceSubscreen", "DeviceStatus", "DeviceBatteryChargingState",
                "AppScreen", "AppScreenOverlay"].map(name => ({ tag: name, name: name }))
    }

    function test_notCreatable(data) {
        let created = null
        let error = ""
        try {
            created = Qt.createQmlObject("import Nv.QmlEnums 1.0\n" + data.name + " {}", this)
        } catch (e) {
            error = e.message
        }
        verify(created === null)
        verify(error.length > 0)
    }
}
