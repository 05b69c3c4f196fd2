import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Style 1.0
import Nv.ToastNotifications 1.0

// One toast: a box in the toast's colour at the delegate's right edge, only
// as wide as its icon and message, with a close button where allowed.
Item {
    id: root

    required property int index
    required property var model
    required property var toastId
    required property string toastMessage
    required property url toastIcon
    required property color toastColor
    required property bool toastClosable

    signal closeRequested()

    implicitWidth: 368
    implicitHeight: contentLayout.implicitHeight + internal.verticalMargin * 2

    QtObject {
        id: internal

        readonly property int leftMargin: 16
        readonly property int rightMargin: 28
        readonly property int verticalMargin: 4
    }

    Rectangle {
        id: box

        objectName: "toastBox"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: contentLayout.implicitWidth + internal.leftMargin + internal.rightMargin
        color: root.toastColor
        // Not on the software scene graph, which at a scale factor draws a
        // layer's content too high.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software

        RowLayout {
            id: contentLayout

            anchors.fill: parent
            anchors.leftMargin: internal.leftMargin
            anchors.rightMargin: internal.rightMargin
            anchors.topMargin: internal.verticalMargin
            anchors.bottomMargin: internal.verticalMargin
            spacing: 16

            SvgIconImage {
                Layout.alignment: Qt.AlignVCenter
                source: root.toastIcon
                sourceSize: Qt.size(20, 20)
                color: Palettes.neutral00
            }

            Text {
                objectName: "toastText"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: 150
                Layout.maximumWidth: 288
                Layout.minimumHeight: 36
                text: root.toastMessage
                // Messages may carry outside text (device names, server
                // answers): never read as markup.
                textFormat: Text.PlainText
                font: Fonts.body2
                color: Palettes.neutral00
                wrapMode: Text.WordWrap
                verticalAlignment: Text.AlignVCenter
            }
        }

        ToastCloseButton {
            objectName: "closeButton"
            visible: root.toastClosable
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 4
            anchors.rightMargin: 4

            onClicked: {
                root.closeRequested()
                // A second click must not ask again.
                enabled = false
            }
        }
    }
}
