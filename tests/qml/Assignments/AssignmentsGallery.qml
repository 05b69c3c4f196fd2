import QtQuick
import Nv.Assignments
import Nv.DeviceLayout
import Nv.Style

// The lighting screen's picking: the device picture with the assignment
// view over it, some keys selected and a drag box on its way.
Rectangle {
    id: root

    required property DeviceLayoutModel layoutModel
    required property var controller

    width: 1200
    height: 560
    color: Palettes.neutral800

    DeviceLayoutView {
        anchors.fill: parent
        anchors.margins: 24
        model: root.layoutModel

        AssignmentView {
            anchors.fill: parent
            controller: root.controller
        }
    }
}
