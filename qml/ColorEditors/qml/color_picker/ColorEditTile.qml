import QtQuick
import Nv.Style 1.0

// A colour swatch its owner may mark active (a white ring outside its
// bounds). applyColor only hands a colour to the owner, which writes its
// model; the colour comes back through `color`. Space or Enter clicks it.
Item {
    id: root

    required property color color
    required property bool isActive

    signal clicked
    signal applyColorRequested(color color)

    function applyColor(color: color) {
        root.applyColorRequested(color)
    }

    implicitHeight: 48
    activeFocusOnTab: true

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Enter || event.key === Qt.Key_Return) {
            event.accepted = true
            root.clicked()
        }
    }

    Rectangle {
        id: colorRect

        anchors.fill: parent
        color: root.color
    }

    Rectangle {
        id: outerBorder

        anchors.fill: colorRect
        anchors.margins: -internal.outerBorderWidth
        color: "transparent"
        border.width: internal.outerBorderWidth
        border.color: root.isActive ? Palettes.neutral00 : "transparent"
    }

    Rectangle {
        id: innerBorder

        anchors.fill: colorRect
        color: "transparent"
        border.width: internal.innerBorderWidth
        border.color: Palettes.neutral700
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }

    QtObject {
        id: internal

        readonly property int outerBorderWidth: 2
        readonly property int innerBorderWidth: 1
    }
}
