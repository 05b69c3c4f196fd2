import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// A modal message with one button that closes it; Enter, Return, Escape,
// the title bar's close button and a press outside close it too.
DialogBase {
    id: root

    property string explanationText: ""
    property string buttonText: qsTr("OK")
    // Text.PlainText for a text that comes from outside and must show as it is.
    property int textFormat: Text.AutoText

    modal: true
    onOpened: root.forceActiveFocus()
    onCloseRequested: root.close()

    // qmllint disable unqualified
    contentComponent: ColumnLayout {
        spacing: 16

        Text {
            objectName: "explanationLabel"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: root.explanationText
            textFormat: root.textFormat
            font: Fonts.body2
            color: Palettes.neutral200
            verticalAlignment: Text.AlignTop
            wrapMode: Text.Wrap
        }

        Button {
            objectName: "okButton"
            Layout.preferredWidth: 124
            Layout.alignment: Qt.AlignRight
            highlighted: true
            text: root.buttonText
            onClicked: root.close()
            Keys.onEnterPressed: root.close()
            Keys.onReturnPressed: root.close()
            Component.onCompleted: forceActiveFocus()
        }
    }
    // qmllint enable unqualified
}
