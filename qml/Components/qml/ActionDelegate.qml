import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Style 1.0

// One cell of the action grid: an icon above its name, which takes as many
// lines as it needs (the grid makes every cell as high as the highest one).
// Hover, or the keyboard's focus, wins over being current.
ItemDelegate {
    id: root

    required property var model
    required property int index
    required property bool current
    required property string name
    required property string iconSource

    // Reached by Tab; Space clicks it.
    focusPolicy: Qt.StrongFocus
    // The name gets the cell's width but for a small margin; one line of it
    // fits the cell's least height.
    horizontalPadding: 2
    verticalPadding: 4

    background: Rectangle {
        color: internal.backgroundColor

        Behavior on color {
            ColorAnimation { duration: 100 }
        }
    }

    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight

        ToolTip {
            text: nameLabel.text
            visible: nameLabel.truncated && root.hovered
        }

        ColumnLayout {
            id: column

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            SvgIconImage {
                Layout.alignment: Qt.AlignHCenter
                source: root.iconSource
                sourceSize: Qt.size(20, 20)
                color: internal.contentColor

                Behavior on color {
                    ColorAnimation { duration: 100 }
                }
            }

            Text {
                id: nameLabel

                Layout.fillWidth: true
                text: root.name
                horizontalAlignment: Text.AlignHCenter
                // At words, and within a word longer than the cell.
                wrapMode: Text.Wrap
                font: Fonts.body3
                color: internal.contentColor

                Behavior on color {
                    ColorAnimation { duration: 100 }
                }
            }
        }
    }
    // qmllint enable deferred-property-id

    QtObject {
        id: internal

        readonly property color contentColor: {
            if (root.hovered || root.visualFocus)
                return Palettes.neutral100
            if (root.current)
                return Palettes.accent500
            return Palettes.neutral300
        }

        readonly property color backgroundColor: {
            if (root.hovered || root.visualFocus)
                return Palettes.neutral700
            if (root.current)
                return Palettes.neutral800
            return Palettes.neutral600
        }
    }
}
