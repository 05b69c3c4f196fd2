import QtQml
import QtQml.Models
import Nv.Illumination 1.0
import Nv.QmlEnums 1.0

// A stand-in for "coreModel": plain objects of the models' shapes. Every
// call of a model's operation is logged to `calls` (as "openScreen(0)") and
// then does what the real model does to its state. Tests set the properties
// directly to put the models in a state; that is not logged. The bench fills
// the notifications, toasts, active device, patch-notes and banner models
// with real ones.
QtObject {
    id: fake

    property var calls: []
    property string language: "en"

    function log(name, args) {
        calls = calls.concat([name + "(" + Array.prototype.map.call(args, String).join(",") + ")"])
    }

    property QtObject appStateModel: QtObject {
        property var activeDeviceId: null
        property int activeScreen: AppScreen.Home
        property int activeDeviceSubscreen: DeviceSubscreen.None
        property int activeScreenOverlay: AppScreenOverlay.None
        property bool macroRecordingActive: false
        property bool profilesSelectorVisible: false

        function activateDevice(devId) {
            fake.log("activateDevice", arguments)
            set(devId, AppScreen.Home, DeviceSubscreen.None)
        }
        function openScreen(screen) {
            fake.log("openScreen", arguments)
            set(null, screen, DeviceSubscreen.None)
        }
        function openDeviceSubscreen(devId, subscreen) {
            fake.log("openDeviceSubscreen", arguments)
            set(devId, AppScreen.DeviceSettings, subscreen)
        }
        function openScreenOverlay(overlay) {
            fake.log("openScreenOverlay", arguments)
            activeScreenOverlay = overlay
        }
        function resetScreen() {
            fake.log("resetScreen", arguments)
            set(null, AppScreen.Home, DeviceSubscreen.None)
        }
        function resetScreenOverlay() {
            fake.log("resetScreenOverlay", arguments)
            activeScreenOverlay = AppScreenOverlay.None
        }
        function set(devId, screen, subscreen) {
            activeDeviceId = devId
            activeScreen = screen
            activeDeviceSubscreen = subscreen
            profilesSelectorVisible = screen === AppScreen.DeviceSettings && subscreen !== DeviceSubscreen.ProductSettings
            activeScreenOverlay = AppScreenOverlay.None
        }
    }

    // Real models with no device, from the bench: their users take those
    // types only.
    property QtObject activeDeviceModel: null
    property QtObject patchNotesModel: null
    // The lighting panel's root, bound to no device.
    property IlluminationModel illuminationModel: IlluminationModel {}
    // The key layouts need the real models, which the home bench has: here
    // the key-binding sub-screen stays in the macros mode, whose panel is
    // still a placeholder.
    property QtObject mimicModel: null
    property QtObject keyLayoutModel: null
    property QtObject keyBindingModel: QtObject {
        property bool enabled: true
        property int mode: 2
        property ListModel modesModel: ListModel {}
        property QtObject bindingModel: QtObject {
            property var selectedKey
            function clearBinding() {}
        }
    }

    // The sorting proxy, empty; its source model resets devices.
    // The side bar's categorizer needs the list's roles: the row that gives
    // them goes at once, the roles stay.
    property QtObject devicesModel: ListModel {
        ListElement { deviceId: ""; deviceType: 0 }

        Component.onCompleted: clear()

        property QtObject sourceModel: QtObject {
            property int count: 0

            function factoryReset(devId) {
                fake.log("factoryReset", arguments)
            }
        }
    }

    property QtObject macroRecordingModel: QtObject {
        property bool recordingActive: false
    }

    property QtObject inactiveDeviceSessionModel: QtObject {
        property bool popupVisible: false
        property string popupMessage
        property bool errorMessageVisible: false

        function recheck() {
            fake.log("recheck", arguments)
        }
    }

    property QtObject winRegValidationModel: QtObject {
        property bool hasIssues: false
        property string popupTitle
        property string popupMessage

        function fixIssues() {
            fake.log("fixIssues", arguments)
        }
    }

    property QtObject fwUpdateModel: QtObject {
        property int state: 0
        // A real one, which the bench gives.
        property QtObject popupModel: null

        function forceFwCheckAndUpdate() {
            fake.log("forceFwCheckAndUpdate", arguments)
        }
        function startFwUpdate() {
            fake.log("startFwUpdate", arguments)
        }
    }

    // Real ones from the bench.
    property QtObject swUpdateModel: null
    property QtObject tutorialModel: null

    property QtObject profileResolvingModel: QtObject {
        property bool hasConflict: false
        property string deviceName
        property int deviceType: 0
    }

    property QtObject appSettingsModel: null
    property QtObject bannerModel: null
    // The device picture stays empty without a real device.
    property QtObject productSettingsController: QtObject {
        property QtObject layoutModel: null
    }
    property QtObject profilesModel: null
    property QtObject notificationsModel: null
    property QtObject toastsModel: null
}
