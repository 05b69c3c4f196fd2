import QtQuick
import QtTest
import Nv.Core 1.0
import "Lookup.js" as Lookup

// The profiles overlay: a 928-pixel panel at the left, and beside it the
// shadow and the area whose left click asks to close.
TestCase {
    id: testCase

    name: "ProfilesSettingsOverlay"
    width: 1200
    height: 900
    visible: true
    when: windowShown

    Component {
        id: overlayComponent

        ProfilesSettingsOverlay {
            anchors.fill: parent
            model: null
        }
    }

    // Something beneath the overlay that a press must not reach.
    MouseArea {
        id: beneath

        anchors.fill: parent
        property int presses: 0
        onPressed: ++presses
    }

    SignalSpy { id: closeSpy; signalName: "closeRequested" }

    function make() {
        const overlay = createTemporaryObject(overlayComponent, testCase)
        closeSpy.target = overlay
        closeSpy.clear()
        beneath.presses = 0
        return overlay
    }

    function test_size() {
        const overlay = make()
        compare(overlay.implicitWidth, 928)
        compare(overlay.implicitHeight, 840)
        const panel = Lookup.byName(overlay, "profilesListPanel")
        compare(panel.width, 380)
        compare(Lookup.byName(overlay, "activeProfilePanel").width, 548)
        compare(Lookup.byName(overlay, "closeHandler").x, 928)
        compare(Lookup.byName(overlay, "closeHandler").width, testCase.width - 928)
    }

    function test_clicks_data() {
        return [
            { tag: "on the shadow", x: 928 + 10, button: Qt.LeftButton, closes: 1 },
            { tag: "further right", x: 1100, button: Qt.LeftButton, closes: 1 },
            { tag: "on the panel", x: 600, button: Qt.LeftButton, closes: 0 },
            { tag: "right button beside", x: 1100, button: Qt.RightButton, closes: 0 },
        ]
    }

    function test_clicks(data) {
        const overlay = make()
        mouseClick(overlay, data.x, 400, data.button)
        compare(closeSpy.count, data.closes)
        if (data.button === Qt.LeftButton)
            compare(beneath.presses, 0)
    }

    function test_escapeAndCloseButton() {
        const overlay = make()
        // Focus at once, no click first.
        keyClick(Qt.Key_Escape)
        compare(closeSpy.count, 1)
        mouseClick(Lookup.byName(overlay, "closeButton"))
        compare(closeSpy.count, 2)
    }
}
