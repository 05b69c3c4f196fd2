import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Profiles 1.0
import Nv.QmlEnums 1.0
import Tavrin.ProfilesBench 1.0

// The conflict popup over a fake model: the picture per device type and
// option, the choice handed over with the remember flag, Escape and presses
// outside that keep it, the selection cleared at each showing and the check
// box kept.
ProfilesCase {
    id: testCase

    name: "ProfileConflictResolvingPopup"

    Component {
        id: fakeComponent

        FakeResolvingModel {}
    }

    Component {
        id: popupComponent

        ProfileConflictResolvingPopup {}
    }

    function makePopup(properties) {
        const model = createTemporaryObject(fakeComponent, testCase, properties || {})
        const popup = createTemporaryObject(popupComponent, testCase, { model: model })
        tryVerify(() => popup.opened)
        return { model: model, popup: popup }
    }

    function part(fx, name) {
        return findByName(fx.popup.contentItem, name)
    }

    function option(fx, row) {
        // Rows top to bottom: Apply 3, Import 1, Ignore 2.
        return part(fx, "resolveOption" + [3, 1, 2][row])
    }

    function test_picture_data() {
        const rows = []
        for (const type of [["keyboard", DeviceType.Keyboard], ["mouse", DeviceType.Mouse]]) {
            rows.push({ tag: type[0] + " none", type: type[1], row: -1, picture: "popup_image/" + type[0] + "/no.svg" })
            const names = ["update.svg", "create.svg", "sync.svg"]
            for (let row = 0; row < 3; ++row)
                rows.push({ tag: type[0] + " row " + (row + 1), type: type[1], row: row,
                            picture: "popup_image/" + type[0] + "/" + names[row] })
        }
        rows.push({ tag: "fan", type: DeviceType.Fan, row: 0, picture: "" })
        rows.push({ tag: "none", type: DeviceType.None, row: -1, picture: "" })
        return rows
    }

    function test_picture(data) {
        const fx = makePopup({ deviceType: data.type })
        if (data.row >= 0)
            mouseClick(option(fx, data.row))
        const source = part(fx, "resolveHint").source.toString()
        if (data.picture === "")
            compare(source, "")
        else
            verify(source.endsWith(data.picture), source)
        compare(part(fx, "applyButton").enabled, data.row >= 0)
        compare(part(fx, "rememberChoice").enabled, data.row >= 0)
    }

    function test_titleAndChoice() {
        const fx = makePopup({ deviceName: "<img src=x>Falcon" })
        verify(fx.popup.title.indexOf("New Device is detected: &lt;img src=x&gt;Falcon") >= 0, fx.popup.title)
        mouseClick(option(fx, 1))
        mouseClick(part(fx, "rememberChoice"))
        mouseClick(part(fx, "applyButton"))
        compare(fx.model.calls, [["import", true]])
        // The selection is cleared, the check box kept.
        verify(!option(fx, 1).checked)
        compare(part(fx, "rememberChoice").checkState, Qt.Checked)
        mouseClick(option(fx, 2))
        mouseClick(part(fx, "applyButton"))
        compare(fx.model.calls, [["import", true], ["ignore", true]])
    }

    function test_onlyAChoiceEndsIt() {
        const fx = makePopup()
        keyClick(Qt.Key_Escape)
        mouseClick(testCase, 4, 4)
        verify(fx.popup.opened)
        verify(!findByName(fx.popup.contentItem, "closeButton") || !findByName(fx.popup.contentItem, "closeButton").visible)
        fx.model.hasConflict = false
        tryVerify(() => !fx.popup.visible)
    }

    function test_selectionClearedPerShowing() {
        const fx = makePopup()
        mouseClick(option(fx, 0))
        mouseClick(part(fx, "rememberChoice"))
        fx.model.hasConflict = false
        tryVerify(() => !fx.popup.visible)
        fx.model.hasConflict = true
        tryVerify(() => fx.popup.opened)
        verify(!option(fx, 0).checked)
        compare(part(fx, "rememberChoice").checkState, Qt.Checked)
        verify(!part(fx, "applyButton").enabled)
    }

    function test_tabReachesEveryControl() {
        const fx = makePopup()
        mouseClick(option(fx, 0))
        const wanted = [option(fx, 0), option(fx, 1), option(fx, 2), part(fx, "rememberChoice"), part(fx, "applyButton")]
        const reached = new Set()
        for (let i = 0; i < 12; ++i) {
            keyClick(Qt.Key_Tab)
            for (const control of wanted)
                if (control.activeFocus)
                    reached.add(control.objectName)
        }
        compare(reached.size, wanted.length, Array.from(reached).join(","))
    }
}
