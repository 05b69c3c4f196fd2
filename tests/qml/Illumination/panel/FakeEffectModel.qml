import QtQuick
import Nv.Illumination 1.0

// An effect model as the editor reads it: plain properties, the offered
// effects as a list of rows, and every write kept in `writes` as
// [property, value].
QtObject {
    id: fake

    property ListModel availableEffectsModel: ListModel {
        ListElement { effectRole: 1; isEnabledRole: true }
        ListElement { effectRole: 2; isEnabledRole: true }
        ListElement { effectRole: 3; isEnabledRole: true }
        ListElement { effectRole: 4; isEnabledRole: true }
        ListElement { effectRole: 5; isEnabledRole: true }
        ListElement { effectRole: 6; isEnabledRole: true }
    }
    property var availableDirections: []
    property var availableColorModes: []
    property int effect: LightingEffect.Unknown
    property int direction: LightingDirection.Unknown
    property int colorMode: LightingColorMode.Unknown
    property color singleColor: "#ff0000"
    property color dualColor1: "#00ff00"
    property color dualColor2: "#0000ff"
    property var gradient: []
    property int speed: 50
    property int brightness: 100

    property var writes: []
    property bool recording: false

    onEffectChanged: record("effect", effect)
    onDirectionChanged: record("direction", direction)
    onColorModeChanged: record("colorMode", colorMode)
    onSingleColorChanged: record("singleColor", String(singleColor))
    onDualColor1Changed: record("dualColor1", String(dualColor1))
    onDualColor2Changed: record("dualColor2", String(dualColor2))
    onGradientChanged: record("gradient", gradient)
    onSpeedChanged: record("speed", speed)
    onBrightnessChanged: record("brightness", brightness)

    function record(property, value) {
        if (recording)
            writes = writes.concat([[property, value]])
    }

    // Starts keeping the writes from now on.
    function watch() {
        writes = []
        recording = true
    }

    function writesOf(property) {
        return writes.filter(write => write[0] === property).map(write => write[1])
    }
}
