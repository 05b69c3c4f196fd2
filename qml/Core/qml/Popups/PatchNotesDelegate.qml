import QtQuick
import QtQuick.Layouts
import Nv.Style 1.0

// One kind of change of a version's notes: its coloured label, the changes
// as a bulleted list, and a line to the next entry. The changes come from
// the update server and are shown as plain text, never as markup.
ColumnLayout {
    id: root

    required property string noteTypeName
    required property color noteColor
    required property url noteIcon
    required property var noteContents
    required property int index
    required property int count

    spacing: 8

    Rectangle {
        objectName: "noteLabel"
        Layout.preferredWidth: labelRow.implicitWidth + 8
        Layout.preferredHeight: labelRow.implicitHeight + 4
        color: root.noteColor

        RowLayout {
            id: labelRow

            anchors.centerIn: parent
            spacing: 4

            SvgIconImage {
                source: root.noteIcon
                sourceSize: Qt.size(16, 16)
                color: Palettes.neutral700
            }

            Text {
                objectName: "noteTypeName"
                text: root.noteTypeName
                color: Palettes.neutral700
                font: Fonts.subtitle3
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4

        // The linter of Qt 6.4 takes the delegate for a scope of its own and
        // misses the document's ids, which Qt Quick resolves here.
        // qmllint disable unqualified
        Repeater {
            model: root.noteContents

            RowLayout {
                id: change

                required property string modelData

                Layout.fillWidth: true
                spacing: 4

                Text {
                    Layout.alignment: Qt.AlignTop
                    text: "\u2022"
                    color: Palettes.neutral300
                    font: Fonts.body2
                }

                Text {
                    objectName: "noteText"
                    Layout.maximumWidth: root.width - 20
                    Layout.fillWidth: true
                    text: change.modelData
                    color: Palettes.neutral300
                    font: Fonts.body2
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                }
            }
        }
        // qmllint enable unqualified
    }

    Rectangle {
        objectName: "separator"
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        Layout.topMargin: 8
        visible: root.index !== root.count - 1
        color: Palettes.neutral600
    }
}
