import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Macros 1.0

// The selected macro's editor: its options beside its events, both over the
// one recording model. The events stay untouchable while a recording runs.
// Narrower than both need, the editor scrolls sideways: each event's key and
// delay stay in reach, and nothing of the events is drawn over the options.
Item {
    id: root

    property MacroRecordingModel model

    signal goToRemapRequested()

    Flickable {
        id: view

        objectName: "macroSettingsView"
        anchors.fill: parent
        // The events' "Recording…" strip lies above their panel.
        anchors.topMargin: -internal.stripRoom
        clip: true
        contentWidth: Math.max(width, internal.leastWidth)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        onContentWidthChanged: internal.clampView()
        onWidthChanged: internal.clampView()

        ScrollBar.horizontal: ScrollBar {
            objectName: "macroSettingsScrollBar"
            policy: view.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        // A wheel that nothing inside takes moves the editor sideways.
        WheelHandler {
            objectName: "macroSettingsWheel"
            target: null
            enabled: view.interactive
            onWheel: event => internal.wheelStep(event)
        }

        RowLayout {
            x: internal.margin
            y: internal.stripRoom
            width: view.contentWidth - 2 * internal.margin
            height: view.height - internal.stripRoom - internal.margin
            spacing: internal.margin

            MacroRecordingPanel {
                objectName: "recordingPanel"
                Layout.preferredWidth: 380
                Layout.fillHeight: true
                model: root.model
                onGoToRemapRequested: root.goToRemapRequested()
            }

            MacroEventsListPanel {
                objectName: "eventsListPanel"
                Layout.fillWidth: true
                Layout.minimumWidth: internal.eventsLeastWidth
                Layout.fillHeight: true
                enabled: !root.model.recordingActive
                model: root.model.macroEventsModel
                filteredModel: root.model.filteredMacroEventsModel
                recordingActive: root.model.recordingActive
                filteringEnabled: root.model.showPressMacroEventsOnly
            }
        }
    }

    QtObject {
        id: internal

        readonly property int margin: 16
        readonly property int stripRoom: 17
        // Room for a row's number, key, delay box and bin, and for the
        // placeholder's hint of an empty list.
        readonly property int eventsLeastWidth: 280
        readonly property int leastWidth: 380 + eventsLeastWidth + 3 * internal.margin

        function clampView() {
            const end = Math.max(0, view.contentWidth - view.width)
            if (view.contentX > end)
                view.contentX = end
        }

        function wheelStep(event) {
            const step = 20
            const delta = event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y
            const end = Math.max(0, view.contentWidth - view.width)
            view.contentX = delta > 0 ? Math.max(view.contentX - step, 0) : Math.min(view.contentX + step, end)
        }
    }
}
