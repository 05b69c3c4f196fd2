pragma Singleton

import QtQuick
import Nv.Illumination 1.0
import Nv.Style 1.0

// Display names and icon URLs of the lighting enumerations. A value not
// listed logs a failed assertion and gives an empty text, so the caller
// shows no name and no image.
QtObject {
    function getEffectName(effect: int): string {
        switch (effect) {
        case LightingEffect.Static:
            return qsTr("Static")
        case LightingEffect.ColorWave:
            return qsTr("Color wave")
        case LightingEffect.Tornado:
            return qsTr("Tornado")
        case LightingEffect.Breathing:
            return qsTr("Breathing")
        case LightingEffect.Reactive:
            return qsTr("Reactive")
        case LightingEffect.Matrix:
            return qsTr("Matrix")
        }
        console.assert(false, "Unhandled effect:", effect)
        return ""
    }

    function getEffectImageFilename(effect: int): string {
        switch (effect) {
        case LightingEffect.Static:
            return "static.svg"
        case LightingEffect.ColorWave:
            return "color-wave.svg"
        case LightingEffect.Tornado:
            return "tornado.svg"
        case LightingEffect.Breathing:
            return "breathing.svg"
        case LightingEffect.Reactive:
            return "reactive.svg"
        case LightingEffect.Matrix:
            return "matrix.svg"
        }
        console.assert(false, "Unhandled effect:", effect)
        return ""
    }

    function getEffectImageSource(effect: int): url {
        return Assets.icon("illumination_effects", getEffectImageFilename(effect))
    }

    function getDirectionName(direction: int): string {
        switch (direction) {
        case LightingDirection.Up:
            return qsTr("Up")
        case LightingDirection.Down:
            return qsTr("Down")
        case LightingDirection.Left:
            return qsTr("Left")
        case LightingDirection.Right:
            return qsTr("Right")
        case LightingDirection.Clockwise:
            return qsTr("Clockwise")
        case LightingDirection.Counterclockwise:
            return qsTr("Counterclockwise")
        }
        console.assert(false, "Unhandled direction:", direction)
        return ""
    }

    function getDirectionImageFilename(direction: int): string {
        switch (direction) {
        case LightingDirection.Up:
            return "up.svg"
        case LightingDirection.Down:
            return "down.svg"
        case LightingDirection.Left:
            return "left.svg"
        case LightingDirection.Right:
            return "right.svg"
        case LightingDirection.Clockwise:
            return "clockwise.svg"
        case LightingDirection.Counterclockwise:
            return "counterclockwise.svg"
        }
        console.assert(false, "Unhandled direction:", direction)
        return ""
    }

    function getDirectionImageSource(direction: int): url {
        return Assets.icon("directions", getDirectionImageFilename(direction))
    }

    function getColorModeName(colorMode: int): string {
        switch (colorMode) {
        case LightingColorMode.SingleColor:
            return qsTr("Single color")
        case LightingColorMode.DualColor:
            return qsTr("Dual color")
        case LightingColorMode.Gradient:
            return qsTr("Gradient")
        }
        console.assert(false, "Unhandled color mode:", colorMode)
        return ""
    }
}
