import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Profiles 1.0
import Nv.QmlEnums 1.0
import Tavrin.ProfilesBench 1.0

// The profiles screens side by side over fakes, with the selector and the
// conflict popup, rendered to the gallery picture.
ProfilesCase {
    id: testCase

    name: "Gallery"
    width: 1400
    height: 880

    FakeProfilesModel {
        id: profiles

        activeProfileModel: FakeProfileModel {}
    }

    QtObject {
        id: disabledState

        property bool isDisabled: true
    }

    FakeResolvingModel {
        id: conflict

        hasConflict: false
    }

    Item {
        id: scene

        anchors.fill: parent

        Row {
            ProfilesListPanel {
                model: profiles
                height: 840
            }

            ActiveProfilePanel {
                model: profiles.activeProfileModel
                height: 840
            }
        }

        ActiveProfileSelector {
            x: 960
            y: 20
            profilesModel: profiles
            disabledStateModel: disabledState
        }
    }

    ProfileConflictResolvingPopup {
        id: popup

        x: 940
        y: 300
        anchors.centerIn: undefined
        model: conflict
    }

    function test_render() {
        conflict.hasConflict = true
        tryVerify(() => popup.opened)
        mouseClick(findByName(popup.contentItem, "resolveOption2"))
        waitForItemPolished(scene)
        verify(bench.grabber.save(testCase, bench.galleryPath))
    }
}
