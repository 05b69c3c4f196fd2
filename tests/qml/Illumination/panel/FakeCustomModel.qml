import QtQuick

// The custom effects model as the layers view reads it, over a fake layers
// list of the bench.
QtObject {
    property QtObject layersModel: null
    property var currentLayerId: null
    property QtObject currentLayerModel: null
    property bool canUndo: false
    property int maxLayersCount: 7
    property int maxLayerNameLength: 20
    property int undoCount: 0

    function undo() {
        ++undoCount
    }
}
