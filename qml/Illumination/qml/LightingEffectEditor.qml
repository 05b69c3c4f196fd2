import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Style 1.0
import Nv.Illumination 1.0

// The scrollable column that edits one lighting effect: effect, colours,
// direction, brightness and speed. Rows that do not apply to the effect are
// hidden; every user action is written straight into the model.
Item {
    id: root

    required property var model
    property alias effectsHint: effectSelector.effectsHint

    implicitWidth: contentsLayout.implicitWidth
    implicitHeight: contentsLayout.implicitHeight

    QtObject {
        id: internal

        readonly property bool hasEffect: root.model.effect !== LightingEffect.Unknown
        readonly property int externalMargin: 8
    }

    Flickable {
        id: flickableArea

        objectName: "flickableArea"
        anchors.fill: parent
        anchors.leftMargin: -internal.externalMargin
        anchors.rightMargin: -internal.externalMargin
        contentHeight: contentsLayout.implicitHeight
        leftMargin: internal.externalMargin
        rightMargin: internal.externalMargin
        clip: true
        pixelAligned: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        flickDeceleration: 1000
        ScrollBar.vertical: scrollBar

        ColumnLayout {
            id: contentsLayout

            width: flickableArea.width - 2 * internal.externalMargin
            spacing: 0

            EffectSelector {
                id: effectSelector

                objectName: "effectSelector"
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                activeEffect: root.model.effect
                availableEffectsModel: root.model.availableEffectsModel
                onEffectSelected: (effect) => root.model.effect = effect
            }

            ColorSettingsControl {
                objectName: "colorSettings"
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                visible: internal.hasEffect && root.model.availableColorModes.length > 0
                model: root.model
            }

            DirectionControl {
                id: directionControl

                objectName: "directionControl"
                Layout.fillWidth: true
                Layout.bottomMargin: 24
                visible: internal.hasEffect && count > 0
                model: root.model.availableDirections
                currentDirection: root.model.direction
                onDirectionSelected: (direction) => root.model.direction = direction
            }

            SliderControl {
                objectName: "brightnessControl"
                Layout.fillWidth: true
                Layout.bottomMargin: 24
                visible: internal.hasEffect
                text: qsTr("Brightness")
                currentValue: root.model.brightness
                onValueChangeRequested: (value) => root.model.brightness = value
            }

            SliderControl {
                objectName: "speedControl"
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                visible: internal.hasEffect && root.model.effect !== LightingEffect.Static
                text: qsTr("Speed")
                currentValue: root.model.speed
                onValueChangeRequested: (value) => root.model.speed = value
            }
        }
    }

    ScrollBar {
        id: scrollBar

        objectName: "scrollBar"
        parent: root
        anchors.top: flickableArea.top
        anchors.bottom: flickableArea.bottom
        anchors.left: flickableArea.right
        visible: flickableArea.interactive
    }
}
