import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Style 1.0
import Nv.Illumination 1.0

// The directions an effect allows as a bar of icon tabs. The checked tab
// follows currentDirection; a click only reports its direction.
Item {
    id: root

    property alias model: directionButtonsRepeater.model
    required property int currentDirection
    readonly property alias count: directionButtonsRepeater.count

    signal directionSelected(int direction)

    implicitWidth: layout.implicitWidth
    implicitHeight: 36

    RowLayout {
        id: layout

        anchors.fill: parent

        Text {
            objectName: "titleText"
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            Layout.alignment: Qt.AlignVCenter
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Direction")
            color: Palettes.neutral100
            font: Fonts.subtitle3
        }

        TabBar {
            objectName: "directionBar"
            Layout.preferredWidth: 216
            spacing: 0

            // qmllint disable unqualified
            Repeater {
                id: directionButtonsRepeater

                TabButton {
                    id: directionButton

                    required property int modelData

                    objectName: "direction_" + modelData
                    display: AbstractButton.IconOnly
                    icon.width: 20
                    icon.height: 20
                    icon.source: LightingEffectHelpers.getDirectionImageSource(modelData)
                    text: LightingEffectHelpers.getDirectionName(modelData)

                    Binding {
                        directionButton.checked: directionButton.modelData === root.currentDirection
                    }

                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                            event.accepted = true
                            clicked()
                        }
                    }
                    onClicked: root.directionSelected(modelData)
                }
            }
            // qmllint enable unqualified
        }
    }
}
