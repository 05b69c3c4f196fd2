import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.QmlUtils 1.0
import Nv.Style 1.0

// Picks an application and then shows its file name. It keeps no choice of
// its own: it reports the wish and shows what its owner writes to `path`.
Item {
    id: root

    // The components and delegates below reach this file's ids.
    // qmllint disable unqualified

    // The chosen file as a URL string; empty while none is chosen.
    property string path

    signal selected(string selectedPath)
    signal removeRequested()

    implicitWidth: 348
    implicitHeight: 36

    Loader {
        anchors.fill: parent
        sourceComponent: internal.hasPath ? pathComponent : placeholderComponent
    }

    Component {
        id: placeholderComponent

        Item {
            Rectangle {
                objectName: "placeholderBackground"
                anchors.fill: parent
                color: mouseHandler.containsMouse ? Palettes.neutral500 : Palettes.neutral600
            }

            MouseArea {
                id: mouseHandler

                objectName: "fileSelectorArea"
                anchors.fill: parent
                hoverEnabled: true
                onClicked: fileDialog.open()
            }

            Text {
                anchors.fill: parent
                text: internal.placeholderText
                font: Fonts.body2
                color: Palettes.neutral300
                elide: Text.ElideLeft
                verticalAlignment: Text.AlignVCenter
                leftPadding: 8
            }
        }
    }

    Component {
        id: pathComponent

        Item {
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.color: Palettes.neutral600
                border.width: 1
            }

            RowLayout {
                anchors.fill: parent
                spacing: 4

                Text {
                    objectName: "fileName"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: PathUtils.fileName(root.path)
                    textFormat: Text.PlainText
                    font: Fonts.body2
                    color: Palettes.accent500
                    elide: Text.ElideLeft
                    verticalAlignment: Text.AlignVCenter
                    leftPadding: 8
                }

                IconButton {
                    objectName: "removeButton"
                    Layout.rightMargin: 6
                    Layout.alignment: Qt.AlignVCenter
                    icon.source: Assets.icon("other", "close.svg")
                    onClicked: root.removeRequested()
                }
            }
        }
    }

    FileDialog {
        id: fileDialog

        objectName: "fileDialog"
        title: qsTr("Select Application")
        kind: "application"
        acceptText: qsTr("Select")
        // No ".exe" on this platform: any file may be a program.
        nameFilters: [qsTr("Applications (*)")]
        onFileAccepted: fileUrl => root.selected(String(fileUrl))
    }

    QtObject {
        id: internal

        readonly property string placeholderText: qsTr("Click to select file")
        readonly property bool hasPath: root.path.length > 0
    }
}
