import QtQuick
import QtQuick.Controls
import Nv.Style 1.0
import Nv.QmlUtils 1.0

// The clickable thumbnail of a picture: an outline that turns white while
// checked, a pencil over a darkened picture while hovered and unchecked, and
// a spinner while the caller reports a busy state. Clicks are the caller's.
AbstractButton {
    id: root

    required property Component imageComponent
    property size busyIndicatorSize: Qt.size(24, 24)
    property bool isBusy: false
    property alias hintText: toolTip.text

    // qmllint disable deferred-property-id
    background: Rectangle {
        color: Palettes.neutral800

        Rectangle {
            objectName: "outline"
            anchors.fill: parent
            anchors.margins: -2
            color: "transparent"
            border.color: root.checked ? Palettes.neutral00 : Palettes.neutral700

            Behavior on border.color {
                ColorAnimation { duration: 100 }
            }
        }
    }

    contentItem: Item {
        implicitWidth: imageLoader.implicitWidth
        implicitHeight: imageLoader.implicitHeight

        Loader {
            id: imageLoader

            anchors.fill: parent
            sourceComponent: root.imageComponent
        }

        Rectangle {
            id: hoverOverlay

            objectName: "hoverOverlay"
            anchors.fill: parent
            // The pencil fades with its ground as one; not on the software
            // scene graph, which at a scale factor draws a layer's content
            // too high.
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            color: ColorUtils.transparent(Palettes.neutral900, 0.5)
            opacity: internal.overlayOpacity

            Behavior on opacity {
                OpacityAnimator { duration: 100 }
            }

            SvgIconImage {
                objectName: "editIcon"
                anchors.centerIn: parent
                source: Assets.icon("other", "edit.svg")
                sourceSize: Qt.size(24, 24)
                color: Palettes.neutral00
                opacity: root.isBusy ? 0 : 1

                Behavior on opacity {
                    OpacityAnimator { duration: 100 }
                }
            }

            BusyIndicator {
                anchors.centerIn: parent
                opacity: root.isBusy ? 1 : 0

                Behavior on opacity {
                    OpacityAnimator { duration: 100 }
                }
            }
        }
    }
    // qmllint enable deferred-property-id

    ToolTip {
        id: toolTip

        visible: root.hovered && text !== ""
    }

    // qmllint disable unqualified
    component BusyIndicator: Item {
        implicitWidth: root.busyIndicatorSize.width
        implicitHeight: root.busyIndicatorSize.height

        SvgIconImage {
            id: indicatorImage

            objectName: "indicatorImage"
            anchors.centerIn: parent
            source: Assets.icon("other", "busy-indicator.svg")
            sourceSize: root.busyIndicatorSize
            color: Palettes.neutral00

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                running: root.isBusy
            }
        }
    }
    // qmllint enable unqualified

    QtObject {
        id: internal

        readonly property real overlayOpacity: {
            if (root.isBusy)
                return 1
            if (root.hovered && !root.checked)
                return 1
            return 0
        }
    }
}
