pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Style 1.0
import Nv.Components 1.0
import Nv.Core 1.0
import Nv.ProductSettings 1.0
import Nv.QmlEnums 1.0
import Nv.QmlUtils 1.0

// One connected device on the home screen: its names, battery and picture,
// what keeps it from working with the remedy, and its sub-screens, which
// slide in on hover. It changes nothing itself: every choice leaves as a
// signal, which the grid forwards with the device's id.
Item {
    id: root

    enum TileBehavior {
        SingleTile,
        DoubleTiles,
        TripleTiles,
        MultipleTiles
    }

    required property var deviceId
    required property int deviceType
    required property string deviceTypeName
    required property string deviceName
    required property int deviceStatus
    required property bool deviceSupportsBattery
    required property int deviceBatteryLevel
    required property int deviceBatteryChargingState
    required property url homeScreenImageSource
    required property DeviceSubscreensModel subscreensModel
    required property string supportLink
    required property int tileBehavior
    required property bool isDummyDevice
    required property bool isReadyToStartDFU

    signal subscreenSelected(int subscreen)
    signal updateFwClicked()
    signal resetToDefaultClicked()

    implicitWidth: 296
    implicitHeight: 312

    onDeviceStatusChanged: {
        // A device that stops needing the reset takes its dialog away.
        if (root.deviceStatus !== DeviceStatus.ResetToDefaultRequired)
            factoryResetDialog.close()
        internal.layOutSoon()
    }
    // What a device's arrival and initialisation change in the texts' column.
    Component.onCompleted: internal.layOutSoon()
    onWidthChanged: internal.layOutSoon()
    onTileBehaviorChanged: internal.layOutSoon()
    onDeviceSupportsBatteryChanged: internal.layOutSoon()
    onSubscreensModelChanged: internal.layOutSoon()

    QtObject {
        id: internal

        property int subscreensListOffset: -20
        property real subscreensListOpacity: 0
        property real imageShiftX: 0
        property real imageShiftY: 0
        readonly property int duration: 200
        readonly property real dummyDeviceOpacity: 0.25

        readonly property string deviceErrorTooltipMessage: {
            switch (root.deviceStatus) {
            case DeviceStatus.Busy:
                return qsTr("The device is currently used by another application. Please close it to proceed.")
            case DeviceStatus.Bootloader:
            case DeviceStatus.FwVersionTooOld:
                return qsTr("A firmware update is required to continue using the device.")
            case DeviceStatus.ReplugRequired:
                return qsTr("Something went wrong while detecting the device. Please replug it.")
            case DeviceStatus.ResetToDefaultRequired:
                return qsTr("Something went wrong while detecting the device.")
            }
            return ""
        }

        readonly property string deviceErrorMessage: {
            if (root.deviceStatus === DeviceStatus.FwVersionTooOld) {
                const update = qsTr("To ensure the best experience with your device, a quick firmware update is "
                                    + "required. This will unlock all features and optimize performance. It only "
                                    + "takes a moment - let’s get you set up!")
                if (root.deviceType === DeviceType.Dongle || root.deviceType === DeviceType.Mouse)
                    return update + " " + qsTr("Please connect both the mouse and dongle to proceed with update")
                return update
            }
            if (root.deviceStatus !== DeviceStatus.ReplugRequired
                    && root.deviceStatus !== DeviceStatus.ResetToDefaultRequired)
                return ""
            let message = qsTr("Your device was not detected correctly. Try unplugging and reconnecting it to "
                               + "ensure a proper connection. ")
            if (root.deviceStatus === DeviceStatus.ResetToDefaultRequired)
                message += qsTr("If the issue persists, reset the device to its default settings. ")
            return message + qsTr("If the problem remains, <a href=\"%1\">contact support</a> for further "
                                  + "assistance.").arg(root.supportLink)
        }

        readonly property int contentsMargin: {
            switch (root.tileBehavior) {
            case DeviceDelegate.SingleTile:
            case DeviceDelegate.DoubleTiles:
                return 32
            }
            return 20
        }

        readonly property int subscreensListTopMargin: {
            switch (root.tileBehavior) {
            case DeviceDelegate.SingleTile:
            case DeviceDelegate.DoubleTiles:
                return 32
            }
            return 22
        }

        readonly property int deviceImageTopMargin: {
            switch (root.tileBehavior) {
            case DeviceDelegate.SingleTile:
            case DeviceDelegate.DoubleTiles:
            case DeviceDelegate.TripleTiles:
                return 96
            }
            return 84
        }

        // The picture zooms about its centre from a rest size that leaves it
        // room to: zoomed, it fills the area and no part of the device is
        // cut off by the area's edges. A quarter more at most, so that a
        // small tile's picture is not shrunk at rest to make room for more.
        readonly property int deviceImageTansformOrigin: Item.Center
        readonly property real deviceImageZoom: Math.min(deviceImageScale, 1.25)

        readonly property real deviceImageScale: {
            switch (root.tileBehavior) {
            case DeviceDelegate.SingleTile:
                return 1.5
            case DeviceDelegate.DoubleTiles:
                return 1.25
            case DeviceDelegate.TripleTiles:
                return 1.35
            case DeviceDelegate.MultipleTiles:
                return 2
            }
            return 1.5
        }

        readonly property font titleFont: {
            switch (root.tileBehavior) {
            case DeviceDelegate.SingleTile:
            case DeviceDelegate.DoubleTiles:
                return Fonts.h2
            }
            return Fonts.h3
        }

        // Hovered, the sub-screen list shows and the picture zooms. Where
        // what the picture draws, not its empty margins, would then lie under
        // the list, the picture takes the room beside or below the list
        // instead, what it draws as large as that room lets it be, up to the
        // zoom. In the picture area's frame.
        readonly property rect subscreensBand: Qt.rect(internal.contentsMargin - imageArea.x,
                                                       textColumn.y + subscreensList.y - imageArea.y,
                                                       subscreensList.implicitWidth, subscreensList.height)
        readonly property size restPicture: Qt.size(deviceImage.paintedWidth, deviceImage.paintedHeight)
        readonly property rect hoveredPicture: {
            const band = internal.subscreensBand
            const rest = internal.restPicture
            const drawn = drawnPart.bounds
            const area = Qt.rect(0, 0, imageArea.width, imageArea.height)
            const zoomed = internal.centredIn(area, rest, internal.deviceImageZoom)
            const shownBand = internal.intersected(band, area)
            if (rest.width <= 0 || rest.height <= 0 || shownBand.width <= 0 || shownBand.height <= 0
                    || !drawnPart.covers(internal.fractionsOf(shownBand, zoomed)))
                return zoomed
            // Kept off the list and off the area's edges.
            const gap = 8
            const beside = Qt.rect(band.x + band.width + gap, gap, area.width - band.x - band.width - 2 * gap,
                                   area.height - 2 * gap)
            const below = Qt.rect(gap, band.y + band.height + gap, area.width - 2 * gap,
                                  area.height - band.y - band.height - 2 * gap)
            const drawnSize = Qt.size(rest.width * drawn.width, rest.height * drawn.height)
            const scaleIn = room => Math.max(0, Math.min(internal.deviceImageZoom, room.width / drawnSize.width,
                                                         room.height / drawnSize.height))
            const room = scaleIn(beside) >= scaleIn(below) ? beside : below
            const scale = scaleIn(room)
            const placed = internal.centredIn(room, drawnSize, scale)
            return Qt.rect(placed.x - drawn.x * rest.width * scale, placed.y - drawn.y * rest.height * scale,
                           rest.width * scale, rest.height * scale)
        }
        readonly property real hoveredScale: internal.restPicture.width > 0
                                             ? internal.hoveredPicture.width / internal.restPicture.width
                                             : internal.deviceImageZoom
        readonly property point hoveredShift: Qt.point(
            internal.hoveredPicture.x + internal.hoveredPicture.width / 2 - imageArea.width / 2,
            internal.hoveredPicture.y + internal.hoveredPicture.height / 2 - imageArea.height / 2)

        readonly property real deviceImageOpacity: root.isDummyDevice
                                                   || (root.deviceStatus === DeviceStatus.FwVersionTooOld
                                                       && root.deviceType === DeviceType.Dongle)
                                                   ? dummyDeviceOpacity : 1

        // The texts' column laid out once the changes of this turn of the
        // event loop are made, ahead of the frame: laid out while the frame
        // polishes it, each item it moves asks for one more frame, which
        // draws nothing.
        function layOutSoon() {
            // qmllint disable
            Qt.callLater(internal.layOut)
            // qmllint enable
        }

        function layOut() {
            subscreensList.layOut()
            textColumn.ensurePolished()
        }

        function centredIn(room, size, scale: real): rect {
            const width = size.width * scale
            const height = size.height * scale
            return Qt.rect(room.x + (room.width - width) / 2, room.y + (room.height - height) / 2, width, height)
        }

        // `rect` in fractions of a picture painted over `painted`.
        function fractionsOf(rect, painted): rect {
            return Qt.rect((rect.x - painted.x) / painted.width, (rect.y - painted.y) / painted.height,
                           rect.width / painted.width, rect.height / painted.height)
        }

        function intersected(a, b): rect {
            const left = Math.max(a.x, b.x)
            const top = Math.max(a.y, b.y)
            return Qt.rect(left, top, Math.max(0, Math.min(a.x + a.width, b.x + b.width) - left),
                           Math.max(0, Math.min(a.y + a.height, b.y + b.height) - top))
        }

        // No model, no rows, or rows all hidden (a dock-only device without
        // its dock): no sub-screen to open, and the tap does nothing.
        function handleClick() {
            const model = root.subscreensModel
            if (!model || ModelUtils.getIndexByValue(model, "isVisible", true) === -1)
                return
            root.subscreenSelected(model.firstVisibleSubscreen())
        }
    }

    DrawnPart {
        id: drawnPart

        source: root.homeScreenImageSource
    }

    Rectangle {
        id: background

        objectName: "background"
        anchors.fill: parent
        color: Palettes.neutral700
        border.width: 1
        border.color: Palettes.neutral700
    }

    Item {
        id: imageArea

        objectName: "imageArea"
        anchors.fill: parent
        anchors.topMargin: internal.deviceImageTopMargin
        anchors.leftMargin: 1
        anchors.rightMargin: 1
        anchors.bottomMargin: 1
        clip: true

        Image {
            id: deviceImage

            objectName: "deviceImage"
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: internal.imageShiftX
            anchors.verticalCenterOffset: internal.imageShiftY
            width: parent.width / internal.deviceImageZoom
            height: parent.height / internal.deviceImageZoom
            source: root.homeScreenImageSource
            fillMode: Image.PreserveAspectFit
            // Decoded once, at the size the hover's zoom shows it at (Qt
            // Quick adds the pixel ratio), so no frame of the zoom decodes it
            // anew; at rest drawn from its mipmaps. One size, not a width and
            // a height in turn (which the linter of Qt 6.4 would rather have).
            // qmllint disable type
            sourceSize: Qt.size(Math.ceil(width * internal.deviceImageZoom), Math.ceil(height * internal.deviceImageZoom))
            // qmllint enable type
            mipmap: true
            transformOrigin: internal.deviceImageTansformOrigin
            opacity: internal.deviceImageOpacity
        }

        Rectangle {
            objectName: "dummyDeviceNotice"
            anchors.centerIn: parent
            width: 230
            height: 46
            visible: root.isDummyDevice
            color: "transparent"
            border.width: 1
            border.color: Palettes.accent500

            Text {
                anchors.fill: parent
                text: qsTr("The wireless receiver is connected but the device is currently off")
                font: Fonts.body2
                color: Palettes.neutral00
                wrapMode: Text.WordWrap
                elide: Text.ElideMiddle
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    Rectangle {
        id: dimOverlay

        objectName: "dimOverlay"
        anchors.fill: parent
        anchors.margins: 1
        color: Palettes.neutral900
        opacity: 0
    }

    // Taps that no control inside takes: the buttons, the sub-screen items
    // and the message's link handle their own.
    TapHandler {
        onTapped: internal.handleClick()
    }

    HoverHandler {
        id: hoverHandler
    }

    ColumnLayout {
        id: textColumn

        objectName: "textColumn"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: internal.contentsMargin
        spacing: 4

        Text {
            objectName: "deviceTypeNameLabel"
            text: root.deviceTypeName
            textFormat: Text.PlainText
            font: Fonts.subtitle3
            color: Palettes.accent500
        }

        RowLayout {
            spacing: 8

            Text {
                id: deviceNameLabel

                objectName: "deviceNameLabel"
                // The name comes from the device: shown as typed, never as markup.
                text: root.deviceName
                textFormat: Text.PlainText
                font: internal.titleFont
                color: Palettes.neutral200
            }

            InfoIcon {
                objectName: "errorIcon"
                Layout.alignment: Qt.AlignVCenter
                Layout.bottomMargin: 2
                visible: internal.deviceErrorTooltipMessage !== ""
                iconType: InfoIcon.IconType.Error
                sourceSize: Qt.size(20, 20)
                tooltipText: internal.deviceErrorTooltipMessage
            }

            DeviceBatteryIcon {
                objectName: "batteryIcon"
                Layout.alignment: Qt.AlignVCenter
                visible: root.deviceSupportsBattery
                batteryLevel: root.deviceBatteryLevel
                batteryChargingState: root.deviceBatteryChargingState
            }
        }

        Text {
            id: deviceErrorMessageLabel

            objectName: "deviceErrorMessageLabel"
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.topMargin: 21
            Layout.bottomMargin: 24
            visible: internal.deviceErrorMessage !== ""
            textFormat: Text.RichText
            text: "<style>a { color: %1; }</style>%2".arg(Palettes.accent500.toString()).arg(internal.deviceErrorMessage)
            font: Fonts.body2
            color: Palettes.neutral300
            wrapMode: Text.WordWrap
            onLinkActivated: (link) => Qt.openUrlExternally(link)

            HoverHandler {
                cursorShape: deviceErrorMessageLabel.hoveredLink !== "" ? Qt.PointingHandCursor : undefined
            }
        }

        Button {
            objectName: "resetToDefaultButton"
            Layout.topMargin: 4
            visible: root.deviceStatus === DeviceStatus.ResetToDefaultRequired
            highlighted: true
            text: qsTr("Reset to Default")
            onClicked: factoryResetDialog.open()
        }

        Button {
            objectName: "updateFirmwareButton"
            Layout.topMargin: 4
            visible: root.deviceStatus === DeviceStatus.Bootloader || root.deviceStatus === DeviceStatus.FwVersionTooOld
            enabled: root.isReadyToStartDFU
            highlighted: true
            text: qsTr("Update the firmware")
            onClicked: root.updateFwClicked()
        }

        SubscreensList {
            id: subscreensList

            objectName: "subscreensList"
            Layout.fillWidth: true
            Layout.topMargin: internal.subscreensListTopMargin
            Layout.leftMargin: internal.subscreensListOffset
            opacity: internal.subscreensListOpacity
            model: root.subscreensModel
            onSubscreenSelected: (subscreen) => root.subscreenSelected(subscreen)
        }
    }

    DeviceFactoryResetDialog {
        id: factoryResetDialog

        objectName: "factoryResetDialog"
        deviceName: root.deviceName
        onConfirmed: root.resetToDefaultClicked()
    }

    states: State {
        name: "hovered"
        when: hoverHandler.hovered

        PropertyChanges {
            target: internal
            subscreensListOffset: 0
            subscreensListOpacity: 1
        }
        PropertyChanges {
            target: background
            border.color: Palettes.neutral500
        }
        PropertyChanges {
            target: deviceImage
            scale: internal.hoveredScale
        }
        PropertyChanges {
            target: internal
            imageShiftX: internal.hoveredShift.x
            imageShiftY: internal.hoveredShift.y
        }
        PropertyChanges {
            target: dimOverlay
            opacity: 0.5
        }
    }

    transitions: Transition {
        ParallelAnimation {
            ColorAnimation {
                duration: internal.duration
                easing.type: Easing.Linear
            }
            NumberAnimation {
                properties: "opacity,scale"
                duration: internal.duration
                easing.type: Easing.OutSine
            }
            NumberAnimation {
                target: internal
                properties: "imageShiftX,imageShiftY"
                duration: internal.duration
                easing.type: Easing.OutSine
            }
            NumberAnimation {
                target: internal
                properties: "subscreensListOffset,subscreensListOpacity"
                duration: internal.duration
                easing.type: Easing.OutCubic
            }
        }
    }

    // The device's sub-screens in the model's order; hidden ones take no room.
    component SubscreensList: Item {
        id: list

        property DeviceSubscreensModel model

        signal subscreenSelected(int subscreen)

        function layOut() {
            subscreensColumn.ensurePolished()
        }

        implicitWidth: subscreensColumn.implicitWidth
        implicitHeight: subscreensColumn.implicitHeight

        ColumnLayout {
            id: subscreensColumn

            anchors.fill: parent
            spacing: 0

            Repeater {
                model: list.model

                SubscreenItem {
                    id: item

                    onClicked: list.subscreenSelected(item.subscreen)
                }
            }
        }
    }

    component SubscreenItem: ItemDelegate {
        id: subscreenItem

        required property int subscreen
        required property string name
        required property bool isVisible

        objectName: "subscreenItem"
        implicitWidth: 180
        implicitHeight: 28
        padding: 0
        visible: isVisible
        background: Item {}

        contentItem: Text {
            text: subscreenItem.name
            font: Fonts.subtitle2
            verticalAlignment: Text.AlignVCenter
            color: subscreenItem.pressed ? Palettes.accent500
                                         : subscreenItem.hovered ? Palettes.neutral100 : Palettes.neutral300

            Behavior on color {
                ColorAnimation {
                    duration: 100
                }
            }
        }
    }
}
