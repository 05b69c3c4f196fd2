import QtQuick
import QtTest
import Nv.SwUpdate 1.0
import Nv.Style 1.0

// The version panel and the update popup on the GL bench over the real
// model and the bench's update server: the panel's captions and clicks, the
// question only on openAskPopup, its height; the popup's looks by state,
// Restart back to the progress, Escape over the settings panel closing only
// a failed popup, and the gallery (swupdate-gallery.png).
TestCase {
    id: testCase

    name: "SwUpdate"
    width: 900
    height: 600
    visible: true
    when: windowShown

    // The settings page's ground.
    Rectangle {
        anchors.fill: parent
        color: Palettes.neutral700
    }

    // The settings panel beneath the popup, which Escape closes.
    FocusScope {
        id: settingsPanel

        property int escapes: 0

        anchors.fill: parent
        Keys.onEscapePressed: ++settingsPanel.escapes
    }

    Component {
        id: panelComponent

        SoftwareVersion {
            width: 444
            // qmllint disable unqualified
            model: bench.swUpdateModel
            // qmllint enable unqualified
        }
    }

    Component {
        id: popupComponent

        SwUpdatePopup {
            // qmllint disable unqualified
            model: bench.swUpdateModel
            // qmllint enable unqualified
        }
    }

    function init() {
        bench.reset()
        bench.useLanguage("en")
        bench.clearMessages()
    }

    function test_panelCaptionsAndClicks() {
        const panel = createTemporaryObject(panelComponent, testCase)
        compare(panel.implicitHeight, 92)
        const button = findChild(panel, "updateButton")
        const dialog = findChild(panel, "updateSwDialog")
        compare(findChild(panel, "versionText").text, "v 1.1.2")
        compare(button.text, "Check for Updates")
        verify(!findChild(panel, "newVersionText").visible)
        bench.offer("1.2.0", false, true)
        mouseClick(button)
        compare(bench.swUpdateModel.checkingState, SwUpdateModel.Checking)
        compare(button.text, "Checking...")
        verify(button.down)
        // The answer: a newer version, and the question.
        tryCompare(dialog, "opened", true)
        compare(button.text, "Update")
        compare(findChild(panel, "newVersionText").text, "New v 1.2.0")
        verify(findChild(panel, "newVersionText").visible)
        compare(panel.implicitHeight, 92)
        dialog.close()
        tryCompare(dialog, "visible", false)
        // A click in ReadyToUpdate updates at once, without the question.
        mouseClick(button)
        compare(bench.swUpdateModel.popupState, SwUpdateModel.Installation)
        verify(!dialog.visible)
    }

    function test_popupStates_data() {
        return [
            { tag: "download failed", setup: "unplugged", state: SwUpdateModel.DownloadFailed,
              message: "Update failed. Please check Internet Connection and restart the update." },
            { tag: "installation failed", setup: "mismatched", state: SwUpdateModel.InstallationFailed,
              message: "Update failed. Please restart the update." },
        ]
    }

    function test_popupStates(data) {
        if (data.setup === "unplugged")
            bench.unplugServer()
        else
            bench.offer("1.2.0", true)
        settingsPanel.escapes = 0
        settingsPanel.forceActiveFocus()
        const popup = createTemporaryObject(popupComponent, testCase)
        popup.open()
        tryCompare(popup, "opened", true)
        const cancel = findChild(popup.contentItem, "cancelButton")
        const restart = findChild(popup.contentItem, "restartButton")
        bench.swUpdateModel.updateApplication()
        verify(!cancel.visible && !restart.visible)
        compare(popup.closePolicy, 0)
        tryCompare(bench.swUpdateModel, "popupState", data.state, 15000)
        compare(findChild(popup.contentItem, "statusText").text, data.message)
        verify(cancel.visible && restart.visible)
        const icon = findChild(popup.contentItem, "statusIcon")
        compare(icon.color, Palettes.error)
        compare(findChild(popup.contentItem, "progressBar").color, Palettes.error)
        verify(bench.grabber.save(testCase, bench.grabsDir + "/popup-" + data.tag.replace(" ", "-") + ".png"))
        // Restart: the progress look again, from 0.
        bench.offer("1.2.0", false, true)
        bench.replugServer()
        mouseClick(restart)
        tryCompare(bench.swUpdateModel, "popupState", SwUpdateModel.Installation)
        verify(!cancel.visible && !restart.visible)
        compare(findChild(popup.contentItem, "progressBar").value, 0)
        compare(findChild(popup.contentItem, "progressBar").color, Palettes.neutral400)
        verify(popup.opened)
        // Neither Escape nor a press outside closes it during the installation,
        // nor the panel beneath.
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 2, 2)
        verify(popup.opened)
        compare(settingsPanel.escapes, 0)
    }

    // Failed, the popup over the settings panel is closed by Escape as by
    // its Cancel, and the panel stays; the next Escape is the panel's.
    function test_escapeAfterAFailureClosesThePopupOnly() {
        bench.offer("1.2.0", true)
        settingsPanel.escapes = 0
        settingsPanel.forceActiveFocus()
        const popup = createTemporaryObject(popupComponent, testCase)
        popup.open()
        tryCompare(popup, "opened", true)
        bench.swUpdateModel.updateApplication()
        tryCompare(bench.swUpdateModel, "popupState", SwUpdateModel.InstallationFailed, 15000)
        keyClick(Qt.Key_Escape)
        tryCompare(popup, "visible", false)
        compare(settingsPanel.escapes, 0)
        keyClick(Qt.Key_Escape)
        compare(settingsPanel.escapes, 1)
    }

    function test_gallery() {
        const panel = createTemporaryObject(panelComponent, testCase, { x: 16, y: 16 })
        bench.offer("1.2.0", true)
        const popup = createTemporaryObject(popupComponent, testCase)
        mouseClick(findChild(panel, "updateButton"))
        tryCompare(findChild(panel, "updateSwDialog"), "opened", true)
        findChild(panel, "updateSwDialog").close()
        bench.swUpdateModel.updateApplication()
        popup.open()
        tryCompare(bench.swUpdateModel, "popupState", SwUpdateModel.InstallationFailed, 15000)
        tryCompare(popup, "opened", true)
        verify(bench.grabber.save(testCase, bench.galleryDir + "/swupdate-gallery.png"))
    }
}
