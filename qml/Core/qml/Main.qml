import QtQuick
import Nv.FramelessWindow 1.0

// The main window: its title bar with the name and the window buttons, and
// the connected devices with their types and states; the screens come later.
FramelessWindow {
    id: root

    width: 1280
    height: 800
    minimumWidth: 800
    minimumHeight: 500
    visible: true
    title: internal.name
    color: internal.background

    titleBarHeight: titleBar.height
    titleBarItems: [minimizeButton, maximizeButton, closeButton]

    QtObject {
        id: internal

        readonly property string name: "Tavrin"
        readonly property bool isMaximized: root.visibility === Window.Maximized

        // Own colours and font until the style exists.
        readonly property color background: "#F2F3F5"
        readonly property color titleBar: "#FFFFFF"
        readonly property color text: "#000000"
        readonly property string fontFamily: "Inter"
        readonly property int fontPixelSize: 12
    }

    ListView {
        id: devices

        objectName: "devices"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 4
        // qmllint disable unqualified
        model: coreModel.devicesModel
        // qmllint enable unqualified

        // A delegate sees only its own: the window's colours and font again.
        delegate: Text {
            required property string deviceName
            required property string deviceTypeName
            required property int deviceStatus
            // The device states by their keys, until the screens say more.
            readonly property var statusKeys: ["Uninitialized", "ReadyToAttachFeatures", "Ok", "Busy",
                "FwVersionTooOld", "Bootloader", "ReplugRequired", "ResetToDefaultRequired"]

            text: deviceName + " \u2014 " + deviceTypeName + " \u2014 " + statusKeys[deviceStatus]
            color: "#000000"
            font.family: "Inter"
            font.pixelSize: 14
        }
    }

    Rectangle {
        id: titleBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 24
        color: internal.titleBar

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: internal.name
            color: internal.text
            font.family: internal.fontFamily
            font.pixelSize: internal.fontPixelSize
        }

        Row {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom

            WindowButton {
                id: minimizeButton

                objectName: "minimizeButton"
                onClicked: root.showMinimized()

                // A bar.
                Rectangle {
                    anchors.centerIn: parent
                    width: 10
                    height: 1
                    color: minimizeButton.glyphColor
                }
            }
            WindowButton {
                id: maximizeButton

                objectName: "maximizeButton"
                onClicked: internal.isMaximized ? root.showNormal() : root.showMaximized()

                // A frame; a frame over another one once maximised.
                Rectangle {
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: internal.isMaximized ? 2 : 0
                    anchors.verticalCenterOffset: internal.isMaximized ? -2 : 0
                    width: internal.isMaximized ? 8 : 10
                    height: width
                    color: "transparent"
                    border.width: 1
                    border.color: maximizeButton.glyphColor
                }
                Rectangle {
                    visible: internal.isMaximized
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: -1
                    anchors.verticalCenterOffset: 1
                    width: 8
                    height: 8
                    color: internal.titleBar
                    border.width: 1
                    border.color: maximizeButton.glyphColor
                }
            }
            WindowButton {
                id: closeButton

                objectName: "closeButton"
                hoverColor: "#E0313A"
                hoverGlyphColor: "#FFFFFF"
                onClicked: root.close()

                // A cross of two strokes.
                Rectangle {
                    anchors.centerIn: parent
                    width: 1
                    height: 13
                    antialiasing: true
                    rotation: 45
                    color: closeButton.glyphColor
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 1
                    height: 13
                    antialiasing: true
                    rotation: -45
                    color: closeButton.glyphColor
                }
            }
        }
    }

    // A window button: its glyph is the instance's children.
    component WindowButton: Rectangle {
        id: button

        property color glyphNormalColor: "#000000"
        property color hoverColor: "#1A000000"
        property color pressedColor: "#33000000"
        property color hoverGlyphColor: glyphNormalColor
        readonly property color glyphColor: mouseArea.containsMouse ? hoverGlyphColor : glyphNormalColor

        signal clicked()

        width: 40
        height: 24
        color: mouseArea.pressed ? pressedColor : mouseArea.containsMouse ? hoverColor : "transparent"

        MouseArea {
            id: mouseArea

            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.clicked()
        }
    }
}
