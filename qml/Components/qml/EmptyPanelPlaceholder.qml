import QtQuick
import QtQuick.Layouts
import Nv.Style 1.0

// An illustration with a message in capitals for a panel with nothing to
// show, centred and raised above the middle. Hidden, it holds no content.
Item {
    id: root

    required property string icon
    required property string text
    property int maximumWidth: -1
    property int verticalOffset: -64

    implicitWidth: contentsLoader.implicitWidth
    implicitHeight: contentsLoader.implicitHeight

    Loader {
        id: contentsLoader

        anchors.centerIn: parent
        anchors.verticalCenterOffset: root.verticalOffset
        active: root.visible

        // The linter of Qt 6.4 misses the document's ids inside a component.
        // qmllint disable unqualified
        sourceComponent: ColumnLayout {
            spacing: 10

            SvgIconImage {
                Layout.alignment: Qt.AlignLeft
                source: Assets.icon("illustrations", root.icon)
                sourceSize: Qt.size(64, 64)
                color: Palettes.accent500
            }

            Text {
                Layout.maximumWidth: root.maximumWidth
                text: root.text
                font: Fonts.h1
                color: Palettes.neutral00
                wrapMode: Text.WordWrap
            }
        }
        // qmllint enable unqualified
    }
}
