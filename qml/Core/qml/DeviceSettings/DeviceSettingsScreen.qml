import QtQuick

// The device settings screen's frame: the active device, its open
// sub-screen and the request to open another one.
Item {
    id: root

    required property var activeDeviceModel
    required property int activeDeviceSubscreen
    required property bool profilesSelectorVisible
    required property bool controlsEnabled

    signal openSubscreenRequested(var devId, int subscreen)
}
