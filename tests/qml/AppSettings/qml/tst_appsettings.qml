import QtQuick
import QtTest
import Nv.AppSettings 1.0
import Nv.Style 1.0

// The settings page on the GL bench over the real models: its size, the
// autostart switch over the bench's entry, the reset toast, the export
// question (the flag set before exportClicked, Cancel leaving it, a fresh
// page starting unticked) and the save dialog after it giving the keys back,
// the links, its pixels and the gallery (appsettings-gallery.png).
TestCase {
    id: testCase

    name: "AppSettings"
    width: 1000
    height: 900
    visible: true
    when: windowShown

    Component {
        id: pageComponent

        AppSettings {
            width: 504
            height: 900
            // qmllint disable unqualified
            settingsModel: bench.appSettingsModel
            swUpdateModel: bench.swUpdateModel
            // qmllint enable unqualified
        }
    }

    function init() {
        bench.reset()
        bench.useLanguage("en")
        bench.clearMessages()
    }

    function makePage() {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page)
        waitForRendering(page)
        return page
    }

    function test_layout() {
        const page = makePage()
        compare(page.implicitWidth, 504)
        compare(page.implicitHeight, 840)
        const general = findChild(page, "generalSettings")
        compare(general.width, 444)
        compare(general.mapToItem(page, 0, 0).x, 32)
        const logo = findChild(page, "logo")
        compare(logo.width, 73)
        compare(page.height - logo.mapToItem(page, 0, 0).y - logo.height, 24)
        compare(findChild(page, "softwareVersion").height, 92)
    }

    function test_autostartSwitch() {
        const page = makePage()
        const toggle = findChild(page, "autoStartSwitch")
        verify(!toggle.checked)
        mouseClick(toggle)
        tryCompare(bench.appSettingsModel, "autoStart", true)
        verify(bench.autostartEnabled())
        verify(toggle.checked)
        mouseClick(toggle)
        tryCompare(bench.appSettingsModel, "autoStart", false)
        verify(!bench.autostartEnabled())
        verify(!toggle.checked)
    }

    function test_reset() {
        const page = makePage()
        mouseClick(findChild(page, "resetButton"))
        compare(bench.lastToast(), "Connection popup was reset successfully!")
    }

    SignalSpy {
        id: exportSpy

        signalName: "exportClicked"
    }

    function test_exportQuestion() {
        const page = makePage()
        const dialog = findChild(page, "exportLogsConfirmation")
        exportSpy.target = dialog
        exportSpy.clear()
        let seen = []
        dialog.exportClicked.connect(() => seen.push(dialog.includeProfilesChecked))
        mouseClick(findChild(page, "exportButton"))
        tryCompare(dialog, "opened", true)
        const box = findChild(dialog.contentItem, "includeProfilesCheckBox")
        mouseClick(box)
        verify(box.checked)
        // Cancel: nothing reported, the flag as it was.
        mouseClick(findChild(dialog.contentItem, "rejectButton"))
        tryCompare(dialog, "visible", false)
        compare(exportSpy.count, 0)
        verify(!dialog.includeProfilesChecked)
        // Opened again within the page, the box keeps its tick; Export sets
        // the flag before it reports.
        mouseClick(findChild(page, "exportButton"))
        tryCompare(dialog, "opened", true)
        verify(box.checked)
        mouseClick(findChild(dialog.contentItem, "confirmButton"))
        compare(seen, [true])
        tryCompare(dialog, "visible", false)
        // Then the save dialog; cancelled, nothing is written.
        const files = findChild(page, "exportLogsDialog")
        tryCompare(files, "opened", true)
        tryVerify(() => findChild(files.contentItem, "pathField").activeFocus)
        mouseClick(findChild(files.contentItem, "cancelButton"))
        tryCompare(files, "visible", false)
        compare(bench.toastsCount(), 0)
        // Escape closes without a report.
        mouseClick(findChild(page, "exportButton"))
        tryCompare(dialog, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false)
        compare(exportSpy.count, 1)
        // Closed by Escape, it gives the keys back to the page's Export,
        // whose Escape reaches the panel around the page.
        const exportButton = findChild(page, "exportButton")
        mouseClick(exportButton)
        tryCompare(dialog, "opened", true)
        mouseClick(findChild(dialog.contentItem, "confirmButton"))
        tryCompare(files, "opened", true)
        tryVerify(() => findChild(files.contentItem, "pathField").activeFocus)
        keyClick(Qt.Key_Escape)
        tryCompare(files, "visible", false)
        tryVerify(() => exportButton.activeFocus)
        compare(bench.toastsCount(), 0)
        compare(exportSpy.count, 2)
        // A fresh page starts unticked.
        page.destroy()
        const fresh = makePage()
        const freshDialog = findChild(fresh, "exportLogsConfirmation")
        verify(!freshDialog.includeProfilesChecked)
    }

    function test_links() {
        const page = makePage()
        compare(String(findChild(page, "supportLink").link), "https://www.norvane.com/en/contact")
        compare(String(findChild(page, "faqLink").link), "https://www.norvane.com/en/faq")
        const dialog = findChild(page, "exportLogsDialog")
        compare(dialog.nameFilters, ["ZIP archives (*.zip)"])
        bench.useLanguage("de")
        tryCompare(dialog, "nameFilters", ["ZIP-Archive (*.zip)"])
    }

    function test_pixels() {
        const page = makePage()
        const toggle = findChild(page, "autoStartSwitch")
        mouseClick(toggle)
        tryCompare(toggle, "checked", true)
        const points = [Qt.point(300, 400), toggle.mapToItem(page, toggle.width - 6, toggle.height / 2)]
        tryVerify(() => {
            const colors = bench.grabber.colorsAt(page, points)
            return Qt.colorEqual(colors[0], Palettes.neutral700) && Qt.colorEqual(colors[1], Palettes.accent500)
        }, 5000)
    }

    function test_gallery() {
        const page = makePage()
        verify(bench.grabber.save(page, bench.galleryDir + "/appsettings-gallery.png"))
        compare(bench.warnings(), [])
    }
}
