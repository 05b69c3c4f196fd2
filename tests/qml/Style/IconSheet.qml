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

    // Per folder its icons twice, in their own colours and then recoloured,
    // each carrying all it needs: the linter follows no id into a delegate.
    readonly property var sections: folders.map(folder => ({
        folder: folder.folder,
        rows: [false, true].map(recoloured => folder.icons.map(
            icon => Object.assign({ folder: folder.folder, recoloured: recoloured }, icon)))
    }))

    width: 1240
    height: flow.y + flow.height + 16
    color: Palettes.neutral800

    Flow {
        id: flow

        x: 16
        y: 16
        width: sheet.width - 32
        spacing: 20

        Repeater {
            model: sheet.sections

            Column {
                id: folderColumn

                required property var modelData

                spacing: 4

                Text {
                    text: folderColumn.modelData.folder
                    font: Fonts.subtitle3
                    color: Palettes.neutral300
                }
                Repeater {
                    model: folderColumn.modelData.rows

                    Row {
                        id: iconRow

                        required property var modelData

                        spacing: 8

                        Repeater {
                            model: iconRow.modelData

                            SvgIconImage {
                                required property var modelData

                                objectName: `${modelData.folder}/${modelData.name}` + (modelData.recoloured ? " recoloured" : "")
                                source: Assets.icon(modelData.folder, modelData.name)
                                color: modelData.recoloured ? Palettes.accent500 : "transparent"
                                sourceSize: Qt.size(modelData.width, modelData.height)
                                Component.onCompleted: sheet.icons.push(this)
                            }
                        }
                    }
                }
            }
        }
    }
}
