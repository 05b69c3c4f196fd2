import QtQuick
import QtQuick.Layouts
import Nv.Style 1.0

// The basic look of a notification: title, time stamp, description and up
// to two links, which the notification's own component switches on.
Item {
    id: root

    component PressedText: Text {
        id: pressedText

        signal clicked()

        color: Palettes.accent500
        font: Fonts.hyperlink

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: pressedText.clicked()
        }
    }

    required property QtObject model
    property bool hasGoToSettingsButton: false
    property bool hasViewPatchNotesButton: false

    signal goToSettingsClicked()
    signal viewPatchNotesClicked()

    implicitWidth: 456
    implicitHeight: contentLayout.implicitHeight

    ColumnLayout {
        id: contentLayout

        anchors.fill: parent
        spacing: 8

        // Titles and descriptions may carry outside text (device names,
        // server answers): never read as markup. The model goes with its
        // notification, before the row leaves the view. Its properties are
        // its own class's, unknown to the linter.
        // qmllint disable type
        Text {
            objectName: "title"
            Layout.fillWidth: true
            text: root.model ? root.model.title : ""
            textFormat: Text.PlainText
            font: Fonts.subtitle1
            color: Palettes.neutral300
        }

        Text {
            objectName: "timestamp"
            text: root.model ? root.model.timestamp : ""
            textFormat: Text.PlainText
            font: Fonts.body2
            color: Palettes.neutral500
        }

        Text {
            objectName: "description"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: root.model ? root.model.description : ""
            textFormat: Text.PlainText
            font: Fonts.body2
            color: Palettes.neutral300
            wrapMode: Text.WordWrap
        }
        // qmllint enable type

        RowLayout {
            objectName: "linkRow"
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 16
            spacing: 8

            PressedText {
                objectName: "viewPatchNotesLink"
                visible: root.hasViewPatchNotesButton
                text: qsTr("View patch notes")
                onClicked: root.viewPatchNotesClicked()
            }

            PressedText {
                objectName: "goToSettingsLink"
                visible: root.hasGoToSettingsButton
                text: qsTr("Go to Settings")
                onClicked: root.goToSettingsClicked()
            }
        }
    }
}
