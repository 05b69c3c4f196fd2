import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Style 1.0

// A small non-modal popup beside its parent item, with a notch on its left
// edge pointing at the parent, a title row and content of the user's. It
// keeps within the window: moved up or cut to it, the notch still pointing
// where it would, and the content then scrolls.
Popup {
    id: root

    required property string title
    required property Component contentComponent
    property string titleHint: ""
    // Where its top goes relative to the parent while the window has room.
    property real preferredY: parent ? parent.height / 2 - internal.arrowVerticalOffset : 0

    x: parent ? parent.width + internal.parentOffset : 0
    y: preferredY
    margins: internal.windowMargin
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    topPadding: 8
    leftPadding: 16 + internal.arrowMargin
    bottomPadding: 16
    rightPadding: 16
    leftInset: internal.arrowMargin
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    background: Rectangle {
        color: Palettes.neutral700
        border.width: internal.borderWidth
        border.color: Palettes.neutral500

        // The notch; the inner fill hides its half inside the frame.
        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.leftMargin: -3.5
            anchors.topMargin: internal.arrowOffset
            width: 7.5
            height: 7.5
            rotation: 45
            antialiasing: true
            color: Palettes.neutral700
            border.width: internal.borderWidth
            border.color: Palettes.neutral500
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: internal.borderWidth
            color: Palettes.neutral700
        }
    }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.preferredHeight: 28

            Text {
                Layout.fillHeight: true
                text: root.title
                color: Palettes.neutral100
                font: Fonts.subtitle3
                verticalAlignment: Text.AlignVCenter
            }

            InfoIcon {
                visible: root.titleHint.length > 0
                tooltipText: root.titleHint
            }

            Item {
                Layout.fillWidth: true
            }

            IconButton {
                Layout.alignment: Qt.AlignVCenter
                icon.source: Assets.icon("other", "close.svg")
                onClicked: root.close()
            }
        }

        ScrollArea {
            objectName: "contentArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitWidth: contentLoader.implicitWidth
            implicitHeight: contentLoader.implicitHeight
            contentComponent: root.contentComponent
        }
    }

    QtObject {
        id: internal

        readonly property int parentOffset: 4
        readonly property int arrowVerticalOffset: 20
        readonly property int arrowMargin: 6
        readonly property int borderWidth: 1
        readonly property int windowMargin: 8
        // Moved by the window's edge (y is where the popup is), the notch
        // follows the point it aims at, kept on the frame's left edge.
        readonly property real arrowOffset: Math.max(internal.borderWidth + 4,
                                                     Math.min(root.height - 12,
                                                              arrowVerticalOffset + root.preferredY - root.y))
    }
}
