import QtQuick
import QtQuick.Layouts
import Nv.Macros 1.0

// The selected macro's editor: its options beside its events, both over the
// one recording model. The events stay untouchable while a recording runs.
Item {
    id: root

    property MacroRecordingModel model

    signal goToRemapRequested()

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: internal.margin
        anchors.rightMargin: internal.margin
        anchors.bottomMargin: internal.margin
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
            Layout.fillHeight: true
            enabled: !root.model.recordingActive
            model: root.model.macroEventsModel
            filteredModel: root.model.filteredMacroEventsModel
            recordingActive: root.model.recordingActive
            filteringEnabled: root.model.showPressMacroEventsOnly
        }
    }

    QtObject {
        id: internal

        readonly property int margin: 16
    }
}
