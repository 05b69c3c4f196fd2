import QtQuick
import Nv.Style 1.0

// Every built-in icon by folder at its canvas size: in its own colours above,
// recoloured in the accent below, on the style's ground. Not shipped; the GL
// bench renders it to style-icons.png.
Rectangle {
    id: sheet

    // [{ folder, icons: [{ name, width, height }] }], in catalogue order.
    required property var folders
    // Every icon item drawn, for a look at each.
    readonly property var icons: []

    width: 1240
    height: flow.y + flow.height + 16
    color: Palettes.neutral800

    component IconRow: Row {
        id: iconRow

        required property string folder
        required property var entries
        required property color tint

        spacing: 8

        Repeater {
            model: iconRow.entries

            SvgIconImage {
                required property var modelData

                objectName: `${iconRow.folder}/${modelData.name}` + (iconRow.tint.a > 0 ? " recoloured" : "")
                source: Assets.icon(iconRow.folder, modelData.name)
                color: iconRow.tint
                sourceSize: Qt.size(modelData.width, modelData.height)
                Component.onCompleted: sheet.icons.push(this)
            }
        }
    }

    Flow {
        id: flow

        x: 16
        y: 16
        width: sheet.width - 32
        spacing: 20

        Repeater {
            model: sheet.folders

            Column {
                id: folderColumn

                required property var modelData

                spacing: 4

                Text {
                    text: folderColumn.modelData.folder
                    font: Fonts.subtitle3
                    color: Palettes.neutral300
                }
                IconRow {
                    folder: folderColumn.modelData.folder
                    entries: folderColumn.modelData.icons
                    tint: "transparent"
                }
                IconRow {
                    folder: folderColumn.modelData.folder
                    entries: folderColumn.modelData.icons
                    tint: Palettes.accent500
                }
            }
        }
    }
}
