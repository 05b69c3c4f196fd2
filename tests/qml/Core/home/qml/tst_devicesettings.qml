import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.QmlEnums 1.0

// The device settings frame: the panel pair of each sub-screen and device
// type, the header of the active device, and an unknown sub-screen.
HomeCase {
    id: testCase

    name: "DeviceSettingsScreen"

    Component {
        id: screenComponent

        DeviceSettingsScreen {
            anchors.fill: parent
            // qmllint disable unqualified
            activeDeviceModel: coreModel.activeDeviceModel
            // qmllint enable unqualified
            activeDeviceSubscreen: DeviceSubscreen.None
            profilesSelectorVisible: true
            controlsEnabled: true
        }
    }

    function panels(screen) {
        const left = findByName(screen, "leftPanelLoader").item
        const right = findByName(screen, "assignmentsAreaLoader").item
        return [left ? left.objectName : null, right ? right.objectName : null]
    }

    function test_panels_data() {
        const keyboard = DeviceType.Keyboard
        const mouse = DeviceType.Mouse
        return [
            { tag: "None keyboard", type: keyboard, subscreen: DeviceSubscreen.None, panels: [null, null] },
            { tag: "None mouse", type: mouse, subscreen: DeviceSubscreen.None, panels: [null, null] },
            { tag: "Illumination keyboard", type: keyboard, subscreen: DeviceSubscreen.Illumination,
              panels: ["IlluminationPanel", "lightingPreview"] },
            { tag: "Illumination mouse", type: mouse, subscreen: DeviceSubscreen.Illumination,
              panels: ["IlluminationPanel", "lightingPreview"] },
            { tag: "KeyBindings keyboard", type: keyboard, subscreen: DeviceSubscreen.KeyBindings,
              panels: ["KeyBindingPanel", "KeyLayoutScreen"] },
            { tag: "KeyBindings mouse", type: mouse, subscreen: DeviceSubscreen.KeyBindings,
              panels: ["KeyBindingPanel", "MouseKeyLayoutScreen"] },
            { tag: "MediaDock keyboard", type: keyboard, subscreen: DeviceSubscreen.MediaDock,
              panels: ["MediaDockSettingsPanel", "MediaDockLayoutView"] },
            { tag: "Dpi mouse", type: mouse, subscreen: DeviceSubscreen.Dpi, panels: ["DpiPanel", "DeviceLayoutView"] },
            { tag: "ProductSettings keyboard", type: keyboard, subscreen: DeviceSubscreen.ProductSettings,
              panels: ["ProductSettingsPanel", "DeviceLayoutView"] },
            { tag: "ProductSettings mouse", type: mouse, subscreen: DeviceSubscreen.ProductSettings,
              panels: ["ProductSettingsPanel", "DeviceLayoutView"] },
        ]
    }

    function test_panels(data) {
        bench.setActiveDevice(data.type, data.type === DeviceType.Mouse ? "Falcon Arc" : "Kestrel", -1)
        const screen = createTemporaryObject(screenComponent, testCase, { activeDeviceSubscreen: data.subscreen })
        compare(panels(screen), data.panels)
        const left = findByName(screen, "leftPanelLoader").item
        if (left) {
            compare(left.width, 380)
            compare(left.height, testCase.height)
            compare(String(left.color), "#1d1d1d")
        }
        expectNoWarnings(data.tag)
    }

    // From Dpi to ProductSettings the left panel is replaced, the device
    // picture kept; a hidden screen holds no panels.
    function test_keepsSamePanel() {
        bench.setActiveDevice(DeviceType.Mouse, "Falcon Arc", -1)
        const screen = createTemporaryObject(screenComponent, testCase, { activeDeviceSubscreen: DeviceSubscreen.Dpi })
        const left = findByName(screen, "leftPanelLoader").item
        const right = findByName(screen, "assignmentsAreaLoader").item
        screen.activeDeviceSubscreen = DeviceSubscreen.ProductSettings
        compare(panels(screen), ["ProductSettingsPanel", "DeviceLayoutView"])
        verify(findByName(screen, "leftPanelLoader").item !== left)
        compare(findByName(screen, "assignmentsAreaLoader").item, right)

        screen.visible = false
        compare(panels(screen), [null, null])
        screen.visible = true
        compare(panels(screen), ["ProductSettingsPanel", "DeviceLayoutView"])
        verify(findByName(screen, "assignmentsAreaLoader").item !== right)
    }

    // The type of the active device switches the key layout in place.
    function test_followsDeviceType() {
        bench.setActiveDevice(DeviceType.Keyboard, "Kestrel", -1)
        const screen = createTemporaryObject(screenComponent, testCase,
                                             { activeDeviceSubscreen: DeviceSubscreen.KeyBindings })
        compare(panels(screen), ["KeyBindingPanel", "KeyLayoutScreen"])
        bench.setActiveDevice(DeviceType.Mouse, "Falcon Arc", -1)
        compare(panels(screen), ["KeyBindingPanel", "MouseKeyLayoutScreen"])
    }

    function test_unhandledSubscreen() {
        bench.setActiveDevice(DeviceType.Keyboard, "Kestrel", 40)
        const screen = createTemporaryObject(screenComponent, testCase, { activeDeviceSubscreen: 9 })
        compare(panels(screen), [null, null])
        verify(bench.countMessages("Unhandled subscreen: 9") >= 1, bench.warnings().join(" | "))
        compare(findByName(screen, "deviceTypeNameLabel").text, "Keyboard")
        compare(findByName(screen, "deviceNameLabel").text, "Kestrel")
        verify(findByName(screen, "profileSelector").visible)
    }

    function test_header() {
        bench.setActiveDevice(DeviceType.Mouse, "Falcon Arc", 40)
        const screen = createTemporaryObject(screenComponent, testCase,
                                             { profilesSelectorVisible: false, controlsEnabled: false })
        compare(findByName(screen, "deviceTypeNameLabel").text, "Mouse")
        compare(findByName(screen, "deviceNameLabel").text, "Falcon Arc")
        const battery = findByName(screen, "batteryIcon")
        verify(battery.visible)
        compare(battery.batteryLevel, 40)
        const selector = findByName(screen, "profileSelector")
        verify(!selector.visible)
        verify(!selector.enabled)
        compare(findByName(screen, "header").height, 80)

        bench.setActiveDevice(DeviceType.Keyboard, "Kestrel", -1)
        verify(!battery.visible)
    }
}
