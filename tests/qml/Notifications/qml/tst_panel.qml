import QtQuick
import QtTest
import Nv.Style 1.0
import Nv.Notifications 1.0

// The notifications panel over the real manager and list model: the
// placeholder against the list, the lines between rows, rows coming and
// going while the panel is open, the links and the catalogues.
NotificationsCase {
    id: testCase

    name: "NotificationsPanel"

    readonly property int listTop: 80
    readonly property string linksUrl: Qt.resolvedUrl("LinksNotification.qml")

    Component {
        id: panelComponent

        NotificationsListPanel {
            model: bench.notificationsModel
        }
    }

    function makePanel() {
        const panel = createTemporaryObject(panelComponent, testCase)
        verify(panel)
        compare(panel.width, 504)
        compare(panel.height, 840)
        return panel
    }

    // The rows the list shows, top to bottom.
    function rowsOf(panel) {
        return findAll(panel, child => child.objectName === "bottomLine").map(line => line.parent)
            .filter(row => row.visible && row.index >= 0).sort((a, b) => a.index - b.index)
    }

    function rowsReady(panel, count) {
        tryVerify(() => rowsOf(panel).length === count && rowsOf(panel).every(row => row.height > 32), 5000)
        return rowsOf(panel)
    }

    function lineChecks(rows) {
        const checks = []
        let top = listTop
        for (let i = 0; i < rows.length; ++i) {
            checks.push({ at: [250, top], color: i === 0 ? Palettes.neutral600 : Palettes.neutral700,
                          what: `row ${i} top` })
            checks.push({ at: [250, top + rows[i].height - 1], color: Palettes.neutral600, what: `row ${i} bottom` })
            top += rows[i].height
        }
        return checks
    }

    function test_placeholderAgainstList() {
        const panel = makePanel()
        const list = findByName(panel, "notificationsList")
        const placeholder = findByName(panel, "emptyPlaceholder")
        compare(bench.notificationsModel.notificationsCount, false)
        verify(placeholder.visible)
        verify(!list.visible)
        compare(placeholder.icon, "empty-notifications-list.svg")
        compare(placeholder.text, "You do not have<br/>any notifications")
        compare(findByName(panel, "panelHeader").title, "Notifications")
        comparePixels(panel, "panel-empty", [{ at: [250, listTop], color: Palettes.neutral700, what: "no line" }])

        const id = bench.addNotification("Update available", "Version 2.1 can be installed.")
        compare(bench.notificationsModel.notificationsCount, true)
        verify(!placeholder.visible)
        verify(list.visible)
        comparePixels(panel, "panel-one", lineChecks(rowsReady(panel, 1)))

        bench.removeNotification(id)
        verify(placeholder.visible)
        verify(!list.visible)
    }

    // Row 0 alone draws a line above itself: neighbours share one line.
    function test_topLineOnRowZeroOnly() {
        const panel = makePanel()
        bench.addNotification("First", "The oldest.")
        bench.addNotification("Second", "The newest.")
        const rows = rowsReady(panel, 2)
        compare(rows[0].notificationModel.title, "First")
        verify(findByName(rows[0], "topLine").visible)
        verify(!findByName(rows[1], "topLine").visible)
        comparePixels(panel, "panel-two", lineChecks(rows))
    }

    function test_addAndRemoveWhileOpen() {
        const panel = makePanel()
        const first = bench.addNotification("First", "One.")
        const second = bench.addNotification("Second", "Two.")
        rowsReady(panel, 2)
        const third = bench.addNotification("Third", "Three.")
        let rows = rowsReady(panel, 3)
        compare(rows.map(row => row.notificationModel.title), ["First", "Second", "Third"])

        bench.removeNotification(first)
        rows = rowsReady(panel, 2)
        compare(rows.map(row => row.notificationModel.title), ["Second", "Third"])
        tryCompare(rows[0], "y", 0)
        verify(findByName(rows[0], "topLine").visible)
        comparePixels(panel, "panel-removed-first", lineChecks(rows))

        bench.removeNotification(third)
        bench.removeNotification(second)
        tryVerify(() => findByName(panel, "emptyPlaceholder").visible)
        verify(!findByName(panel, "notificationsList").visible)
    }

    function basicContent(row) {
        return findByName(row, "linkRow").parent.parent
    }

    function test_links() {
        const panel = makePanel()
        bench.addNotification("Plain", "No links.")
        bench.addNotification("Patch", "Both links.", linksUrl)
        const rows = rowsReady(panel, 2)
        const plainLinks = [findByName(rows[0], "viewPatchNotesLink"), findByName(rows[0], "goToSettingsLink")]
        verify(plainLinks.every(link => !link.visible))

        const content = basicContent(rows[1])
        compare(content.width, 504 - 48)
        const patchNotes = findByName(rows[1], "viewPatchNotesLink")
        const settings = findByName(rows[1], "goToSettingsLink")
        verify(patchNotes.visible && settings.visible)
        const linkRow = findByName(rows[1], "linkRow")
        compare(linkRow.x + linkRow.width, content.width)
        compare(settings.x, patchNotes.x + patchNotes.width + 8)
        const description = findByName(rows[1], "description")
        compare(linkRow.y, description.y + description.height + 8 + 16)

        const patchSpy = createTemporaryObject(spyComponent, testCase, { target: content,
                                                                        signalName: "viewPatchNotesClicked" })
        const settingsSpy = createTemporaryObject(spyComponent, testCase, { target: content,
                                                                           signalName: "goToSettingsClicked" })
        mouseClick(patchNotes)
        mouseClick(settings)
        compare(patchSpy.count, 1)
        compare(settingsSpy.count, 1)
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    // A long title stays on one line; a long description wraps and makes
    // its row taller.
    function test_longTexts() {
        const panel = makePanel()
        bench.addNotification("Short", "Short.")
        const longText = "A firmware update is available for the keyboard on the desk and its numpad module "
        bench.addNotification(longText + longText, longText + longText)
        const rows = rowsReady(panel, 2)
        const title = findByName(rows[1], "title")
        compare(title.lineCount, 1)
        compare(title.elide, Text.ElideNone)
        compare(title.wrapMode, Text.NoWrap)
        verify(findByName(rows[1], "description").lineCount > 1)
        verify(rows[1].height > rows[0].height)
    }

    // Markup in a notification's texts is shown as it is written.
    function test_plainText() {
        const panel = makePanel()
        bench.addNotification("<i></i>", "<b></b>")
        const row = rowsReady(panel, 1)[0]
        for (const name of ["title", "description"]) {
            compare(findByName(row, name).textFormat, Text.PlainText)
            verify(findByName(row, name).contentWidth > 0, name)
        }
    }

    // A component that cannot be loaded leaves its row empty between its
    // lines.
    function test_unloadableComponent() {
        const panel = makePanel()
        ignoreWarning(new RegExp("missing-notification\\.qml"))
        bench.addNotification("Lost", "Nowhere.", "qrc:/missing-notification.qml")
        tryVerify(() => rowsOf(panel).length === 1)
        compare(rowsOf(panel)[0].height, 32)
    }

    function test_translations_data() {
        return [
            { tag: "de", header: "Benachrichtigungen", empty: "Sie haben keine<br/>Benachrichtigungen",
              patchNotes: "Patchnotizen anzeigen", settings: "Zu den Einstellungen" },
            { tag: "fr", header: "Notifications", empty: "Vous n'avez<br/>aucune notification",
              patchNotes: "Voir les notes de mise à jour", settings: "Aller dans paramètres" },
        ]
    }

    // The language switches while the panel is open.
    function test_translations(data) {
        const panel = makePanel()
        verify(bench.useLanguage(data.tag))
        compare(findByName(panel, "panelHeader").title, data.header)
        compare(findByName(panel, "emptyPlaceholder").text, data.empty)
        bench.addNotification("Patch", "Both links.", linksUrl)
        const row = rowsReady(panel, 1)[0]
        compare(findByName(row, "viewPatchNotesLink").text, data.patchNotes)
        compare(findByName(row, "goToSettingsLink").text, data.settings)
        comparePixels(panel, "panel-" + data.tag, lineChecks([row]))
    }
}
