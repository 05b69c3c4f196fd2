import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.QmlEnums 1.0
import Nv.Style 1.0

// Renders the home screen with no, two and five devices and the device
// settings frame on the GL bench, side by side at half size, to
// home-gallery.png in the build folder; any warning fails.
TestCase {
    id: testCase

    name: "Gallery"
    width: 1000
    height: 624
    visible: true
    when: windowShown

    property var shots: []

    Loader {
        id: loader

        anchors.fill: parent
    }

    Component {
        id: homeComponent

        HomeScreen {
            // qmllint disable unqualified
            devicesModel: coreModel.devicesModel
            bannerModel: coreModel.bannerModel
            // qmllint enable unqualified
        }
    }

    Component {
        id: settingsComponent

        DeviceSettingsScreen {
            // qmllint disable unqualified
            activeDeviceModel: coreModel.activeDeviceModel
            // qmllint enable unqualified
            activeDeviceSubscreen: DeviceSubscreen.ProductSettings
            profilesSelectorVisible: true
            controlsEnabled: true
        }
    }

    Rectangle {
        id: gallery

        visible: false
        width: 1000
        height: 624
        color: Palettes.neutral900

        Grid {
            columns: 2
            spacing: 0

            Repeater {
                model: testCase.shots

                Image {
                    required property string modelData

                    width: 500
                    height: 312
                    source: modelData
                    smooth: true
                }
            }
        }
    }

    // Each screen goes to its own file beside the gallery first.
    function shoot(name) {
        waitForRendering(loader.item)
        const path = bench.galleryPath.replace(/[^/]*$/, "home-gallery-" + name + ".png")
        let saved = false
        verify(loader.item.grabToImage(result => { saved = result.saveToFile(path) }))
        tryVerify(() => saved, 5000)
        testCase.shots = testCase.shots.concat(["file://" + path])
    }


    function findImages() {
        const images = []
        const children = gallery.children[0].children
        for (let i = 0; i < children.length; ++i) {
            if (children[i].status !== undefined)
                images.push(children[i])
        }
        return images
    }

    function row(name, type, status, extra) {
        const device = {
            deviceName: name,
            deviceType: type,
            deviceTypeName: type === DeviceType.Mouse ? "Mouse" : type === DeviceType.Dongle ? "Dongle" : "Keyboard",
            deviceStatus: status,
            homeScreenImageSource: "qrc:/manifests/" + name.toLowerCase().replace(/ /g, "-") + "/home.svg",
            subscreensModel: bench.subscreensModel([DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings,
                                                    DeviceSubscreen.ProductSettings], false),
        }
        return Object.assign(device, extra || {})
    }

    function test_render() {
        bench.clearMessages()
        bench.devices.setRows([])
        loader.sourceComponent = homeComponent
        shoot("none")
        bench.devices.setRows([
            row("Kestrel", DeviceType.Keyboard, DeviceStatus.Ok, { deviceSupportsBattery: false }),
            row("Falcon Arc", DeviceType.Mouse, DeviceStatus.ResetToDefaultRequired,
                { deviceSupportsBattery: true, deviceBatteryLevel: 60 }),
        ])
        shoot("two")
        bench.devices.setRows([
            row("Kestrel", DeviceType.Keyboard, DeviceStatus.Ok),
            row("Merlin", DeviceType.Keyboard, DeviceStatus.Busy),
            row("Falcon Arc", DeviceType.Mouse, DeviceStatus.FwVersionTooOld,
                { deviceSupportsBattery: true, deviceBatteryLevel: 80, isReadyToStartDFU: true }),
            row("Falcon Even", DeviceType.Mouse, DeviceStatus.Ok, { isDummyDevice: true }),
            row("Falcon Dongle", DeviceType.Dongle, DeviceStatus.Bootloader),
        ])
        shoot("five")
        bench.devices.setRows([])
        bench.setActiveDevice(DeviceType.Mouse, "Falcon Arc", 60)
        loader.sourceComponent = settingsComponent
        shoot("settings")
        loader.sourceComponent = undefined

        gallery.visible = true
        tryVerify(() => {
            const images = findImages()
            return images.length === 4 && images.every(image => image.status === Image.Ready)
        }, 5000)
        waitForRendering(gallery)
        verify(bench.grabber.save(gallery, bench.galleryPath))
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }
}
