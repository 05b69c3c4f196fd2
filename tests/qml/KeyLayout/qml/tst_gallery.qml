import QtQuick
import QtTest
import Nv.KeyLayout 1.0
import Nv.Mimic 1.0
import Nv.Style 1.0

// Renders the galleries on the GL bench: the keyboard's key screen with a
// selected key (keylayout-keyboard.png), the mouse's with its list
// (keylayout-mouse.png), and the LED preview lit and disabled
// (mimic-gallery.png).
LayoutCase {
    id: testCase

    width: 1624
    height: 760

    Component {
        id: keyboardComponent

        KeyLayoutScreen {
            width: 812
            height: 760
            model: bench.keyLayoutModel
            selectedKey: 4
        }
    }

    Component {
        id: mouseComponent

        MouseKeyLayoutScreen {
            x: 812
            width: 812
            height: 760
            model: bench.keyLayoutModel
            selectedKey: 159
        }
    }

    Component {
        id: mimicComponent

        Column {
            property alias lit: lit

            MimicLightingView {
                id: lit

                width: 1624
                height: 380
                model: bench.mimicModel
            }

            MimicLightingView {
                width: 1624
                height: 380
                enabled: false
                model: bench.mimicModel
            }
        }
    }

    function test_keyLayoutGallery() {
        bench.clearMessages()
        bench.show("kestrel")
        const keyboard = createTemporaryObject(keyboardComponent, testCase)
        tryVerify(() => all(keyboard, item => item.hasOwnProperty("imageCropRect")).length > 50, 10000)
        waitForRendering(keyboard)
        verify(bench.grabber.save(keyboard, bench.galleryDir + "/keylayout-keyboard.png"))
        keyboard.destroy()
        bench.show("falcon")
        const mouse = createTemporaryObject(mouseComponent, testCase)
        tryVerify(() => all(mouse, item => item.hasOwnProperty("disableTopCorners")).length > 3, 10000)
        waitForRendering(mouse)
        verify(bench.grabber.save(mouse, bench.galleryDir + "/keylayout-mouse.png"))
        // Every key shown has its texts: nothing is warned about.
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }

    function test_mimicGallery() {
        bench.clearMessages()
        bench.show("kestrel")
        verify(bench.lightKestrel("#33aaff"))
        const gallery = createTemporaryObject(mimicComponent, testCase)
        tryVerify(() => all(gallery.lit, item => item.hasOwnProperty("isLed")).length > 50, 10000)
        // The fade-in ends.
        tryVerify(() => all(gallery.lit, item => item.hasOwnProperty("isLed"))
                  .every(led => led.opacity === 1), 5000)
        tryVerify(() => all(gallery.lit, item => item.hasOwnProperty("isLed"))
                  .some(led => Qt.colorEqual(led.color, "#33aaff")), 5000)
        waitForRendering(gallery)
        verify(bench.grabber.save(gallery, bench.galleryDir + "/mimic-gallery.png"))
        const warnings = bench.warnings()
        verify(warnings.length === 0, warnings.join(" | "))
    }
}
