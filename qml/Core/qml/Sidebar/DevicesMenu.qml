pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Core
import Nv.Components
import Nv.QmlEnums
import Nv.QmlUtils
import Nv.Style

// The panel beside the side bar's buttons: hidden, a narrow column of the
// active device's sub-screens beside the device settings, or slid out with
// the devices of one type and the sub-screens of the selected one.
Pane {
    id: root

    required property QtObject devicesModel
    required property DeviceModel activeDeviceModel
    required property int activeSubscreen
    required property int selectedDeviceType
    property bool deviceSettingsMode: false
    property bool externallyExpanded: false
    readonly property alias expanded: internal.isExpanded
    readonly property alias collapsed: internal.isCollapsed

    signal deviceSubscreenSelected(var devId, int subscreen)
    signal activeSubscreenRemoved()

    padding: 0
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight

    onExternallyExpandedChanged: internal.onExpandedChanged()
    onEnabledChanged: internal.updateInternallyExpanded()
    // The jump between "hidden" and "minimized" cuts a running collapse off
    // before its last step; the menu counts as collapsed all the same, so
    // whoever waits for it forgets what was hovered.
    onDeviceSettingsModeChanged: {
        if (!internal.isExpanded)
            internal.isCollapsed = true
    }

    QtObject {
        id: internal

        // Kept by hand rather than bound: entering a state moves the hover
        // handler, whose hover then changes while this flag's own change is
        // being handled.
        property bool internallyExpanded: false
        readonly property bool isHidden: !isExpanded && !root.deviceSettingsMode
        readonly property bool isMinimized: !isExpanded && root.deviceSettingsMode
        property bool isExpanded: false
        property bool isCollapsed: true
        readonly property int deviceItemWidth: 96
        readonly property int expandedWidth: 288
        readonly property int minimizedWidth: 96
        readonly property int expandDuration: 260
        property real deviceIconOffset: 0
        property real subscreenIconOpacity: 0
        property real subscreenTextOpacity: 0
        property var selectedDeviceId
        readonly property var selectedSubscreensModel: {
            if (!selectedDeviceId)
                return null
            const row = ModelUtils.getIndexByValue(root.devicesModel, "deviceId", selectedDeviceId)
            if (row === -1)
                return null
            return ModelUtils.getData(root.devicesModel, row, "subscreensModel")
        }

        // The device model's enumeration and id types are the core's,
        // unknown to the linter.
        // qmllint disable type
        readonly property int activeDeviceType: root.activeDeviceModel.deviceType
        readonly property var activeDeviceId: root.activeDeviceModel.deviceId
        // qmllint enable type

        readonly property int expandDelay: 500
        readonly property int slideDuration: 100
        readonly property int colorDuration: 100
        readonly property int subscreenToolTipDelay: 200
        readonly property int rowHeight: 56
        readonly property int visibleTiles: 3

        // The keyboard holds the open menu while the focus is inside it, as
        // the pointer does; a row choice lets go of both.
        property bool focusHeld: false
        readonly property bool focusInside: {
            for (let item = root.Window.activeFocusItem; item; item = item.parent) {
                if (item === root)
                    return true
            }
            return false
        }

        onInternallyExpandedChanged: onExpandedChanged()
        onFocusInsideChanged: updateFocusHold()
        onIsExpandedChanged: updateFocusHold()

        onFocusHeldChanged: updateInternallyExpanded()

        function updateFocusHold() {
            focusHeld = focusInside && isExpanded && hoverHandler.enabled
        }

        function updateInternallyExpanded() {
            internallyExpanded = (hoverHandler.hovered || focusHeld) && root.enabled
        }

        function onExpandedChanged() {
            const expanded = internallyExpanded || root.externallyExpanded
            expandTimer.running = expanded
            if (!expanded)
                isExpanded = false
        }

        function isSelectedDevice(deviceId) {
            return String(deviceId) === String(selectedDeviceId)
        }

        // The strip steps from where a running slide ends, never past its
        // last tile.
        function stepRight() {
            const from = slideAnimation.running ? slideBehavior.targetValue : deviceListView.contentX
            const last = Math.max(0, deviceListView.contentWidth - deviceListView.width)
            deviceListView.contentX = Math.max(0, Math.min(from + deviceItemWidth, last))
        }

        function stepLeft() {
            if (deviceListView.contentX < deviceItemWidth)
                deviceListView.contentX = 0
            else
                deviceListView.contentX = deviceListView.contentX - deviceItemWidth
        }

        // A tile that takes the keyboard focus slides into view.
        function showTile(tile) {
            const last = Math.max(0, deviceListView.contentWidth - deviceListView.width)
            let target = deviceListView.contentX
            if (tile.x < target)
                target = tile.x
            else if (tile.x + tile.width > target + deviceListView.width)
                target = tile.x + tile.width - deviceListView.width
            deviceListView.contentX = Math.max(0, Math.min(target, last))
        }

        function clickTile(tile) {
            if (tile.isAlerted)
                return
            selectedDeviceId = tile.deviceId
            // A device that has not been ready yet has no sub-screens to look in.
            if (!tile.subscreensModel)
                return
            const row = ModelUtils.getIndexByValue(tile.subscreensModel, "subscreen", root.activeSubscreen)
            if (root.selectedDeviceType === internal.activeDeviceType && row !== -1)
                root.deviceSubscreenSelected(selectedDeviceId, root.activeSubscreen)
        }

        function clickSubscreen(subscreen) {
            root.deviceSubscreenSelected(selectedDeviceId, subscreen)
            if (isExpanded)
                hoverHandler.enabled = false
        }
    }

    HoverHandler {
        id: hoverHandler

        acceptedDevices: PointerDevice.Mouse
        onEnabledChanged: internal.updateFocusHold()
        onHoveredChanged: internal.updateInternallyExpanded()
    }

    Timer {
        id: expandTimer

        interval: internal.expandDelay
        onTriggered: internal.isExpanded = true
    }

    Binding {
        target: internal
        property: "selectedDeviceId"
        when: !internal.internallyExpanded
        restoreMode: Binding.RestoreNone
        value: {
            if (root.selectedDeviceType === internal.activeDeviceType)
                return internal.activeDeviceId
            if (!root.devicesModel)
                return undefined
            if (ModelUtils.rowCount(root.devicesModel) === 0)
                return undefined
            return ModelUtils.getData(root.devicesModel, 0, "deviceId")
        }
    }

    // Only the active device's sub-screens lead anywhere: another device of
    // the type losing its media dock leaves the active screen alone.
    Connections {
        target: internal.selectedSubscreensModel
        enabled: !!internal.selectedSubscreensModel
        ignoreUnknownSignals: true

        function onIsVisibleChanged(subscreen: int, state: bool) {
            if (!state && subscreen === root.activeSubscreen
                    && String(internal.selectedDeviceId) === String(internal.activeDeviceId))
                root.activeSubscreenRemoved()
        }
    }

    background: Rectangle {
        color: Palettes.neutral800

        Image {
            objectName: "devicesMenuShadow"
            anchors.left: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: sourceSize.width
            source: Assets.asset("misc", "shadow-right.svg")
            sourceSize.width: 20
            sourceSize.height: 20
            fillMode: Image.TileVertically
            opacity: internal.isExpanded ? 1 : 0
            visible: opacity > 0

            Behavior on opacity {
                NumberAnimation { duration: internal.expandDuration }
            }
        }
    }

    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
        spacing: 0
        clip: true
        // Nothing of a closed menu takes the focus.
        visible: root.width > 0

        Item {
            id: deviceSelectorContainer

            Layout.fillWidth: true
            Layout.preferredHeight: 80

            ListView {
                id: deviceListView

                objectName: "deviceListView"
                anchors.fill: parent
                visible: opacity > 0
                opacity: 0
                orientation: ListView.Horizontal
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                interactive: false
                model: root.devicesModel

                delegate: DeviceListDelegate {
                    id: tile

                    isSelected: internal.isSelectedDevice(deviceId)
                    isAlerted: deviceStatus !== DeviceStatus.Ok
                    onClicked: internal.clickTile(tile)
                    onActiveFocusChanged: {
                        if (activeFocus)
                            internal.showTile(tile)
                    }
                }

                Behavior on contentX {
                    id: slideBehavior

                    NumberAnimation {
                        id: slideAnimation

                        duration: internal.slideDuration
                    }
                }

                IconButton {
                    objectName: "leftArrow"
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.topMargin: 16
                    focusPolicy: Qt.NoFocus
                    icon.source: Assets.icon("arrows", "left.svg")
                    visible: deviceListView.count > internal.visibleTiles && !deviceListView.atXBeginning
                             && deviceListView.contentWidth > deviceListView.width
                    onClicked: internal.stepLeft()
                }

                IconButton {
                    objectName: "rightArrow"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.topMargin: 16
                    focusPolicy: Qt.NoFocus
                    icon.source: Assets.icon("arrows", "right.svg")
                    visible: deviceListView.count > internal.visibleTiles && !deviceListView.atXEnd
                             && deviceListView.contentWidth > deviceListView.width
                    onClicked: internal.stepRight()
                }
            }

            Item {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: internal.minimizedWidth

                Image {
                    id: minimizedDeviceIcon

                    objectName: "minimizedDeviceIcon"
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: internal.deviceIconOffset
                    width: 28
                    height: 36
                    opacity: 0
                    visible: opacity > 0
                    source: root.activeDeviceModel.deviceIconSource
                    // Drawn at the size shown (Qt Quick adds the pixel
                    // ratio), its proportions kept.
                    sourceSize.width: width
                    sourceSize.height: height
                    fillMode: Image.PreserveAspectFit
                }

                Rectangle {
                    objectName: "minimizedDeviceIconVeil"
                    anchors.fill: minimizedDeviceIcon
                    color: Palettes.neutral800
                    opacity: root.enabled ? 0 : 0.3
                    visible: opacity > 0

                    Behavior on opacity {
                        NumberAnimation { duration: internal.colorDuration }
                    }
                }
            }

            Rectangle {
                objectName: "deviceSelectorSeparator"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Palettes.neutral600
                opacity: internal.isExpanded ? 1 : 0
                visible: opacity > 0

                Behavior on opacity {
                    NumberAnimation { duration: internal.expandDuration }
                }
            }
        }

        Item {
            Layout.fillHeight: true
            Layout.fillWidth: true

            // A positioner, not a layout: Qt 6.4's layouts can still hold a
            // row the repeater has just dropped and read it while the menu's
            // width animates.
            Column {
                id: subscreenRows

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                spacing: 0

                Repeater {
                    model: internal.selectedSubscreensModel

                    delegate: SubscreenItem {
                        id: row

                        visible: isVisible
                        width: subscreenRows.width
                        height: internal.rowHeight
                        isActive: root.activeSubscreen === subscreen
                                  && root.selectedDeviceType === internal.activeDeviceType
                        onClicked: internal.clickSubscreen(row.subscreen)
                    }
                }
            }
        }
    }

    // qmllint enable deferred-property-id

    states: [
        State {
            name: "hidden"
            when: internal.isHidden

            PropertyChanges {
                target: root
                width: 0
            }
            PropertyChanges {
                target: hoverHandler
                explicit: true
                parent: root.contentItem
                enabled: false
            }
            PropertyChanges {
                target: internal
                subscreenIconOpacity: 0
            }
        },
        State {
            name: "minimized"
            when: internal.isMinimized

            PropertyChanges {
                target: root
                width: internal.minimizedWidth
            }
            PropertyChanges {
                target: minimizedDeviceIcon
                opacity: 1
            }
            PropertyChanges {
                target: hoverHandler
                explicit: true
                parent: deviceSelectorContainer
                enabled: true
            }
            PropertyChanges {
                target: internal
                subscreenIconOpacity: 1
            }
        },
        State {
            name: "expanded"
            when: internal.isExpanded

            PropertyChanges {
                target: root
                width: internal.expandedWidth
            }
            PropertyChanges {
                target: deviceListView
                opacity: 1
            }
            PropertyChanges {
                target: hoverHandler
                explicit: true
                parent: root.contentItem
                enabled: true
            }
            PropertyChanges {
                target: internal
                subscreenIconOpacity: 1
                subscreenTextOpacity: 1
                deviceIconOffset: -12
            }
        }
    ]

    transitions: [
        Transition {
            from: "minimized"
            to: "expanded"
            reversible: true

            ParallelAnimation {
                SequentialAnimation {
                    PropertyAction {
                        target: internal
                        property: "isCollapsed"
                        value: true
                    }
                    NumberAnimation {
                        target: internal
                        property: "deviceIconOffset"
                        duration: internal.expandDuration / 2
                    }
                    ParallelAnimation {
                        NumberAnimation {
                            target: minimizedDeviceIcon
                            property: "opacity"
                            duration: internal.expandDuration / 2
                        }
                        NumberAnimation {
                            target: deviceListView
                            property: "opacity"
                            duration: internal.expandDuration / 2
                        }
                        NumberAnimation {
                            target: internal
                            property: "subscreenTextOpacity"
                            duration: internal.expandDuration / 2
                        }
                    }
                    PropertyAction {
                        target: internal
                        property: "isCollapsed"
                        value: false
                    }
                }
                NumberAnimation {
                    target: root
                    property: "width"
                    duration: internal.expandDuration
                    easing.type: Easing.OutCubic
                }
            }
        },
        Transition {
            from: "hidden"
            to: "expanded"
            reversible: true

            ParallelAnimation {
                NumberAnimation {
                    target: root
                    property: "width"
                    duration: internal.expandDuration
                    easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    target: internal
                    properties: "subscreenIconOpacity,subscreenTextOpacity"
                    duration: internal.expandDuration
                }
                SequentialAnimation {
                    PropertyAction {
                        target: internal
                        property: "isCollapsed"
                        value: true
                    }
                    NumberAnimation {
                        target: deviceListView
                        property: "opacity"
                        duration: internal.expandDuration
                    }
                    PropertyAction {
                        target: internal
                        property: "isCollapsed"
                        value: false
                    }
                }
            }
        }
    ]

    // One device of the strip.
    component DeviceListDelegate: Item {
        id: deviceRoot

        required property var deviceId
        required property string deviceName
        required property url deviceSelectorImageSource
        required property int deviceStatus
        required property QtObject subscreensModel
        property bool isSelected: false
        property bool isAlerted: false

        signal clicked()

        implicitWidth: internal.deviceItemWidth
        implicitHeight: 80
        // Only the open menu's tiles: a collapsing one is still drawn, but
        // Tab goes on past it.
        activeFocusOnTab: internal.isExpanded

        Keys.onPressed: event => {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true
                deviceRoot.clicked()
            }
        }

        Rectangle {
            objectName: "tileBackground"
            anchors.fill: parent
            color: delegateInternal.hovered ? Palettes.neutral600 : Palettes.neutral800

            Behavior on color {
                ColorAnimation { duration: internal.colorDuration }
            }
        }

        ToolTip {
            objectName: "tileToolTip"
            text: deviceRoot.deviceName
            visible: tileHover.hovered && deviceNameLabel.truncated
        }

        // The hover comes from a handler: a mouse area's can outlive the
        // pointer's leaving (moved past, or disabled under it) and bring its
        // band and tool tip back.
        HoverHandler {
            id: tileHover

            enabled: root.enabled
            acceptedDevices: PointerDevice.Mouse
        }

        MouseArea {
            anchors.fill: parent
            onClicked: deviceRoot.clicked()
        }

        SvgIconImage {
            objectName: "tileAlertBadge"
            visible: deviceRoot.isAlerted
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 8
            anchors.rightMargin: 8
            source: Assets.icon("status", "alert.svg")
            sourceSize: Qt.size(16, 16)
            color: Palettes.error
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.topMargin: 10
            anchors.bottomMargin: 6
            spacing: 2

            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 28
                Layout.preferredHeight: 36
                source: deviceRoot.deviceSelectorImageSource
                sourceSize.width: 28
                sourceSize.height: 36
                fillMode: Image.PreserveAspectFit
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Text {
                    id: deviceNameLabel

                    objectName: "tileName"
                    anchors.fill: parent
                    text: deviceRoot.deviceName
                    font: Fonts.subtitle3
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: {
                        if (delegateInternal.hovered)
                            return Palettes.neutral100
                        if (deviceRoot.isSelected)
                            return Palettes.accent500
                        return Palettes.neutral300
                    }

                    Behavior on color {
                        ColorAnimation { duration: internal.colorDuration }
                    }
                }
            }
        }

        QtObject {
            id: delegateInternal

            // A lone device has nothing to pick between.
            readonly property bool hovered: tileHover.hovered && root.enabled
                                            && deviceRoot.ListView.view !== null && deviceRoot.ListView.view.count > 1
        }
    }

    // One sub-screen of the selected device: its icon, and its name while
    // the menu is open.
    component SubscreenItem: Item {
        id: subscreenRoot

        required property int subscreen
        required property string name
        required property string iconSource
        required property bool isVisible
        property bool isActive: false
        // A press dragged off the row leaves it, though the handler keeps
        // its hover until the release.
        readonly property bool hovered: rowHover.hovered && root.enabled
                                        && (!menuDelegateMouseArea.pressed || menuDelegateMouseArea.containsMouse)

        signal clicked()

        // The open menu's rows, and the minimized menu's icons.
        activeFocusOnTab: internal.isExpanded || root.deviceSettingsMode

        Keys.onPressed: event => {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true
                subscreenRoot.clicked()
            }
        }

        Rectangle {
            objectName: "subscreenBackground"
            anchors.fill: parent
            color: subscreenRoot.hovered ? Palettes.neutral600 : Palettes.neutral800

            Behavior on color {
                ColorAnimation { duration: internal.colorDuration }
            }
        }

        ToolTip {
            objectName: "subscreenToolTip"
            parent: menuDelegateIcon
            delay: internal.subscreenToolTipDelay
            text: subscreenRoot.name
            visible: subscreenRoot.hovered && !internal.isExpanded
        }

        // As the tile's: the hover from a handler.
        HoverHandler {
            id: rowHover

            enabled: root.enabled
            acceptedDevices: PointerDevice.Mouse
        }

        MouseArea {
            id: menuDelegateMouseArea

            anchors.fill: parent
            // Only for where a press is: the hover is the handler's.
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton
            onClicked: subscreenRoot.clicked()
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 36
            spacing: 24

            SvgIconImage {
                id: menuDelegateIcon

                objectName: "subscreenIcon"
                Layout.alignment: Qt.AlignVCenter
                sourceSize: Qt.size(24, 24)
                source: subscreenRoot.iconSource
                opacity: internal.subscreenIconOpacity
                color: {
                    if (!root.enabled)
                        return Palettes.neutral500
                    if (subscreenRoot.isActive)
                        return Palettes.accent500
                    if (menuDelegateMouseArea.containsPress)
                        return Palettes.accent500
                    if (subscreenRoot.hovered)
                        return Palettes.neutral100
                    return Palettes.neutral300
                }

                Behavior on color {
                    ColorAnimation { duration: internal.colorDuration }
                }
            }

            Text {
                objectName: "subscreenName"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: subscreenRoot.name
                font: Fonts.subtitle2
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                opacity: internal.subscreenTextOpacity
                color: menuDelegateIcon.color
            }
        }
    }
}
