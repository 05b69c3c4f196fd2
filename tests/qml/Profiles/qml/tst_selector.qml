import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Profiles 1.0

// The active profile selector over fakes: the warning while the device is
// left out, activation by a pick, and the box back on the active row when
// the switch is refused.
ProfilesCase {
    id: testCase

    name: "ActiveProfileSelector"

    Component {
        id: fakeComponent

        FakeProfilesModel {}
    }

    Component {
        id: stateComponent

        QtObject {
            property bool isDisabled: false
        }
    }

    Component {
        id: selectorComponent

        ActiveProfileSelector {
            x: 400
            y: 20
        }
    }

    function makeSelector() {
        const model = createTemporaryObject(fakeComponent, testCase)
        const disabled = createTemporaryObject(stateComponent, testCase)
        const selector = createTemporaryObject(selectorComponent, testCase,
                                               { profilesModel: model, disabledStateModel: disabled })
        waitForItemPolished(selector)
        return { model: model, disabled: disabled, selector: selector }
    }

    function test_warning() {
        const fx = makeSelector()
        const width = fx.selector.implicitWidth
        verify(!findByName(fx.selector, "disabledWarning").visible)
        fx.disabled.isDisabled = true
        verify(findByName(fx.selector, "disabledWarning").visible)
        tryVerify(() => fx.selector.implicitWidth > width)
    }

    function test_refusedSwitchShowsTheActiveRow() {
        const fx = makeSelector()
        const box = findByName(fx.selector, "profileComboBox")
        compare(box.currentIndex, 0)
        compare(box.displayText, "Alpha")
        box.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(fx.model.calls, [["activateProfile", "b"]])
        // The fake refuses: the active row stays.
        tryCompare(box, "currentIndex", 0)
        compare(box.displayText, "Alpha")
        // A switch from elsewhere shows at once.
        fx.model.activeProfileIndex = 1
        compare(box.currentIndex, 1)
    }
}
