import QtQuick
import Nv.Style 1.0

// Stand-in for the screen overlay until its own file lands: the panel at the
// left edge, its shadow, and the area beside it whose click asks to close.
Item {
    id: root

    property alias panelComponent: panelLoader.sourceComponent
    property alias active: panelLoader.active

    signal closeRequested()

    implicitWidth: panelLoader.implicitWidth
    implicitHeight: panelLoader.implicitHeight

    Loader {
        id: panelLoader

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }

    Image {
        id: shadow

        anchors.left: panelLoader.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        source: Assets.asset("misc", "shadow-right.svg")
        sourceSize.width: 20
        sourceSize.height: 20
        fillMode: Image.TileVertically
    }

    MouseArea {
        id: closeHandler

        objectName: "closeHandler"
        anchors.left: panelLoader.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        hoverEnabled: true
        onClicked: root.closeRequested()
    }
}
