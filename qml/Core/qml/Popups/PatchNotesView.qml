pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Core 1.0
import Nv.Style 1.0

// The notes by type in a scrolling list, and Cancel and Install now for an
// update still to be installed.
ColumnLayout {
    id: root

    property PatchNotesModel model: null
    property bool isPendingUpdate: true

    signal requestClose()
    signal installClicked()

    Item {
        Layout.topMargin: 15
        Layout.fillHeight: true
        Layout.fillWidth: true

        ScrollView {
            anchors.fill: parent
            clip: true

            ListView {
                id: notificationsListView

                objectName: "notesList"
                anchors.fill: parent
                spacing: 20
                highlightMoveDuration: 0
                boundsBehavior: Flickable.StopAtBounds
                model: root.model
                delegate: PatchNotesDelegate {
                    count: notificationsListView.count
                    width: notificationsListView.width
                }
            }
        }
    }

    RowLayout {
        objectName: "buttonsRow"
        Layout.alignment: Qt.AlignRight
        Layout.preferredHeight: 12
        Layout.topMargin: 16
        spacing: 8
        visible: root.isPendingUpdate

        Button {
            id: rejectButton

            objectName: "cancelButton"
            Layout.preferredWidth: 124
            text: qsTr("Cancel")
            onClicked: root.requestClose()
        }

        Button {
            id: finishedButton

            objectName: "installButton"
            Layout.preferredWidth: 124
            text: qsTr("Install now")
            highlighted: true
            onClicked: {
                root.installClicked()
                root.requestClose()
            }
        }
    }
}
