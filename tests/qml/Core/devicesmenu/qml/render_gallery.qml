import QtQuick
import QtTest
import Nv.Core
import Nv.Style
import Nv.QmlEnums

// Renders the devices menu on the GL bench to devicesmenu-gallery.png in the
// build folder: minimized beside the device settings, and open with two
// and with five devices; any warning while it shows fails.
DevicesMenuCase {
    id: testCase

    name: "DevicesMenuGallery"
    width: 3 * 400
    height: 480

    Row {
        id: gallery

        anchors.fill: parent

        Repeater {
            id: panels

            model: [
                { type: DeviceType.Keyboard, settingsMode: true, expand: false },
                { type: DeviceType.Mouse, settingsMode: false, expand: true },
                { type: DeviceType.Dongle, settingsMode: false, expand: true },
            ]

            delegate: Rectangle {
                id: panel

                required property var modelData
                readonly property alias menu: panelMenu

                width: 400
                height: gallery.height
                color: Palettes.neutral700
                clip: true

                DevicesCategorizer {
                    id: panelCategorizer

                    model: bench.devices
                    typeRoleName: "deviceType"
                    deviceType: panel.modelData.type
                }

                DevicesMenu {
                    id: panelMenu

                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    devicesModel: panelCategorizer.categorizedModel
                    activeDeviceModel: bench.activeDevice
                    activeSubscreen: DeviceSubscreen.Illumination
                    selectedDeviceType: panel.modelData.type
                    deviceSettingsMode: panel.modelData.settingsMode
                    externallyExpanded: false
                }
            }
        }
    }

    function test_render() {
        const keyboard = addDevice("Kestrel", DeviceType.Keyboard,
                                   [DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings, DeviceSubscreen.MediaDock])
        addDevice("Falcon Arc", DeviceType.Mouse, [DeviceSubscreen.Dpi, DeviceSubscreen.ProductSettings])
        addDevice("Falcon Even wireless with a long name", DeviceType.Mouse, [DeviceSubscreen.Dpi],
                  DeviceStatus.FwVersionTooOld)
        for (let i = 1; i <= 5; ++i)
            addDevice("Dongle " + i, DeviceType.Dongle, [DeviceSubscreen.ProductSettings],
                      i === 2 ? DeviceStatus.Bootloader : DeviceStatus.Ok)
        bench.activate(keyboard.id, DeviceType.Keyboard)
        bench.clearMessages()
        for (let i = 0; i < 3; ++i) {
            const menu = panels.itemAt(i).menu
            if (panels.model[i].expand) {
                menu.externallyExpanded = true
                tryCompare(menu, "collapsed", false, 5000)
            }
        }
        waitForRendering(gallery)
        const ground = Palettes.neutral700
        const colors = bench.grabber.colorsAtSaved(gallery, [Qt.point(50, 300), Qt.point(96 + 5, 300),
                                                           Qt.point(400 + 288 + 3, 300), Qt.point(400 + 288 + 40, 300)],
                                                  bench.galleryPath)
        verify(sameColor(colors[0], Palettes.neutral800), `minimized menu ${colors[0]}`)
        verify(sameColor(colors[1], ground), `no shadow beside the minimized menu: ${colors[1]}`)
        verify(colors[2].r < Qt.color(ground).r - 0.01, `shadow beside the open menu: ${colors[2]}`)
        verify(sameColor(colors[3], ground), `the shadow ends within 20 pixels: ${colors[3]}`)
        compare(findByName(panels.itemAt(2).menu, "rightArrow").visible, true, "five dongles scroll")
        expectNoWarnings("gallery")
    }
}
