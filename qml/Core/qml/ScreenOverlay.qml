import QtQuick
import Nv.Style 1.0

// A side panel at the left over the whole height, a soft shadow down its
// right edge, and beside it an empty area whose click asks to close. The
// panel sets its own width; closing is the user's business.
Item {
    id: root

    property alias panelComponent: panelLoader.sourceComponent
    property alias active: panelLoader.active

    signal closeRequested()

    implicitWidth: panelLoader.implicitWidth
    implicitHeight: panelLoader.implicitHeight

    Loader {
        id: panelLoader

        objectName: "panelLoader"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }

    Image {
        id: shadow

        objectName: "shadow"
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
