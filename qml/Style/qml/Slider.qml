import QtQuick
import QtQuick.Templates as T
import Nv.Style 1.0

// A horizontal slider: a groove, the filled part up to the handle, and the
// value in a tool tip while the handle is hovered or the slider is held.
T.Slider {
    id: root

    implicitWidth: 348
    implicitHeight: implicitHandleHeight

    // Declared below, where their hover handlers can be named.
    background: groove
    handle: grip

    Rectangle {
        id: groove

        x: 0
        y: (root.availableHeight - height) / 2
        implicitWidth: root.width
        implicitHeight: 8
        width: implicitWidth
        height: implicitHeight
        color: internal.backgroundColor

        HoverHandler {
            id: bgHoverHandler

            target: parent
            acceptedDevices: PointerDevice.Mouse
            grabPermissions: PointerHandler.TakeOverForbidden
        }

        // The filled part.
        Rectangle {
            x: 0
            anchors.verticalCenter: parent.verticalCenter
            width: root.visualPosition * parent.width
            height: 4
            color: internal.backgroundFillColor
        }
    }

    Rectangle {
        id: grip

        x: root.visualPosition * (root.availableWidth - width)
        y: 0
        implicitWidth: 8
        implicitHeight: 16
        color: internal.handleColor

        HoverHandler {
            id: handleHoverHandler

            target: parent
            acceptedDevices: PointerDevice.Mouse
            grabPermissions: PointerHandler.CanTakeOverFromAnything
        }

        ToolTip {
            text: String(root.value)
            visible: handleHoverHandler.hovered || root.pressed
        }
    }

    QtObject {
        id: internal

        readonly property color backgroundColor: root.enabled ? Palettes.neutral800 : Palettes.neutral600

        readonly property color backgroundFillColor: {
            if (!root.enabled)
                return Palettes.neutral500
            if (bgHoverHandler.hovered && !root.pressed)
                return Palettes.neutral00
            return Palettes.neutral400
        }

        readonly property color handleColor: {
            if (!root.enabled)
                return Palettes.neutral500
            if (handleHoverHandler.hovered || root.pressed)
                return Palettes.neutral00
            return Palettes.neutral100
        }
    }
}
