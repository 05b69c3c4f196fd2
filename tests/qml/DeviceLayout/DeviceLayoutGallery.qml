import QtQuick
import QtQuick.Layouts
import Nv.DeviceLayout
import Nv.Style

// The shipped models' pictures as the screens draw them: the keyboard with
// its numpad and dock, the keyboard with its own numpad block, a mouse from
// the top and from below, the other mouse.
Rectangle {
    id: root

    required property var models

    width: 1400
    height: 900
    color: Palettes.neutral800

    component Tile: ColumnLayout {
        id: tile

        required property string title
        required property DeviceLayoutModel model

        Text {
            text: tile.title
            color: Palettes.neutral200
            font: Fonts.body2
        }

        DeviceLayoutView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: tile.model
        }
    }

    GridLayout {
        anchors.fill: parent
        anchors.margins: 16
        columns: 2
        columnSpacing: 24
        rowSpacing: 16

        Tile { title: "Kestrel with numpad and media dock"; model: root.models.kestrel; Layout.columnSpan: 2; Layout.preferredHeight: 360; Layout.fillWidth: true }
        Tile { title: "Merlin"; model: root.models.merlin; Layout.preferredHeight: 260; Layout.fillWidth: true }
        RowLayout {
            Layout.preferredHeight: 260
            Layout.fillWidth: true
            Tile { title: "Falcon Arc, top"; model: root.models.arcTop; Layout.fillWidth: true; Layout.fillHeight: true }
            Tile { title: "Falcon Arc, bottom"; model: root.models.arcBottom; Layout.fillWidth: true; Layout.fillHeight: true }
            Tile { title: "Falcon Even"; model: root.models.even; Layout.fillWidth: true; Layout.fillHeight: true }
        }
    }
}
