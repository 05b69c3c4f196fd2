import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// DialogBase: the title bar by title and close policy, the close button
// that only asks, Escape over a panel taken by the dialog alone, and the
// backdrop: the screen content blurred below an uncovered title bar on a
// window that publishes them as the main window does, and no source on any
// other window, whose content holds the dialog.
ComponentsCase {
    id: testCase

    name: "DialogBase"
    width: 640
    height: 480

    readonly property Item overlay: Overlay.overlay

    Component {
        id: bodyComponent

        Rectangle {
            implicitHeight: 60
            color: Palettes.accent500
        }
    }

    Component {
        id: dialogComponent

        DialogBase {
            modal: true
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function titleBarOf(dialog) {
        return dialog.contentItem.children[0]
    }

    function backdropIn(overlay) {
        for (let i = 0; i < overlay.children.length; ++i) {
            const holder = overlay.children[i]
            if (holder.children.length > 0 && holder.children[0].sourceItem !== undefined)
                return holder.children[0]
        }
        return null
    }

    function test_titleBar_data() {
        return [
            { tag: "no title, no auto close", title: "", policy: Popup.NoAutoClose, bar: false, close: false, spacing: 0 },
            { tag: "no title, closable", title: "", policy: Popup.CloseOnEscape, bar: true, close: true, spacing: 8 },
            { tag: "title, no auto close", title: "Export logs", policy: Popup.NoAutoClose, bar: true, close: false,
              spacing: 8 },
            { tag: "title, default policy", title: "Export logs", bar: true, close: true, spacing: 8 },
        ]
    }

    function test_titleBar(data) {
        const properties = { title: data.title }
        if (data.policy !== undefined)
            properties.closePolicy = data.policy
        const dialog = createTemporaryObject(dialogComponent, testCase, properties)
        dialog.open()
        tryVerify(() => dialog.opened)
        compare(titleBarOf(dialog).visible, data.bar)
        compare(titleBarOf(dialog).children[1].visible, data.close)
        compare(dialog.contentItem.spacing, data.spacing)
        // Without content: paddings, plus the bar and its spacing.
        const bar = data.bar ? titleBarOf(dialog).implicitHeight + 8 : 0
        tryCompare(dialog, "implicitHeight", 32 + bar)
        compare(dialog.implicitWidth, 480)
        dialog.close()
    }

    // The policy may change while the dialog is open.
    function test_policyChangeShowsCloseButton() {
        const dialog = createTemporaryObject(dialogComponent, testCase, { closePolicy: Popup.NoAutoClose })
        dialog.open()
        tryVerify(() => dialog.opened)
        verify(!titleBarOf(dialog).visible)
        dialog.closePolicy = Popup.CloseOnPressOutside | Popup.CloseOnEscape
        verify(titleBarOf(dialog).visible && titleBarOf(dialog).children[1].visible)
        dialog.close()
    }

    function test_closeButtonOnlyAsks() {
        const dialog = createTemporaryObject(dialogComponent, testCase, { title: "Patch notes" })
        const requests = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "closeRequested" })
        dialog.open()
        tryVerify(() => dialog.opened)
        mouseClick(titleBarOf(dialog).children[1], 12, 12)
        compare(requests.count, 1)
        verify(dialog.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        compare(requests.count, 1)

        dialog.closePolicy = Popup.NoAutoClose
        dialog.open()
        tryVerify(() => dialog.opened)
        keyClick(Qt.Key_Escape)
        verify(dialog.opened)
        dialog.close()
    }

    // The item that had the keys, taking Escapes as a panel does.
    FocusScope {
        id: opener

        property int escapes: 0

        width: 100
        height: 30
        Keys.onEscapePressed: ++escapes
    }

    TextInput {
        id: elsewhere

        y: 40
        width: 100
        height: 30
    }

    Component {
        id: focusedDialogComponent

        DialogBase {
            modal: true
            focus: true
        }
    }

    Component {
        id: confirmationComponent

        ConfirmationDialog {
            explanationText: "Export the logs?"
        }
    }

    // A dialog closed by Escape gives the keys back to the item that had
    // them, so the next Escape is that item's: a focused dialog, a question
    // that takes the focus on opening, one opened from another that closed
    // first. A focus given elsewhere meanwhile stays there.
    function test_keysGoBackOnClosing_data() {
        return [
            { tag: "focused dialog", dialog: focusedDialogComponent, chained: false, moved: false, back: true },
            { tag: "question", dialog: confirmationComponent, chained: false, moved: false, back: true },
            { tag: "opened from a question closed first", dialog: confirmationComponent, chained: true, moved: false,
              back: true },
            { tag: "focus moved meanwhile", dialog: focusedDialogComponent, chained: false, moved: true, back: false },
        ]
    }

    function test_keysGoBackOnClosing(data) {
        opener.escapes = 0
        opener.forceActiveFocus()
        verify(opener.activeFocus)
        let first = createTemporaryObject(data.dialog, testCase)
        first.open()
        tryVerify(() => first.opened && !opener.activeFocus)
        let last = first
        if (data.chained) {
            // Opened from the question's button, which closes the question.
            last = createTemporaryObject(focusedDialogComponent, testCase)
            last.open()
            tryVerify(() => last.opened)
            first.close()
            tryVerify(() => !first.visible)
        }
        if (data.moved) {
            elsewhere.forceActiveFocus()
            last.close()
        } else {
            keyClick(Qt.Key_Escape)
        }
        tryVerify(() => !last.visible)
        compare(opener.activeFocus, data.back)
        compare(elsewhere.activeFocus, data.moved)
        if (data.back) {
            keyClick(Qt.Key_Escape)
            compare(opener.escapes, 1)
        }
    }

    Component {
        id: informationComponent

        InfoDialog {
            explanationText: "The application is linked to another profile."
        }
    }

    // Escape over a panel that holds the keys goes to the dialog alone, as
    // its close policy says, also one that becomes closable while open (an
    // update that has ended); the panel's turn comes once the dialog is gone.
    function test_escapeOverAPanelGoesToTheDialog_data() {
        return [
            { tag: "closable", dialog: dialogComponent, policy: undefined, closes: true },
            { tag: "no auto close", dialog: dialogComponent, policy: Popup.NoAutoClose, closes: false },
            { tag: "closable once open", dialog: dialogComponent, policy: Popup.NoAutoClose,
              later: Popup.CloseOnPressOutside | Popup.CloseOnEscape, closes: true },
            { tag: "question", dialog: confirmationComponent, policy: undefined, closes: true },
            { tag: "information", dialog: informationComponent, policy: undefined, closes: true },
        ]
    }

    function test_escapeOverAPanelGoesToTheDialog(data) {
        opener.escapes = 0
        opener.forceActiveFocus()
        const properties = data.policy === undefined ? {} : { closePolicy: data.policy }
        const dialog = createTemporaryObject(data.dialog, testCase, properties)
        dialog.open()
        tryVerify(() => dialog.opened)
        if (data.later !== undefined)
            dialog.closePolicy = data.later
        keyClick(Qt.Key_Escape)
        compare(opener.escapes, 0)
        if (data.closes) {
            tryVerify(() => !dialog.visible)
        } else {
            verify(dialog.opened)
            dialog.close()
            tryVerify(() => !dialog.visible)
        }
        keyClick(Qt.Key_Escape)
        compare(opener.escapes, 1)
    }

    // On this window the overlay lies inside the window's content item:
    // hiding that for the blur would hide the dialog too.
    function test_plainWindowBackdropHasNoSource() {
        const dialog = createTemporaryObject(dialogComponent, testCase, { contentComponent: bodyComponent })
        dialog.open()
        tryVerify(() => dialog.opened)
        const backdrop = backdropIn(testCase.overlay)
        verify(backdrop)
        compare(backdrop.sourceItem, null)
        compare(backdrop.y, 0)
        comparePixels(dialog.contentItem.children[1], "dialog-plain-window", [
            { at: [20, 20], color: Palettes.accent500, what: "dialog content" },
        ], 2)
        dialog.close()
    }

    // Shaped as the main window: a 24 high title bar, and `contentItem`
    // the area below it. Both show a black and white edge at x 100.
    Window {
        id: mainLikeWindow

        property real titleBarHeight: 24
        readonly property Item contentItem: screenArea
        readonly property Item windowOverlay: Overlay.overlay

        width: 800
        height: 500
        color: Palettes.neutral800

        // The whole window, for grabbing.
        Item {
            id: windowFrame

            width: mainLikeWindow.width
            height: mainLikeWindow.height
        }

        Row {
            id: titleBar

            width: parent.width
            height: 24

            Rectangle { width: 100; height: 24; color: "black" }
            Rectangle { width: 700; height: 24; color: "white" }
        }

        // The window's own buttons in the title bar, and a control of the
        // screen below it.
        MouseArea {
            id: titleBarButton

            property int presses: 0

            anchors.fill: titleBar
            onPressed: ++presses
        }

        MouseArea {
            id: screenControl

            property int presses: 0

            anchors.fill: screenArea
            onPressed: ++presses
        }

        Row {
            id: screenArea

            y: 24
            width: parent.width
            height: parent.height - 24

            Rectangle { width: 100; height: screenArea.height; color: "black" }
            Rectangle { width: 700; height: screenArea.height; color: "white" }
        }
    }

    function test_titleBarStaysSharp() {
        mainLikeWindow.show()
        tryVerify(() => mainLikeWindow.active || mainLikeWindow.visible)
        const dialog = createTemporaryObject(dialogComponent, screenArea, { parent: screenArea, title: "Firmware Update",
                                                                            contentComponent: bodyComponent })
        dialog.open()
        tryVerify(() => dialog.opened)
        const backdrop = backdropIn(mainLikeWindow.windowOverlay)
        verify(backdrop)
        compare(backdrop.sourceItem, screenArea)
        compare(backdrop.y, 24)
        waitForRendering(windowFrame)
        const colors = bench.grabber.colorsAtSaved(windowFrame, [Qt.point(96, 12), Qt.point(104, 12), Qt.point(96, 200),
                                                               Qt.point(104, 200)], grabName("dialog-main-like-window"))
        verify(sameColor(colors[0], Qt.rgba(0, 0, 0, 1), 0), `title bar left of the edge: ${colors[0]}`)
        verify(sameColor(colors[1], Qt.rgba(1, 1, 1, 1), 0), `title bar right of the edge: ${colors[1]}`)
        verify(colors[2].r > 0.1 && colors[2].r < 0.6, `screen left of the edge, blurred: ${colors[2]}`)
        verify(colors[3].r > 0.4 && colors[3].r < 0.95, `screen right of the edge, blurred: ${colors[3]}`)
        dialog.close()
        tryVerify(() => !dialog.visible)
        mainLikeWindow.hide()
    }

    // A modal dialog takes the presses on the screen it covers, never those
    // on the title bar above: the window's own buttons stay the user's.
    function test_titleBarTakesPressesUnderAModalDialog() {
        mainLikeWindow.show()
        tryVerify(() => mainLikeWindow.active || mainLikeWindow.visible)
        const dialog = createTemporaryObject(dialogComponent, screenArea, { parent: screenArea, title: "Firmware Update",
                                                                            closePolicy: Popup.NoAutoClose,
                                                                            contentComponent: bodyComponent })
        dialog.open()
        tryVerify(() => dialog.opened)
        titleBarButton.presses = 0
        screenControl.presses = 0
        mouseClick(titleBarButton, 700, 12)
        mouseClick(screenControl, 700, 300)
        compare(titleBarButton.presses, 1)
        compare(screenControl.presses, 0)
        verify(dialog.opened)
        dialog.close()
        tryVerify(() => !dialog.visible)
        mainLikeWindow.hide()
    }
}
