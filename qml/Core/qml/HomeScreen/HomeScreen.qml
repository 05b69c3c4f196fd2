import QtQuick

// The home screen's frame: its models and the three requests of its tiles.
Item {
    id: root

    required property var devicesModel
    required property var bannerModel

    signal deviceSubcreenSelected(var devId, int subscreen)
    signal updateFwRequested(var devId)
    signal resetToDefaultRequested(var devId)
}
