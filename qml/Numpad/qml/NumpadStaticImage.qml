import QtQuick

// A built-in picture, decoded at the size shown.
Item {
    id: root

    required property QtObject model

    implicitWidth: 36
    implicitHeight: 36

    // qmllint disable type
    Image {
        anchors.fill: parent
        source: root.model ? root.model.imageUrl : ""
        sourceSize: Qt.size(root.width * Screen.devicePixelRatio, root.height * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: false
    }
    // qmllint enable type
}
