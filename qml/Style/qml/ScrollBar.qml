import QtQuick
import QtQuick.Templates as T
import Nv.Style 1.0

// A thin flat bar without a track; only the handle is drawn.
T.ScrollBar {
    id: root

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    visible: policy !== T.ScrollBar.AlwaysOff

    contentItem: Rectangle {
        implicitWidth: root.orientation === Qt.Vertical ? internal.scrollBarRectWidth : 1
        implicitHeight: root.orientation === Qt.Vertical ? 1 : internal.scrollBarRectWidth
        color: "transparent"

        Rectangle {
            anchors.centerIn: parent
            width: root.orientation === Qt.Vertical ? internal.scrollBarRectWidth : parent.width
            height: root.orientation === Qt.Vertical ? parent.height : internal.scrollBarRectWidth
            color: internal.scrollBarColor

            Behavior on color {
                ColorAnimation { duration: 100 }
            }
        }
    }

    QtObject {
        id: internal

        readonly property int scrollBarRectWidth: 4
        readonly property color scrollBarColor: root.hovered || root.pressed ? Palettes.neutral300 : Palettes.neutral500
    }
}
