import QtQuick
import QtQuick.Controls
import QtTest
import Nv.ProductSettings 1.0

// The panel: a view per announced model, none for null, the reset behind its
// dialog, the quick start link in the user's language.
SettingsCase {
    id: testCase

    name: "ProductSettingsPanel"

    Component {
        id: panelComponent

        ProductSettingsPanel {
            anchors.fill: parent
            settingsController: bench.controller
            fwUpdateModel: QtObject {}
        }
    }

    function init() {
        bench.setDevice("")
        bench.coreModel.language = "en"
        bench.clearMessages()
    }

    function loaderOf(panel) {
        return findByName(panel, "settingsScrollArea").contentLoader
    }

    function test_aViewPerAnnouncement() {
        const panel = createTemporaryObject(panelComponent, testCase)
        verify(findByName(panel, "FwVersionView"))
        compare(loaderOf(panel).item, null)
        compare(findByName(panel, "resetButton").enabled, false)

        bench.setDevice("keyboard")
        const first = loaderOf(panel).item
        verify(first)
        compare(first.model, bench.controller.settingsModel)
        compare(findByName(panel, "resetButton").enabled, true)

        // The same kind again: a new view bound to the new model.
        bench.setDevice("keyboard")
        const second = loaderOf(panel).item
        verify(second !== first)
        compare(second.model, bench.controller.settingsModel)

        bench.setDevice("mouse")
        verify(loaderOf(panel).item.model.pollingRatesModel)
        compare(String(loaderOf(panel).source), "qrc:/qt/qml/Nv/ProductSettings/qml/MouseProductSettings.qml")

        bench.setDevice("fan")
        compare(loaderOf(panel).item, null)
        compare(loaderOf(panel).active, false)
        bench.setDevice("keyboard")
        verify(loaderOf(panel).item)
        expectNoWarnings("announcements")
    }

    function test_resetDialog_data() {
        return [
            { tag: "confirm", way: "confirm", resets: 1 },
            { tag: "cancel", way: "cancel", resets: 0 },
            { tag: "Escape", way: "escape", resets: 0 },
            { tag: "outside", way: "outside", resets: 0 },
        ]
    }

    function test_resetDialog(data) {
        bench.setDevice("mouse")
        const panel = createTemporaryObject(panelComponent, testCase)
        mouseClick(findByName(panel, "resetButton"))
        const dialogItem = findByName(panel, "resetConfirmationDialog")
        const loader = findByName(dialogItem, "dialogLoader")
        tryCompare(loader, "status", Loader.Ready)
        const dialog = loader.item
        tryCompare(dialog, "opened", true)
        compare(dialog.title, "<html>Reset device \"Falcon Arc\" to factory settings?")
        switch (data.way) {
        case "confirm":
            mouseClick(findByName(dialog.contentItem, "confirmButton"))
            break
        case "cancel":
            mouseClick(findByName(dialog.contentItem, "rejectButton"))
            break
        case "escape":
            keyClick(Qt.Key_Escape)
            break
        case "outside":
            mouseClick(testCase, 2, testCase.height - 2)
            break
        }
        tryCompare(loader, "active", false)
        compare(bench.resets(), data.resets)
        // Each open builds a fresh dialog.
        mouseClick(findByName(panel, "resetButton"))
        tryCompare(loader, "status", Loader.Ready)
        verify(loader.item !== null)
        loader.item.close()
        tryCompare(loader, "active", false)
    }

    function test_link_data() {
        return [
            { tag: "en", language: "en", path: "en" },
            { tag: "de", language: "de", path: "de" },
            { tag: "fr", language: "fr", path: "fr" },
            { tag: "pl", language: "pl", path: "en", warning: true },
        ]
    }

    function test_link(data) {
        bench.coreModel.language = data.language
        if (data.warning)
            ignoreWarning(/Unsupported language: pl/)
        const panel = createTemporaryObject(panelComponent, testCase)
        compare(String(findByName(panel, "quickStartGuideLink").link),
                "https://www.norvane.com/" + data.path + "/software/tutorial")
    }
}
