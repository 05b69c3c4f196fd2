import QtQuick
import QtTest
import Nv.Mimic 1.0

// How often the LED preview over the real model is drawn for a lighting
// frame, counted in a window drawn by hand. Run with the software scene
// graph too.
LayoutCase {
    id: testCase

    name: "Frames"

    Component {
        id: previewComponent

        MimicLightingView {
            model: bench.mimicModel
        }
    }

    // A lighting frame is drawn once: drawing the frame that shows its
    // colours (polish, synchronisation, rendering) asks for no other, as a
    // Qt Quick shape's polish or a layer's texture would, which a render loop
    // answers with a second frame showing nothing new. A frame that changes
    // nothing asks for none.
    function test_oneDrawingPerFrame_data() {
        return [{ tag: "kestrel" }, { tag: "falcon" }, { tag: "falcon-even" }]
    }

    function test_oneDrawingPerFrame(data) {
        bench.show(data.tag)
        const colours = ["#c01030", "#20c040", "#20c040", "#3060f0"]
        const counts = bench.drawnByHand(previewComponent, colours)
        compare(counts.length, colours.length, "the preview came to rest")
        for (let i = 0; i < colours.length; ++i) {
            const unchanged = i > 0 && colours[i] === colours[i - 1]
            verify(unchanged ? counts[i].asked === 0 : counts[i].asked > 0,
                   `frame ${i} (${colours[i]}) asked to be drawn ${counts[i].asked} times`)
            compare(counts[i].again, 0, `drawing frame ${i} asked to be drawn again`)
        }
    }
}
