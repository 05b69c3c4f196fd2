import QtQuick
import Nv.Style 1.0

// One row: the lines above (first row only) and below, and the component
// that the notification names for itself.
Item {
    id: root

    required property int index
    required property var model
    required property QtObject notificationModel

    implicitHeight: delegateLoader.implicitHeight + delegateLoader.anchors.topMargin
                    + delegateLoader.anchors.bottomMargin

    Rectangle {
        objectName: "topLine"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        visible: root.index === 0
        color: Palettes.neutral600
    }

    Rectangle {
        objectName: "bottomLine"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: Palettes.neutral600
    }

    Loader {
        id: delegateLoader

        anchors.fill: parent
        anchors.leftMargin: 32
        anchors.rightMargin: 16
        anchors.topMargin: 16
        anchors.bottomMargin: 16
    }

    QtObject {
        id: internal

        // A notification model's properties are its own class's, unknown to
        // the linter.
        // qmllint disable type
        function loadDelegate() {
            delegateLoader.setSource(root.notificationModel.componentUrl, { "model": root.notificationModel })
        }
        // qmllint enable type
    }

    Component.onCompleted: internal.loadDelegate()
}
