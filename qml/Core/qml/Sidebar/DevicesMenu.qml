import QtQuick
import Nv.Core 1.0

// Stand-in for the devices menu until its own file lands: its public surface
// and the open/close timing the application menu depends on, nothing drawn.
Item {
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

    width: internal.isExpanded ? internal.expandedWidth : deviceSettingsMode ? internal.minimizedWidth : 0

    onExternallyExpandedChanged: internal.onExpandedChanged()

    Timer {
        id: expandTimer

        interval: internal.expandDelay
        onTriggered: internal.isExpanded = true
    }

    Timer {
        id: collapseTimer

        interval: internal.expandDuration
        onTriggered: internal.isCollapsed = !internal.isExpanded
    }

    QtObject {
        id: internal

        readonly property int expandDelay: 500
        readonly property int expandDuration: 260
        readonly property int expandedWidth: 288
        readonly property int minimizedWidth: 96
        property bool isExpanded: false
        property bool isCollapsed: true

        function onExpandedChanged() {
            expandTimer.running = root.externallyExpanded
            if (!root.externallyExpanded)
                isExpanded = false
        }

        // A collapse reads not-collapsed from its start; either way the
        // animation's end settles it.
        onIsExpandedChanged: {
            if (!isExpanded)
                isCollapsed = false
            collapseTimer.restart()
        }
    }
}
