import QtQuick
import QtQuick.Controls
import Nv.Components 1.0
import Nv.Macros 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// The edited macro's events, all or the presses only. Rows of the shown
// view are mapped to rows of the full list before an edit; while recording
// the newest event stays in view under a "Recording…" frame.
Item {
    id: root

    // The delegate below reaches this file's ids.
    // qmllint disable unqualified

    required property MacroEventsListModel model
    required property var filteredModel
    property bool recordingActive: false
    property bool filteringEnabled: false

    onRecordingActiveChanged: internal.scrollToEnd()

    Rectangle {
        id: recordingBorder

        objectName: "recordingBorder"
        anchors.fill: parent
        anchors.margins: -1
        color: "transparent"
        border.width: 1
        border.color: Palettes.error
        opacity: root.recordingActive ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: 100 }
        }

        Rectangle {
            objectName: "recordingStrip"
            anchors.bottom: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: internal.recordingHeaderHeight
            color: Palettes.error

            Text {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 2
                font: Fonts.subtitle3
                color: Palettes.neutral00
                text: qsTr("Recording\u2026")
            }
        }
    }

    ScrollView {
        id: eventsView

        objectName: "eventsView"
        anchors.fill: parent
        clip: true

        // The style's bar, hidden while a recording runs.
        ScrollBar.vertical.objectName: "eventsScrollBar"
        ScrollBar.vertical.visible: eventsView.contentHeight > eventsView.height && !root.recordingActive

        DroppableListView {
            id: events

            objectName: "events"
            width: eventsView.width
            spacing: 2
            animatedAddRemove: false
            model: root.filteringEnabled ? root.filteredModel : root.model
            onCountChanged: internal.scrollToEnd()

            delegate: MacroEventDelegate {
                id: row

                width: events.width
                dragParent: root
                dragXOffset: 4
                dragEnabled: !root.filteringEnabled
                onRemoveClicked: internal.removeEvent(row.index)
                onEventDelayChanged: delay => internal.updateEventDelay(row.index, delay)
                onDropped: (from, to) => root.model.moveEvent(from, to)
            }
        }
    }

    EmptyPanelPlaceholder {
        objectName: "eventsPlaceholder"
        anchors.fill: parent
        visible: events.count <= 0
        icon: "empty-macro-events-list.svg"
        text: qsTr("Macro events will appear here after you start recording")
        maximumWidth: 236
        verticalOffset: -32
    }

    QtObject {
        id: internal

        readonly property int recordingHeaderHeight: 16

        function getRow(row: int): int {
            return root.filteringEnabled ? ModelUtils.mappedToSourceRow(root.filteredModel, row) : row
        }

        function removeEvent(row: int) {
            root.model.removeEvent(internal.getRow(row))
        }

        function updateEventDelay(row: int, delay: int) {
            root.model.updateEventDelay(internal.getRow(row), delay)
        }

        // The newest row at the foot, and a whole row at the top, not one
        // half under the recording strip: the view starts on a row's top
        // edge, with what room that needs below the last row.
        function positionAtEnd() {
            events.forceLayout()
            const count = events.count
            const pitch = count > 0 ? (events.contentHeight + events.spacing) / count : 0
            const whole = pitch > 0 ? Math.max(1, Math.floor((events.height + events.spacing) / pitch)) : 0
            if (count <= whole) {
                events.bottomMargin = 0
                events.positionViewAtEnd()
                return
            }
            const top = (count - whole) * pitch
            events.bottomMargin = Math.max(0, top + events.height - events.contentHeight)
            events.contentY = events.originY + top
        }

        // One scroll per pass of the event loop, once the new rows are laid out.
        function scrollToEnd() {
            // qmllint disable
            if (root.recordingActive)
                Qt.callLater(internal.positionAtEnd)
            // qmllint enable
        }
    }
}
