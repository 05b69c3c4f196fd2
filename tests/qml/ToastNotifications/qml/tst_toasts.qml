import QtQuick
import QtTest
import Nv.Style 1.0
import Nv.ToastNotifications 1.0
import "../../Notifications/qml"

// The toast stack over the real manager and list model: colours by type,
// box sizes, a message said anew, the close button and the toasts' leaving.
NotificationsCase {
    id: testCase

    name: "Toasts"

    readonly property int successType: 0
    readonly property int infoType: 1
    readonly property int warningType: 2
    readonly property int errorType: 3
    readonly property int noExpiry: 3
    readonly property int shortExpiry: 0

    Component {
        id: viewComponent

        ToastNotificationsListView {
            model: bench.toastsModel
            height: 400
        }
    }

    function makeView() {
        const view = createTemporaryObject(viewComponent, testCase)
        verify(view)
        return view
    }

    function delegatesOf(view) {
        return findAll(view, child => child.objectName === "toastBox").map(box => box.parent)
    }

    // Waits for the delegate of the toast with `id`, and for its fade-in.
    function delegateOf(view, id) {
        tryVerify(() => delegatesOf(view).some(d => d.toastId.toString() === id.toString()
                                                   && d.opacity === 1 && d.x === 0), 5000)
        return delegatesOf(view).find(d => d.toastId.toString() === id.toString())
    }

    function test_emptyView() {
        const view = makeView()
        compare(view.implicitWidth, 368)
        compare(view.implicitHeight, 44)
        compare(delegatesOf(view).length, 0)
    }

    function test_typeColours_data() {
        return [
            { tag: "success", type: successType, color: "#16A163" },
            { tag: "info", type: infoType, color: "#3D8DF5" },
            { tag: "warning", type: warningType, color: "#D67200" },
            { tag: "error", type: errorType, color: "#FA5343" },
        ]
    }

    // The box in the type's colour at the right edge, the ground beside it.
    function test_typeColours(data) {
        const view = makeView()
        const id = bench.addToast(data.type, noExpiry, "Saved", true)
        const toast = delegateOf(view, id)
        const box = findByName(toast, "toastBox")
        compare(box.width, 230)
        compare(box.height, 44)
        comparePixels(view, "type-" + data.tag, [
            { at: [368 - 14, 38], color: data.color, what: "right margin" },
            { at: [368 - 229, 4], color: data.color, what: "left edge" },
            { at: [368 - 231, 22], color: testCase.ground, what: "beside the box" },
        ], 2)
    }

    function test_boxSizes_data() {
        return [
            { tag: "one word", message: "Exported", width: 230, wraps: false },
            { tag: "long", width: 368, wraps: true,
              message: "The profile could not be exported because the folder you chose is not writable "
                     + "by this user; choose another folder and try the export once more." },
        ]
    }

    // Between 230 and 368 wide, wrapping at 288; never lower than 44.
    function test_boxSizes(data) {
        const view = makeView()
        const toast = delegateOf(view, bench.addToast(infoType, noExpiry, data.message, true))
        const box = findByName(toast, "toastBox")
        const text = findByName(toast, "toastText")
        compare(box.width, data.width)
        compare(text.lineCount > 1, data.wraps)
        verify(text.width <= 288)
        compare(box.height, Math.max(44, text.implicitHeight + 8))
        compare(toast.height, box.height)
        const checks = [{ at: [368 - data.width, box.height - 2], color: "#3D8DF5", what: "left edge" }]
        if (data.width < 368)
            checks.push({ at: [368 - data.width - 2, box.height - 2], color: testCase.ground, what: "beside the box" })
        comparePixels(view, "size-" + data.tag, checks, 2)
    }

    function test_closeButton_data() {
        return [
            { tag: "closable", closable: true, color: Palettes.neutral00 },
            { tag: "not closable", closable: false, color: "#16A163" },
        ]
    }

    // Where the close icon's cross would be: white, or the box's colour
    // when the toast cannot be closed; the right margin stays 28 either way.
    function test_closeButton(data) {
        const view = makeView()
        const toast = delegateOf(view, bench.addToast(successType, noExpiry, "Done", data.closable))
        const button = findByName(toast, "closeButton")
        compare(button.visible, data.closable)
        compare(findByName(toast, "toastBox").width, 230)
        park()
        comparePixels(view, "close-" + data.tag, [{ at: [368 - 4 - 8, 4 + 8], color: data.color, what: "cross" }], 60)
    }

    // Two quick clicks ask once: the button disables itself.
    function test_closeOnce() {
        const view = makeView()
        const id = bench.addToast(errorType, noExpiry, "Failed", true)
        const toast = delegateOf(view, id)
        const button = findByName(toast, "closeButton")
        mouseClick(button)
        mouseClick(button)
        compare(bench.toastsCount(), 0)
        compare(bench.countMessages("Trying to remove non-existent toast"), 0)
        tryVerify(() => delegatesOf(view).length === 0, 5000)
    }

    // The manager's timer removes the toast; its delegate leaves after the
    // remove transition.
    function test_expiry() {
        const view = makeView()
        const id = bench.addToast(warningType, shortExpiry, "Battery low", true)
        delegateOf(view, id)
        tryVerify(() => bench.toastsCount() === 0, 10000)
        tryVerify(() => delegatesOf(view).length === 0, 5000)
        compare(view.implicitHeight, 44)
    }

    // Newest on top; the older ones move below and stay shown.
    function test_order() {
        const view = makeView()
        const first = bench.addToast(successType, noExpiry, "First", true)
        delegateOf(view, first)
        const second = bench.addToast(errorType, noExpiry, "Second", true)
        const top = delegateOf(view, second)
        const below = delegateOf(view, first)
        compare(top.y, 0)
        compare(below.y, top.height + 8)
        comparePixels(view, "order", [
            { at: [366, 40], color: "#FA5343", what: "newest" },
            { at: [366, below.y + 40], color: "#16A163", what: "older" },
        ], 2)
    }

    // A toast of several lines that comes over a shown one pushes it below
    // its whole height, not only below its first line.
    function test_tallToastOverAnother() {
        const view = makeView()
        const first = bench.addToast(successType, noExpiry, "First", true)
        delegateOf(view, first)
        const second = bench.addToast(warningType, noExpiry,
                                      "The settings file /home/someone/.local/share/Norvane/Tavrin/Tavrin.ini was not "
                                      + "yours, so Tavrin set it aside and started with the default settings.", true)
        const top = delegateOf(view, second)
        verify(findByName(top, "toastText").lineCount > 2)
        const below = delegateOf(view, first)
        tryVerify(() => below.y === top.height + 8, 5000, "the older toast " + below.y + " below the top "
                                                          + top.height)
        comparePixels(view, "tall-over-another", [
            { at: [366, top.height - 2], color: "#D67200", what: "newest, at its foot" },
            { at: [366, top.height + 4], color: testCase.ground, what: "between them" },
            { at: [366, below.y + 2], color: "#16A163", what: "older" },
        ], 2)
    }

    // Toasts posted before the view exists are shown too.
    function test_toastsBeforeTheView() {
        bench.addToast(infoType, noExpiry, "Posted early", true)
        const view = makeView()
        tryVerify(() => delegatesOf(view).length === 1 && delegatesOf(view)[0].opacity === 1, 5000)
        comparePixels(view, "before-view", [{ at: [366, 40], color: "#3D8DF5", what: "box" }], 2)
    }

    // A message said anew (after a language change) is shown in its box at
    // once, the box as wide as the new text, the toast at its row.
    function test_messageSaidAnew() {
        const view = makeView()
        const below = bench.addToast(infoType, noExpiry, "Below", true)
        const id = bench.addToast(warningType, noExpiry, "Short", true)
        const toast = delegateOf(view, id)
        const box = findByName(toast, "toastBox")
        const before = box.width
        bench.setToastMessage(id, "A much longer text in the language chosen now")
        const text = findByName(toast, "toastText")
        tryCompare(text, "text", "A much longer text in the language chosen now")
        tryVerify(() => box.width > before, 5000)
        compare(delegatesOf(view).length, 2)
        compare(delegateOf(view, id).index, 0)
        compare(delegateOf(view, below).index, 1)
    }

    // Markup in a message is shown as it is written.
    function test_plainText() {
        const view = makeView()
        const toast = delegateOf(view, bench.addToast(infoType, noExpiry, "<i></i>", true))
        const text = findByName(toast, "toastText")
        compare(text.textFormat, Text.PlainText)
        verify(text.contentWidth > 0)
    }
}
