pragma ComponentBehavior: Bound

import QtQuick
import Nv.Style 1.0

// Stand-in for the patch-notes entry until its own file lands: the type name
// and each note as plain text, never as markup.
Column {
    id: root

    required property string noteTypeName
    required property color noteColor
    required property url noteIcon
    required property var noteContents
    required property int index
    property int count: 0

    spacing: 8

    Text {
        text: root.noteTypeName
        textFormat: Text.PlainText
        color: Palettes.neutral700
    }

    Repeater {
        model: root.noteContents

        Text {
            required property string modelData

            objectName: "noteLine"
            width: root.width - 20
            text: "\u2022 " + modelData
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Palettes.neutral300
        }
    }
}
