import QtQuick
import Nv.Illumination 1.0

// The root model as the panel reads it; its supported modes are the
// test's to choose.
QtObject {
    property bool enabled: true
    property int mode: LightingMode.General
    property var supportedModes: [LightingMode.General, LightingMode.Custom]
    property QtObject generalModel: null
    property QtObject customModel: null
}
