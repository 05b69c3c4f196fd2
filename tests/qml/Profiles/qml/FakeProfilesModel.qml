import QtQuick

// The profiles list model's shape over a list model: rows with the two
// roles, the active and default ids, and every call recorded.
ListModel {
    id: fake

    property var activeProfileId: "a"
    property var defaultProfileId: "a"
    property int activeProfileIndex: 0
    property int maxProfileNameLength: 25
    property var importNameFilters: ["Tavrin Profiles (*.tvprofile *.webtvprofile)"]
    property var exportNameFilters: ["Tavrin Profiles (*.tvprofile)"]
    property var calls: []
    property QtObject activeProfileModel: null

    signal profileImported(var id, string profileName, var externalActions)

    function record(name, args) {
        fake.calls = fake.calls.concat([[name].concat(Array.prototype.slice.call(args))])
    }

    function createProfile() { fake.record("createProfile", arguments) }
    function removeProfile(id) { fake.record("removeProfile", arguments) }
    function activateProfile(id) { fake.record("activateProfile", arguments) }
    function duplicateProfile(id) { fake.record("duplicateProfile", arguments) }
    function makeProfileDefault(id) { fake.record("makeProfileDefault", arguments) }
    function renameProfile(id, name) { fake.record("renameProfile", arguments) }
    function moveProfile(from, to) { fake.record("moveProfile", arguments) }
    function exportProfile(id, path) { fake.record("exportProfile", [id, path.toString()]) }
    function importProfile(path) { fake.record("importProfile", [path.toString()]) }

    ListElement { profileName: "Alpha"; profileId: "a" }
    ListElement { profileName: "Bravo"; profileId: "b" }
    ListElement { profileName: "Charlie"; profileId: "c" }
}
