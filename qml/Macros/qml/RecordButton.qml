import QtQuick
import QtQuick.Layouts
import Nv.Macros 1.0
import Nv.Style 1.0

// Starts a recording on the release of a click and stops it on the press of
// one; the press that stopped a recording never starts one on its release.
Button {
    id: root

    required property MacroRecordingModel model
    property bool macroHasEvents: false

    opacity: root.enabled ? 1 : 0.5

    Behavior on opacity {
        NumberAnimation { duration: 100 }
    }

    onPressed: {
        if (root.model.recordingActive) {
            root.model.stopRecording()
            internal.stopRecordingGuard = true
        }
    }

    onReleased: {
        if (!root.model.recordingActive && !internal.stopRecordingGuard)
            root.model.startRecording()
        internal.stopRecordingGuard = false
    }

    background: Rectangle {
        objectName: "recordBackground"
        color: "transparent"
        border.color: root.model.recordingActive ? Palettes.neutral300 : Palettes.error

        Behavior on border.color {
            ColorAnimation { duration: 100 }
        }
    }

    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitWidth: contents.implicitWidth
        implicitHeight: contents.implicitHeight

        RowLayout {
            id: contents

            anchors.centerIn: parent
            spacing: 4

            SvgIconImage {
                objectName: "recordIcon"
                Layout.alignment: Qt.AlignVCenter
                source: root.model.recordingActive ? Assets.icon("macro", "stop.svg")
                                                   : Assets.icon("macro", "record.svg")
                color: root.model.recordingActive ? Palettes.neutral300 : Palettes.error
                sourceSize: Qt.size(20, 20)
            }

            Text {
                objectName: "recordText"
                Layout.alignment: Qt.AlignVCenter
                text: internal.text
                font: Fonts.body2
                color: root.hovered ? Palettes.neutral00 : Palettes.neutral100

                Behavior on color {
                    ColorAnimation { duration: 100 }
                }
            }
        }
    }

    // qmllint enable deferred-property-id

    QtObject {
        id: internal

        property bool stopRecordingGuard: false
        readonly property string text: {
            if (root.model.recordingActive)
                return qsTr("Stop Recording")
            if (root.macroHasEvents)
                return qsTr("Continue Recording")
            return qsTr("Start Recording")
        }
    }
}
