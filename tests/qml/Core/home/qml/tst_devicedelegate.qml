import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.QmlEnums 1.0
import Nv.QmlUtils 1.0

// One tile: what each status shows on a keyboard, a mouse and a dongle,
// the metrics per tile behaviour, the factory-reset dialog and the taps.
HomeCase {
    id: testCase

    name: "DeviceDelegate"

    readonly property string supportLink: "https://www.norvane.com/contact"
    readonly property string busyTip: "The device is currently used by another application. Please close it to proceed."
    readonly property string fwTip: "A firmware update is required to continue using the device."
    readonly property string replugTip: "Something went wrong while detecting the device. Please replug it."
    readonly property string resetTip: "Something went wrong while detecting the device."
    readonly property string fwMessage: "To ensure the best experience with your device, a quick firmware update is "
        + "required. This will unlock all features and optimize performance. It only takes a moment - let’s get "
        + "you set up!"
    readonly property string bothMessage: " Please connect both the mouse and dongle to proceed with update"
    readonly property string detectionMessage: "Your device was not detected correctly. Try unplugging and "
        + "reconnecting it to ensure a proper connection. "
    readonly property string resetMessage: "If the issue persists, reset the device to its default settings. "
    readonly property string supportMessage: "If the problem remains, <a href=\"" + supportLink
        + "\">contact support</a> for further assistance."

    Component {
        id: tileComponent

        DeviceDelegate {
            deviceId: "{00000000-0000-0000-0000-000000000001}"
            deviceType: DeviceType.Keyboard
            deviceTypeName: "Keyboard"
            deviceName: "Kestrel"
            deviceStatus: DeviceStatus.Ok
            deviceSupportsBattery: false
            deviceBatteryLevel: 50
            deviceBatteryChargingState: DeviceBatteryChargingState.NotCharging
            homeScreenImageSource: ""
            subscreensModel: null
            supportLink: testCase.supportLink
            tileBehavior: DeviceDelegate.SingleTile
            isDummyDevice: false
            isReadyToStartDFU: true
        }
    }

    SignalSpy {
        id: subscreenSpy

        signalName: "subscreenSelected"
    }

    SignalSpy {
        id: updateSpy

        signalName: "updateFwClicked"
    }

    SignalSpy {
        id: resetSpy

        signalName: "resetToDefaultClicked"
    }

    function makeTile(properties) {
        const tile = createTemporaryObject(tileComponent, testCase, properties)
        for (const spy of [subscreenSpy, updateSpy, resetSpy]) {
            spy.clear()
            spy.target = tile
        }
        return tile
    }

    function test_status_data() {
        const types = [
            { name: "keyboard", type: DeviceType.Keyboard },
            { name: "mouse", type: DeviceType.Mouse },
            { name: "dongle", type: DeviceType.Dongle },
        ]
        const statuses = [
            { name: "Uninitialized", status: DeviceStatus.Uninitialized, tip: "", message: "" },
            { name: "ReadyToAttachFeatures", status: DeviceStatus.ReadyToAttachFeatures, tip: "", message: "" },
            { name: "Ok", status: DeviceStatus.Ok, tip: "", message: "" },
            { name: "Busy", status: DeviceStatus.Busy, tip: busyTip, message: "" },
            { name: "FwVersionTooOld", status: DeviceStatus.FwVersionTooOld, tip: fwTip, message: fwMessage,
              update: true },
            { name: "Bootloader", status: DeviceStatus.Bootloader, tip: fwTip, message: "", update: true },
            { name: "ReplugRequired", status: DeviceStatus.ReplugRequired, tip: replugTip,
              message: detectionMessage + supportMessage },
            { name: "ResetToDefaultRequired", status: DeviceStatus.ResetToDefaultRequired, tip: resetTip,
              message: detectionMessage + resetMessage + supportMessage, reset: true },
            { name: "unknown", status: 42, tip: "", message: "" },
        ]
        const rows = []
        for (const status of statuses) {
            for (const type of types) {
                const tooOld = status.status === DeviceStatus.FwVersionTooOld
                rows.push({
                    tag: status.name + " " + type.name,
                    type: type.type,
                    status: status.status,
                    tip: status.tip,
                    message: status.message + (tooOld && type.type !== DeviceType.Keyboard ? bothMessage : ""),
                    reset: !!status.reset,
                    update: !!status.update,
                    opacity: tooOld && type.type === DeviceType.Dongle ? 0.25 : 1,
                })
            }
        }
        return rows
    }

    function test_status(data) {
        const tile = makeTile({ deviceType: data.type, deviceStatus: data.status })
        const icon = findByName(tile, "errorIcon")
        compare(icon.visible, data.tip !== "")
        compare(icon.tooltipText, data.tip)
        const label = findByName(tile, "deviceErrorMessageLabel")
        compare(label.visible, data.message !== "")
        if (data.message !== "")
            compare(label.text, "<style>a { color: #ee7f00; }</style>" + data.message)
        compare(findByName(tile, "resetToDefaultButton").visible, data.reset)
        compare(findByName(tile, "updateFirmwareButton").visible, data.update)
        compare(findByName(tile, "deviceImage").opacity, data.opacity)
        verify(!findByName(tile, "dummyDeviceNotice").visible)
    }

    // The dummy device: a dimmed picture under the notice, whatever its type.
    function test_dummyDevice() {
        const tile = makeTile({ deviceType: DeviceType.Mouse, isDummyDevice: true })
        compare(findByName(tile, "deviceImage").opacity, 0.25)
        const notice = findByName(tile, "dummyDeviceNotice")
        verify(notice.visible)
        compare(Qt.size(notice.width, notice.height), Qt.size(230, 46))
    }

    function test_batteryAndUpdateButton() {
        const tile = makeTile({ deviceSupportsBattery: true, deviceStatus: DeviceStatus.Bootloader,
                                isReadyToStartDFU: false })
        verify(findByName(tile, "batteryIcon").visible)
        const button = findByName(tile, "updateFirmwareButton")
        verify(!button.enabled)
        mouseClick(button)
        compare(updateSpy.count, 0)
        tile.isReadyToStartDFU = true
        mouseClick(button)
        compare(updateSpy.count, 1)
        compare(subscreenSpy.count, 0)
        tile.deviceSupportsBattery = false
        verify(!findByName(tile, "batteryIcon").visible)
    }

    // Out of range, negative too, the metrics of the many-tiles layout but
    // the single tile's hover scale.
    function test_metrics_data() {
        return [
            { tag: "single", behavior: 0, margin: 32, gap: 32, inset: 96, scale: 1.5, font: 20 },
            { tag: "double", behavior: 1, margin: 32, gap: 32, inset: 96, scale: 1.25, font: 20 },
            { tag: "triple", behavior: 2, margin: 20, gap: 22, inset: 96, scale: 1.35, font: 16 },
            { tag: "multiple", behavior: 3, margin: 20, gap: 22, inset: 84, scale: 2, font: 16 },
            { tag: "4", behavior: 4, margin: 20, gap: 22, inset: 84, scale: 1.5, font: 16 },
            { tag: "-1", behavior: -1, margin: 20, gap: 22, inset: 84, scale: 1.5, font: 16 },
        ]
    }

    function test_metrics(data) {
        park()
        const tile = makeTile({ tileBehavior: data.behavior })
        const column = findByName(tile, "textColumn")
        compare(column.anchors.leftMargin, data.margin)
        compare(column.anchors.topMargin, data.margin)
        compare(column.anchors.rightMargin, data.margin)
        // The list's gap below the name row, past the column's spacing of 4.
        const list = findByName(tile, "subscreensList")
        const nameRow = findByName(tile, "deviceNameLabel").parent
        tryVerify(() => list.y - (nameRow.y + nameRow.height) - 4 === data.gap, 1000,
                  `gap ${list.y - (nameRow.y + nameRow.height) - 4}`)
        compare(findByName(tile, "imageArea").anchors.topMargin, data.inset)
        const image = findByName(tile, "deviceImage")
        const area = findByName(tile, "imageArea")
        compare(image.transformOrigin, Item.Center)
        // The picture, at rest and zoomed, inside the area that clips it:
        // the zoom cuts nothing off.
        const insideArea = what => {
            const shown = image.mapToItem(area, 0, 0, image.width, image.height)
            verify(shown.x >= -0.5 && shown.y >= -0.5 && shown.x + shown.width <= area.width + 0.5
                   && shown.y + shown.height <= area.height + 0.5,
                   `${what}: ${shown.x},${shown.y} ${shown.width} x ${shown.height} in ${area.width} x ${area.height}`)
        }
        insideArea("at rest")
        compare(findByName(tile, "deviceNameLabel").font.pixelSize, data.font)

        // The picture is decoded at the size the zoom shows it at, at rest
        // and through the zoom alike.
        // A quarter more at most: the picture at rest keeps four fifths of
        // the area.
        const zoom = Math.min(data.scale, 1.25)
        const zoomed = Qt.size(Math.ceil(image.width * zoom), Math.ceil(image.height * zoom))
        compare(image.sourceSize, zoomed)
        compare(image.mipmap, true)

        // Hovered: the picture zooms, the list slides in, the ground darkens.
        compare(image.scale, 1)
        mouseMove(tile, tile.width / 2, tile.height / 2)
        tryCompare(image, "scale", zoom)
        compare(image.sourceSize, zoomed)
        insideArea("zoomed")
        fuzzyCompare(image.width * zoom, area.width, 0.5, "zoomed, as wide as the area")
        tryCompare(findByName(tile, "dimOverlay"), "opacity", 0.5)
        tryCompare(list, "opacity", 1)
        tryCompare(list, "x", 0)
        park()
        tryCompare(image, "scale", 1)
        tryCompare(list, "x", -20)
        compare(list.opacity, 0)
        compare(image.sourceSize, zoomed)
    }

    DrawnPart {
        id: drawnPart
    }

    // Hovered, the picture zooms about the area's centre wherever what it
    // draws stays clear of the sub-screen list; where it would lie under the
    // list, it moves beside or below it. At rest it lies as ever. The shipped
    // pictures on the tiles of one, two and four devices in the first start's
    // window, and of two at 1024 x 600.
    function test_hoveredPicture_data() {
        const subscreens = [DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings, DeviceSubscreen.MediaDock,
                            DeviceSubscreen.ProductSettings]
        return [
            { tag: "keyboard, one tile", picture: "kestrel", width: 1272, height: 600,
              behavior: DeviceDelegate.SingleTile, zoomed: true },
            // Its dock stands up into the list's rows, not under its names.
            { tag: "keyboard, two tiles", picture: "kestrel", width: 632, height: 600,
              behavior: DeviceDelegate.DoubleTiles, zoomed: true },
            { tag: "mouse, two tiles", picture: "falcon-arc", width: 632, height: 600,
              behavior: DeviceDelegate.DoubleTiles, zoomed: false },
            { tag: "keyboard, two tiles at 1024x600", picture: "kestrel", width: 464, height: 336,
              behavior: DeviceDelegate.DoubleTiles, zoomed: false },
            { tag: "keyboard, four tiles", picture: "kestrel", width: 312, height: 296,
              behavior: DeviceDelegate.MultipleTiles, zoomed: false },
        ].map(row => Object.assign(row, { subscreens: subscreens }))
    }

    function test_hoveredPicture(data) {
        park()
        const source = "qrc:/manifests/" + data.picture + "/home.svg"
        const tile = makeTile({ width: data.width, height: data.height, tileBehavior: data.behavior,
                                homeScreenImageSource: source,
                                subscreensModel: bench.subscreensModel(data.subscreens, true) })
        const image = findByName(tile, "deviceImage")
        const area = findByName(tile, "imageArea")
        const list = findByName(tile, "subscreensList")
        tryCompare(image, "status", Image.Ready)
        drawnPart.source = source
        // Centred as anchors centre, on a whole pixel.
        const centred = () => Math.abs(image.x - (area.width - image.width) / 2) <= 1
                              && Math.abs(image.y - (area.height - image.height) / 2) <= 1
        const atRest = () => tile.state === "" && !tile.transitions[0].running && image.scale === 1 && centred()
        verify(atRest(), "at rest")

        mouseMove(tile, Math.min(tile.width, testCase.width) - 4, tile.height - 4)
        tryVerify(() => tile.state === "hovered" && !tile.transitions[0].running)
        const b = drawnPart.bounds
        const painted = Qt.rect((image.width - image.paintedWidth) / 2, (image.height - image.paintedHeight) / 2,
                                image.paintedWidth, image.paintedHeight)
        const drawn = image.mapToItem(tile, painted.x + b.x * painted.width, painted.y + b.y * painted.height,
                                      b.width * painted.width, b.height * painted.height)
        const rows = list.mapToItem(tile, 0, 0, list.implicitWidth, list.height)
        const shown = area.mapToItem(tile, 0, 0, area.width, area.height)
        const where = `drawn ${drawn.x},${drawn.y} ${drawn.width} x ${drawn.height}, list ${rows.x},${rows.y} `
                      + `${rows.width} x ${rows.height}, scale ${image.scale}`
        if (data.zoomed) {
            fuzzyCompare(image.scale, 1.25, 0.001, where)
            verify(centred(), where)
            // What it draws under the list's rows: nothing.
            const zoomed = image.mapToItem(tile, painted.x, painted.y, painted.width, painted.height)
            verify(!drawnPart.covers(Qt.rect((rows.x - zoomed.x) / zoomed.width, (rows.y - zoomed.y) / zoomed.height,
                                             rows.width / zoomed.width, rows.height / zoomed.height)), where)
        } else {
            verify(drawn.x >= rows.x + rows.width || drawn.y >= rows.y + rows.height, where)
            verify(drawn.x >= shown.x && drawn.y >= shown.y && drawn.x + drawn.width <= shown.x + shown.width
                   && drawn.y + drawn.height <= shown.y + shown.height, where)
            verify(image.scale <= 1.25, where)
        }

        park()
        tryVerify(atRest)
    }

    function confirmationDialog(tile) {
        return findByName(findByName(tile, "factoryResetDialog"), "dialogLoader").item
    }

    function test_resetDialog() {
        const tile = makeTile({ deviceStatus: DeviceStatus.ResetToDefaultRequired })
        verify(!confirmationDialog(tile))
        mouseClick(findByName(tile, "resetToDefaultButton"))
        let dialog = confirmationDialog(tile)
        verify(dialog)
        tryCompare(dialog, "opened", true)
        compare(dialog.height, 165)
        compare(dialog.confirmButtonText, "Reset")
        mouseClick(findByName(dialog.contentItem, "confirmButton"))
        compare(resetSpy.count, 1)
        tryVerify(() => !confirmationDialog(tile))

        // The status moving on takes the dialog away without a choice.
        mouseClick(findByName(tile, "resetToDefaultButton"))
        dialog = confirmationDialog(tile)
        tryCompare(dialog, "opened", true)
        tile.deviceStatus = DeviceStatus.Ok
        verify(!confirmationDialog(tile))
        compare(resetSpy.count, 1)
        verify(!findByName(tile, "resetToDefaultButton").visible)
    }

    // The device's name enters the dialog's rich texts escaped.
    function test_resetDialogEscapesName() {
        const tile = makeTile({ deviceStatus: DeviceStatus.ResetToDefaultRequired,
                                deviceName: "<img src=\"file:///etc/x.png\"> K&'\"" })
        mouseClick(findByName(tile, "resetToDefaultButton"))
        const dialog = confirmationDialog(tile)
        tryCompare(dialog, "opened", true)
        const escaped = "&lt;img src=&quot;file:///etc/x.png&quot;&gt; K&amp;&#39;&quot;"
        compare(dialog.title, "<html>Reset device \"" + escaped + "\" to factory settings?")
        compare(dialog.explanationText, "You are about to reset \"" + escaped + "\" device to factory settings.<br/>"
                + "Device will reconnect after reset operation.")
        const label = findByName(dialog.contentItem, "explanationLabel")
        verify(label.text.indexOf("<img") === -1)
        compare(findByName(tile, "deviceNameLabel").textFormat, Text.PlainText)
        dialog.close()
        tryVerify(() => !confirmationDialog(tile))
    }

    // A tap opens the first visible sub-screen; with none visible (a
    // dock-only device without its dock) or no model it does nothing.
    function test_tap_data() {
        return [
            { tag: "first visible", subscreens: [DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings],
              expected: DeviceSubscreen.Illumination, shown: 2 },
            { tag: "leading hidden", subscreens: [DeviceSubscreen.MediaDock, DeviceSubscreen.KeyBindings,
                                                  DeviceSubscreen.ProductSettings],
              expected: DeviceSubscreen.KeyBindings, shown: 2 },
            { tag: "dock attached", subscreens: [DeviceSubscreen.MediaDock, DeviceSubscreen.KeyBindings],
              dock: true, expected: DeviceSubscreen.MediaDock, shown: 2 },
            { tag: "all hidden", subscreens: [DeviceSubscreen.MediaDock], shown: 0 },
            { tag: "empty", subscreens: [], shown: 0 },
            { tag: "no model", shown: 0 },
        ]
    }

    function test_tap(data) {
        const model = data.subscreens ? bench.subscreensModel(data.subscreens, !!data.dock) : null
        const tile = makeTile({ subscreensModel: model })
        mouseClick(tile, tile.width / 2, tile.height - 20)
        compare(subscreenSpy.count, data.expected === undefined ? 0 : 1)
        if (data.expected !== undefined)
            compare(subscreenSpy.signalArguments[0][0], data.expected)
        const items = findAll(tile, child => child.objectName === "subscreenItem" && child.visible)
        compare(items.length, data.shown)
    }

    // A click on an item opens that item's sub-screen, not the first.
    function test_subscreenItemClick() {
        const model = bench.subscreensModel([DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings,
                                             DeviceSubscreen.ProductSettings], false)
        const tile = makeTile({ subscreensModel: model })
        const items = findAll(tile, child => child.objectName === "subscreenItem")
        compare(items.map(item => item.subscreen), [DeviceSubscreen.Illumination, DeviceSubscreen.KeyBindings,
                                                     DeviceSubscreen.ProductSettings])
        mouseClick(items[2])
        compare(subscreenSpy.count, 1)
        compare(subscreenSpy.signalArguments[0][0], DeviceSubscreen.ProductSettings)
    }
}
