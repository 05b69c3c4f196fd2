import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0
import Nv.Tutorial 1.0

// The tutorial, a step at a time: picture, title, description, and Skip,
// Back and Next or Finish. Shown and hidden by its host's binding only;
// neither Escape nor a press outside closes it.
DialogBase {
    id: root

    required property TutorialModel model

    component LinkButton: Text {
        id: linkButton

        signal clicked()

        color: Palettes.accent500
        font: Fonts.hyperlink

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: linkButton.clicked()
        }
    }

    implicitWidth: 1082
    implicitHeight: 792
    // Within a smaller window, less a margin: the picture then shrinks and
    // leaves the texts and the buttons their room.
    width: Overlay.overlay ? Math.min(implicitWidth, Overlay.overlay.width - 2 * internal.windowMargin) : implicitWidth
    height: Overlay.overlay ? Math.min(implicitHeight, Overlay.overlay.height - 2 * internal.windowMargin) : implicitHeight
    modal: true
    closePolicy: Popup.NoAutoClose
    contentComponent: tutorialContent

    QtObject {
        id: internal

        readonly property int windowMargin: 16
    }

    // The linter of Qt 6.4 takes a Component for a scope of its own and misses
    // the document's ids, which Qt Quick resolves here.
    // qmllint disable unqualified
    Component {
        id: tutorialContent

        ColumnLayout {
            spacing: 0

            Image {
                objectName: "tutorialImage"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumWidth: implicitWidth
                Layout.maximumHeight: implicitHeight
                source: root.model.imageSource
                fillMode: Image.PreserveAspectFit
            }

            Text {
                objectName: "tutorialTitle"
                Layout.fillWidth: true
                Layout.topMargin: 24
                text: root.model.title
                font: Fonts.subtitle1
                color: Palettes.neutral00
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
            }

            Text {
                objectName: "tutorialDescription"
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: root.model.description
                font: Fonts.body2
                color: Palettes.neutral200
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                LinkButton {
                    objectName: "skipButton"
                    text: qsTr("Skip")
                    onClicked: root.model.skip()
                }

                Item {
                    Layout.fillWidth: true
                }

                Button {
                    objectName: "backButton"
                    text: qsTr("Back")
                    visible: root.model.backAvailable
                    onClicked: root.model.back()
                }

                Button {
                    objectName: "nextButton"
                    highlighted: true
                    text: root.model.nextAvailable ? qsTr("Next") : qsTr("Finish")
                    onClicked: {
                        if (root.model.nextAvailable)
                            root.model.next()
                        else
                            root.model.finish()
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
