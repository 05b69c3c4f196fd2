import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Style 1.0
import Nv.Components 1.0
import Nv.Dpi 1.0

// The DPI sub-screen's panel: the active mouse's levels as its profile keeps
// them and their reset. It keeps nothing: a change goes to the model and
// shows once the model's rows come back.
Rectangle {
    id: root

    required property DpiModel model

    color: Palettes.neutral700

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 16
        spacing: 0

        PanelHeader {
            Layout.fillWidth: true
            leftPadding: 0
            title: qsTr("DPI")
        }

        // The levels scroll where the panel is short; the reset stays below.
        ScrollArea {
            objectName: "levelsScrollArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            draggable: true
            // The linter of Qt 6.4 misses the document's ids inside a component
            // and its delegates.
            // qmllint disable unqualified
            contentComponent: ColumnLayout {
                spacing: 24

                TextWithInfo {
                    Layout.preferredHeight: 28
                    // Clear of the picture beside the panel.
                    tooltipBounds: root
                    color: Palettes.neutral100
                    font: Fonts.subtitle3
                    text: qsTr("DPI Levels")
                    tooltipText: qsTr("Adjusting DPI levels allows you to control the sensitivity of your mouse.")
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 36

                    Repeater {
                        objectName: "levelsRepeater"
                        model: root.model

                        DpiLevelItem {
                            id: levelItem

                            Layout.fillWidth: true
                            levelCanBeDisabled: !root.model.lastEnabledLevelLeft
                            onEnabledToggled: levelItem.model.levelEnabled = !levelItem.levelEnabled
                            onValueSubmitted: value => levelItem.model.levelValue = value
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 28

            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: qsTr("Reset DPI to default")
                font: Fonts.subtitle3
                color: Palettes.neutral100
                wrapMode: Text.WordWrap
            }

            Button {
                objectName: "resetButton"
                Layout.alignment: Qt.AlignVCenter
                text: qsTr("Reset")
                // Without a mouse bound the model only warns.
                onClicked: root.model.resetToDefault()
            }
        }
    }
}
