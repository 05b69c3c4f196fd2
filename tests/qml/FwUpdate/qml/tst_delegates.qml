import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.FwUpdate 1.0

// The three firmware notification delegates, each loaded from the URL its
// model names: their links, and where a click goes (PopupOpener, the
// model's product-settings request). The models of the module cannot be
// made in QML.
FwUpdateCase {
    id: testCase

    name: "FwUpdateDelegates"

    SignalSpy {
        id: patchNotesSpy

        target: PopupOpener
        signalName: "openPatchNotesForDevice"
    }

    Component {
        id: loaderComponent

        Loader {
            width: 456
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function load(model) {
        const loader = createTemporaryObject(loaderComponent, testCase)
        loader.setSource(model.componentUrl, { model: model })
        tryCompare(loader, "status", Loader.Ready)
        return loader.item
    }

    function test_links_data() {
        return [
            { tag: "available", kind: "available", file: "FwUpdateAvailableNotificationDelegate.qml", settings: true,
              notes: true, pending: true },
            { tag: "required", kind: "required", file: "FwUpdateRequiredNotificationDelegate.qml", settings: false,
              notes: false },
            { tag: "installed", kind: "installed", file: "FwSuccessfulUpdateNotificationDelegate.qml", settings: false,
              notes: true, pending: false },
        ]
    }

    function test_links(data) {
        patchNotesSpy.clear()
        const model = bench.notificationModel(data.kind)
        compare(String(model.componentUrl), "qrc:/qt/qml/Nv/FwUpdate/qml/" + data.file)
        const delegate = load(model)
        verify(delegate)
        compare(findNamed(delegate, "title").text, model.title)
        const settingsLink = findNamed(delegate, "goToSettingsLink")
        const notesLink = findNamed(delegate, "viewPatchNotesLink")
        compare(settingsLink.visible, data.settings)
        compare(notesLink.visible, data.notes)
        if (data.notes) {
            mouseClick(notesLink)
            compare(patchNotesSpy.count, 1)
            compare(patchNotesSpy.signalArguments[0][0], model.deviceId)
            compare(patchNotesSpy.signalArguments[0][1], data.pending)
        }
        if (data.settings) {
            const requested = createTemporaryObject(spyComponent, testCase,
                                                    { target: model, signalName: "openProductSettingsRequested" })
            mouseClick(settingsLink)
            compare(requested.count, 1)
            compare(patchNotesSpy.count, 1)
        }
    }

    function test_modelsAreNotCreatable_data() {
        return [{ tag: "FwUpdateModel" }, { tag: "FwUpdatePopupModel" }, { tag: "FwVersionsModel" }]
    }

    function test_modelsAreNotCreatable(data) {
        let made = null
        try {
            made = Qt.createQmlObject("import Nv.FwUpdate 1.0\n" + data.tag + " {}", testCase, "uncreatable")
        } catch (error) {
            verify(String(error).length > 0)
        }
        compare(made, null)
    }
}
