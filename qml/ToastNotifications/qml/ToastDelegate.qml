import QtQuick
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
    // Told at once from the text's own width: a list that places the toast
    // meets it at its whole height, also where its message takes lines.
    implicitHeight: message.height + internal.verticalMargin * 2

    QtObject {
        id: internal

        readonly property int leftMargin: 16
        readonly property int rightMargin: 28
        readonly property int verticalMargin: 4
        readonly property int spacing: 16
    }

    Rectangle {
        id: box

        objectName: "toastBox"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: internal.leftMargin + icon.width + internal.spacing + message.width + internal.rightMargin
        color: root.toastColor
        // Not on the software scene graph, which at a scale factor draws a
        // layer's content too high.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software

        SvgIconImage {
            id: icon

            anchors.left: parent.left
            anchors.leftMargin: internal.leftMargin
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            source: root.toastIcon
            sourceSize: Qt.size(20, 20)
            color: Palettes.neutral00
        }

        Text {
            id: message

            objectName: "toastText"
            anchors.left: icon.right
            anchors.leftMargin: internal.spacing
            anchors.top: parent.top
            anchors.topMargin: internal.verticalMargin
            // As wide as the message, from 150 to 288, and wrapped there.
            width: Math.max(150, Math.min(implicitWidth, 288))
            height: Math.max(36, implicitHeight)
            text: root.toastMessage
            // Messages may carry outside text (device names, server
            // answers): never read as markup.
            textFormat: Text.PlainText
            font: Fonts.body2
            color: Palettes.neutral00
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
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
