import QtQuick
import Nv.Core 1.0
import Nv.Style 1.0

// One window button of the title bar. Like the caption's own buttons it
// stands in for, it is no Tab stop; Space and Enter click it only where
// something else gives it the focus.
Item {
    id: root

    enum ButtonType {
        Minimize,
        Maximize,
        Normalize,
        Close
    }

    required property int type

    signal clicked()

    implicitWidth: 32
    implicitHeight: 24

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            root.clicked()
        }
    }

    Rectangle {
        objectName: "buttonBackground"
        anchors.fill: parent
        color: internal.backgroundColor

        Behavior on color {
            ColorAnimation { duration: internal.colorDuration }
        }
    }

    SvgIconImage {
        objectName: "buttonIcon"
        anchors.centerIn: parent
        color: internal.iconColor
        source: internal.icon
        sourceSize: Qt.size(16, 16)

        Behavior on color {
            ColorAnimation { duration: internal.colorDuration }
        }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }

    QtObject {
        id: internal

        readonly property int colorDuration: 100

        readonly property color iconColor: {
            if (mouseArea.containsMouse)
                return Palettes.neutral00
            if (!root.Window.active)
                return Palettes.neutral300
            return Palettes.neutral100
        }

        readonly property url icon: {
            switch (root.type) {
            case WindowControlButton.Minimize:
                return Assets.icon("titlebar", "minimize.svg")
            case WindowControlButton.Maximize:
                return Assets.icon("titlebar", "maximize.svg")
            case WindowControlButton.Normalize:
                return Assets.icon("titlebar", "restore.svg")
            case WindowControlButton.Close:
                return Assets.icon("titlebar", "close.svg")
            }
            console.assert(false, "Unhandled type:", root.type)
            return ""
        }

        readonly property color backgroundColor: {
            if (!mouseArea.containsMouse)
                return Palettes.neutral900
            switch (root.type) {
            case WindowControlButton.Minimize:
            case WindowControlButton.Maximize:
            case WindowControlButton.Normalize:
                return Palettes.neutral700
            case WindowControlButton.Close:
                return Palettes.error
            }
            console.assert(false, "Unhandled type:", root.type)
            return Palettes.neutral900
        }
    }
}
