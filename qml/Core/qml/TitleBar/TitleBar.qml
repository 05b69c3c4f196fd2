import QtQuick
import QtQuick.Layouts
import Nv.Core 1.0
import Nv.Style 1.0

// The strip atop the frameless window: the logo, and the minimise,
// maximise or restore, and close buttons. The window treats the strip as its
// caption except over `buttons`.
Item {
    id: root

    required property bool isMaximized
    readonly property list<Item> buttons: [minimize, maximize, close]

    signal minimizeRequested()
    signal maximizeToggled()
    signal closeRequested()

    Rectangle {
        id: background

        anchors.fill: parent
        color: Palettes.neutral900
    }

    RowLayout {
        anchors.fill: parent

        SvgIconImage {
            id: icon

            objectName: "logo"
            Layout.leftMargin: 14
            Layout.alignment: Qt.AlignVCenter
            color: "transparent"
            source: Assets.icon("titlebar", "logo.svg")
            sourceSize: Qt.size(62, 10)
        }

        RowLayout {
            id: controls

            Layout.preferredHeight: parent.height
            Layout.alignment: Qt.AlignRight
            spacing: 0

            WindowControlButton {
                id: minimize

                objectName: "minimizeButton"
                type: WindowControlButton.Minimize
                onClicked: root.minimizeRequested()
            }

            WindowControlButton {
                id: maximize

                objectName: "maximizeButton"
                type: root.isMaximized ? WindowControlButton.Normalize : WindowControlButton.Maximize
                onClicked: root.maximizeToggled()
            }

            WindowControlButton {
                id: close

                objectName: "closeButton"
                type: WindowControlButton.Close
                onClicked: root.closeRequested()
            }
        }
    }
}
