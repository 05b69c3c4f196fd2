import QtQuick
import Nv.Profiles 1.0

// The active profile model's shape: name, default state, link and devices.
QtObject {
    id: fake

    property string name: "Alpha"
    property bool isDefault: false
    property url linkedAppPath
    property var profileDevicesModel: devices
    property var linkedNames: ({})
    // What each picked file is; a program unless named here.
    property var linkTargets: ({})
    property var calls: []

    function record(name, args) {
        fake.calls = fake.calls.concat([[name].concat(Array.prototype.slice.call(args))])
    }

    function makeDefault() { fake.record("makeDefault", arguments) }
    function reset() { fake.record("reset", arguments) }
    function linkedProfileName(url) { return fake.linkedNames[url.toString()] || "" }
    function linkTargetOf(url) {
        const target = fake.linkTargets[url.toString()]
        return target === undefined ? ProfileModel.Program : target
    }

    property ListModel devices: ListModel {
        ListElement { deviceName: "Kestrel"; deviceTypeName: "Keyboard"; deviceStatus: 2; deviceImageSource: ""; deviceDisabled: false }
        ListElement { deviceName: "Falcon Arc"; deviceTypeName: "Mouse"; deviceStatus: 2; deviceImageSource: ""; deviceDisabled: true }
        ListElement { deviceName: "Old Falcon"; deviceTypeName: "Mouse"; deviceStatus: 4; deviceImageSource: ""; deviceDisabled: false }
    }
}
