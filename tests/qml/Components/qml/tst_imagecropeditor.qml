import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// The crop editor at the numpad key's 324 × 324 and the media dock's
// 324 × 243 over pictures of four quadrants of the area's shape: wheel, drag
// thresholds through the frame's signals, shortcuts, Save, the pixels of
// frame and dimming, and pictures that cannot be shown; and pictures of
// other shapes, shown whole with a frame of the area's shape over them.
ComponentsCase {
    id: testCase

    name: "ImageCropEditor"
    width: 400
    height: 420

    readonly property color red: Qt.rgba(1, 0, 0, 1)
    readonly property color green: Qt.rgba(0, 1, 0, 1)
    readonly property color blue: Qt.rgba(0, 0, 1, 1)
    readonly property color yellow: Qt.rgba(1, 1, 0, 1)
    property url quadrants: ""
    // Of the media dock's shape.
    property url dockQuadrants: ""

    function initTestCase() {
        quadrants = bench.quadrantsPicture("editor-quadrants", 200, 200, red, green, blue, yellow)
        dockQuadrants = bench.quadrantsPicture("editor-dock-quadrants", 400, 300, red, green, blue, yellow)
    }

    // The picture for an area of `height` (324 or 243) by 324.
    function pictureFor(height) {
        return height === 243 ? dockQuadrants : quadrants
    }

    Component {
        id: editorComponent

        ImageCropEditor {
            imageUrl: testCase.quadrants
            cropRect: Qt.rect(0.1, 0.1, 0.8, 0.8)
            imageSize: Qt.size(324, 324)
        }
    }

    Component {
        id: fieldComponent

        TextField {
            x: 0
            y: 390
            width: 200
        }
    }

    SignalSpy { id: submittedSpy; signalName: "submitted" }
    SignalSpy { id: rejectedSpy; signalName: "rejected" }

    function makeEditor(properties) {
        park()
        const editor = createTemporaryObject(editorComponent, testCase, properties || {})
        submittedSpy.clear()
        submittedSpy.target = editor
        rejectedSpy.clear()
        rejectedSpy.target = editor
        editor.forceActiveFocus()
        return editor
    }

    // The model is no item: it sits among the editor's data.
    function model(editor) {
        for (let i = 0; i < editor.data.length; ++i) {
            if (editor.data[i].objectName === "cropModel")
                return editor.data[i]
        }
        return null
    }

    function frame(editor) {
        return findByName(editor, "cropFrame")
    }

    function edges(editor) {
        const m = model(editor)
        return [m.left, m.top, m.right, m.bottom]
    }

    function compareEdges(editor, expected, what) {
        const got = edges(editor)
        for (let i = 0; i < 4; ++i)
            fuzzyCompare(got[i], expected[i], 1e-9, `${what}: edge ${i} of ${got}, expected ${expected}`)
    }

    function submitted() {
        compare(submittedSpy.count, 1)
        return submittedSpy.signalArguments[0][0]
    }

    // Ctrl with the wheel: a notch is 5 px of growth, a touchpad step
    // shrinks by its size; from a crop of 0.8 a shrink stops at 0.5.
    function test_wheel_data() {
        return [
            { tag: "120", delta: 120, growth: 5 },
            { tag: "-120", delta: -120, growth: -5 },
            { tag: "240", delta: 240, growth: 10 },
            { tag: "180", delta: 180, growth: 7 },
            { tag: "-180", delta: -180, growth: -7 },
            { tag: "touchpad 3", delta: 3, growth: -3 },
            { tag: "touchpad -3", delta: -3, growth: 3 },
            { tag: "touchpad 119, to the minimum", delta: 119, growth: -0.3 * 324 },
            { tag: "0", delta: 0, growth: 0 },
            { tag: "without Ctrl", delta: 120, growth: 0, modifiers: Qt.NoModifier },
            { tag: "Ctrl and Shift", delta: 120, growth: 5, modifiers: Qt.ControlModifier | Qt.ShiftModifier },
        ]
    }

    function test_wheel(data) {
        const editor = makeEditor()
        const modifiers = data.modifiers === undefined ? Qt.ControlModifier : data.modifiers
        mouseWheel(editor, 162, 162, 0, data.delta, Qt.NoButton, modifiers)
        const m = model(editor)
        fuzzyCompare(m.width(), 0.8 + data.growth / 324, 1e-9)
        fuzzyCompare(m.height(), 0.8 + data.growth / 324, 1e-9)
        fuzzyCompare(m.left + m.right, 1, 1e-9, "about the centre")
    }

    // Requests of the frame, as its drags send them; the change of the
    // crop's right or bottom edge, in pixels.
    function test_thresholds_data() {
        const E = ImageCropFrame.Edge
        const V = ImageCropFrame.Vertex
        return [
            { tag: "numpad edge 1.9", height: 324, edge: E.Right, delta: [1.9, 0], right: 0, bottom: 0 },
            { tag: "numpad edge 2.0", height: 324, edge: E.Right, delta: [2.0, 0], right: 2, bottom: 1 },
            { tag: "numpad edge 2.9", height: 324, edge: E.Right, delta: [2.9, 0], right: 2, bottom: 1 },
            { tag: "media dock edge 2.5", height: 243, edge: E.Right, delta: [2.5, 0], right: 0, bottom: 0 },
            { tag: "media dock bottom edge 1.5", height: 243, edge: E.Bottom, delta: [0, 1.5], right: 0.5 * 324 / 243, bottom: 1 },
            { tag: "numpad corner horizontal only", height: 324, vertex: V.BottomRight, delta: [6, 0], right: 0, bottom: 0 },
            { tag: "numpad corner both", height: 324, vertex: V.BottomRight, delta: [6, 3], right: 3, bottom: 3 },
            { tag: "media dock corner below vertical threshold", height: 243, vertex: V.BottomRight, delta: [6, 0.7], right: 0, bottom: 0 },
            { tag: "media dock corner both", height: 243, vertex: V.BottomRight, delta: [6, 0.75], right: 0, bottom: 0 },
            { tag: "media dock corner whole pixels", height: 243, vertex: V.BottomRight, delta: [6, 1.2], right: 324 / 243, bottom: 1 },
            { tag: "unknown edge", height: 324, edge: 7, delta: [6, 6], right: 0, bottom: 0 },
            { tag: "not-a-number edge delta", height: 324, edge: E.Right, delta: [NaN, 0], right: 0, bottom: 0 },
        ]
    }

    function test_thresholds(data) {
        const editor = makeEditor({ imageSize: Qt.size(324, data.height), cropRect: Qt.rect(0.2, 0.2, 0.6, 0.6),
                                    imageUrl: pictureFor(data.height) })
        const before = edges(editor)
        const delta = Qt.point(data.delta[0], data.delta[1])
        if (data.edge !== undefined)
            frame(editor).edgeResizeRequested(delta, data.edge)
        else
            frame(editor).vertexResizeRequested(delta, data.vertex)
        const after = edges(editor)
        fuzzyCompare((after[2] - before[2]) * 324, data.right, 1e-6, "right edge")
        fuzzyCompare((after[3] - before[3]) * data.height, data.bottom, 1e-6, "bottom edge")
        for (const edge of after)
            verify(isFinite(edge))
    }

    function test_translateTruncates() {
        const editor = makeEditor({ cropRect: Qt.rect(0.2, 0.2, 0.6, 0.6) })
        frame(editor).translateRequested(Qt.point(2.9, -0.6))
        compareEdges(editor, [0.2 + 2 / 324, 0.2, 0.8 + 2 / 324, 0.8], "translation")
    }

    // A crop of the area's shape comes back as given; one of another shape
    // opens as the part of it a key shows, its middle.
    function test_saveUnchangedGivesSeed_data() {
        return [
            { tag: "of the key's shape", seed: Qt.rect(0.1, 0.2, 0.6, 0.6), saved: [0.1, 0.2, 0.6, 0.6] },
            { tag: "taller than the key", seed: Qt.rect(0.1, 0.2, 0.6, 0.7), saved: [0.1, 0.25, 0.6, 0.6] },
            { tag: "wider than the key", seed: Qt.rect(0, 0.25, 1, 0.5), saved: [0.25, 0.25, 0.5, 0.5] },
        ]
    }

    function test_saveUnchangedGivesSeed(data) {
        const editor = makeEditor({ cropRect: data.seed })
        mouseClick(findByName(editor, "saveButton"))
        const rect = submitted()
        const got = [rect.x, rect.y, rect.width, rect.height]
        for (let i = 0; i < 4; ++i)
            fuzzyCompare(got[i], data.saved[i], 1e-9, `${got}`)
        mouseClick(findByName(editor, "cancelButton"))
        compare(rejectedSpy.count, 1)
        compare(submittedSpy.count, 1)
    }

    function test_wholePicture_data() {
        return [
            { tag: "Ctrl+0", key: Qt.Key_0, modifiers: Qt.ControlModifier },
            { tag: "click outside the frame" },
        ]
    }

    function test_wholePicture(data) {
        const editor = makeEditor({ cropRect: Qt.rect(0.3, 0.3, 0.5, 0.5) })
        if (data.key !== undefined)
            keyClick(data.key, data.modifiers)
        else
            mouseClick(editor, 20, 20)
        compareEdges(editor, [0, 0, 1, 1], data.tag)
    }

    function test_submitKeys_data() {
        return [
            { tag: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier },
            { tag: "Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier },
        ]
    }

    function test_submitKeys(data) {
        const editor = makeEditor()
        keyClick(data.key, data.modifiers)
        const rect = submitted()
        fuzzyCompare(rect.width, 0.8, 1e-9)
    }

    // The shortcuts act window-wide; a focused text field keeps the keys it
    // edits with. Up, Down and Return are no text field keys: they still
    // move or submit.
    function test_textFieldKeepsItsKeys() {
        const editor = makeEditor({ cropRect: Qt.rect(0.2, 0.2, 0.6, 0.6) })
        const field = createTemporaryObject(fieldComponent, testCase, { text: "abc" })
        field.forceActiveFocus()
        field.cursorPosition = 1
        keyClick(Qt.Key_Right)
        compare(field.cursorPosition, 2)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Left)
        compare(field.cursorPosition, 0)
        field.selectAll()
        keyClick(Qt.Key_C, Qt.ControlModifier)
        compareEdges(editor, [0.2, 0.2, 0.8, 0.8], "the field's keys leave the crop")
        keyClick(Qt.Key_Down)
        compareEdges(editor, [0.2, 0.2 + 5 / 324, 0.8, 0.8 + 5 / 324], "Down moves the crop")
        keyClick(Qt.Key_Return)
        compare(submittedSpy.count, 1)
    }

    function test_shortcutsMove_data() {
        return [
            { tag: "Left", key: Qt.Key_Left, modifiers: Qt.NoModifier, dx: -5, dy: 0 },
            { tag: "Right", key: Qt.Key_Right, modifiers: Qt.NoModifier, dx: 5, dy: 0 },
            { tag: "Up", key: Qt.Key_Up, modifiers: Qt.NoModifier, dx: 0, dy: -5 },
            { tag: "Shift+Down", key: Qt.Key_Down, modifiers: Qt.ShiftModifier, dx: 0, dy: 1 },
        ]
    }

    function test_shortcutsMove(data) {
        const editor = makeEditor({ cropRect: Qt.rect(0.2, 0.2, 0.6, 0.6), imageSize: Qt.size(324, 243),
                                    imageUrl: dockQuadrants })
        keyClick(data.key, data.modifiers)
        compareEdges(editor, [0.2 + data.dx / 324, 0.2 + data.dy / 243, 0.8 + data.dx / 324, 0.8 + data.dy / 243], data.tag)
    }

    function test_zoomKeys_data() {
        return [
            { tag: "numpad Ctrl+=", height: 324, key: Qt.Key_Equal, modifiers: Qt.ControlModifier, ds: 10 / 324 },
            { tag: "media dock Ctrl+=", height: 243, key: Qt.Key_Equal, modifiers: Qt.ControlModifier, ds: 10 / 243 },
            { tag: "media dock Ctrl+Shift+-", height: 243, key: Qt.Key_Minus, modifiers: Qt.ControlModifier | Qt.ShiftModifier, ds: -2 / 243 },
        ]
    }

    function test_zoomKeys(data) {
        const editor = makeEditor({ cropRect: Qt.rect(0.2, 0.2, 0.6, 0.6), imageSize: Qt.size(324, data.height),
                                    imageUrl: pictureFor(data.height) })
        keyClick(data.key, data.modifiers)
        fuzzyCompare(model(editor).width(), 0.6 + data.ds, 1e-9)
    }

    function test_ctrlCCentres() {
        const editor = makeEditor({ cropRect: Qt.rect(0, 0, 0.6, 0.6) })
        keyClick(Qt.Key_C, Qt.ControlModifier)
        compareEdges(editor, [0.2, 0.2, 0.8, 0.8], "centred")
    }

    // A crop of (0.25, 0.25) … (0.75, 0.75): the border in the accent
    // colour, the picture inside undimmed, outside at half black.
    function test_frameAndDimmingPixels() {
        const editor = makeEditor({ cropRect: Qt.rect(0.25, 0.25, 0.5, 0.5) })
        tryCompare(findByName(editor, "picture"), "status", Image.Ready)
        const half = c => Qt.rgba(c.r / 2, c.g / 2, c.b / 2, 1)
        comparePixels(editor, "editor-dimming", [
            { at: [120, 120], color: red, what: "inside, top left" },
            { at: [200, 200], color: yellow, what: "inside, bottom right" },
            { at: [20, 20], color: half(red), what: "outside, top left" },
            { at: [300, 300], color: half(yellow), what: "outside, bottom right" },
            { at: [300, 20], color: half(green), what: "outside, top right" },
            { at: [81, 120], color: Palettes.accent500, what: "left border" },
            { at: [120, 81], color: Palettes.accent500, what: "top border" },
        ], 4)
    }

    // Pictures of other shapes than the area, shown whole (letterboxed) with
    // the whole-picture crop as its middle: picture and frame in pixels of
    // the area. The frame then moved to the picture's top-left end is what
    // Save gives, in fractions of the picture; Ctrl+0 takes it back to the
    // middle, and it grows no further than the picture.
    function test_picturesOfOtherShapes_data() {
        return [
            { tag: "2000 x 100 on a key", size: [2000, 100], area: [324, 324],
              picture: [0, 153.9, 324, 16.2], frame: [153.9, 153.9, 16.2, 16.2] },
            { tag: "100 x 2000 on a key", size: [100, 2000], area: [324, 324],
              picture: [153.9, 0, 16.2, 324], frame: [153.9, 153.9, 16.2, 16.2] },
            { tag: "320 x 240 on a key", size: [320, 240], area: [324, 324],
              picture: [0, 40.5, 324, 243], frame: [40.5, 40.5, 243, 243] },
            { tag: "320 x 240 on the dock", size: [320, 240], area: [324, 243],
              picture: [0, 0, 324, 243], frame: [0, 0, 324, 243] },
            { tag: "2000 x 100 on the dock", size: [2000, 100], area: [324, 243],
              picture: [0, 113.4, 324, 16.2], frame: [151.2, 113.4, 21.6, 16.2] },
            { tag: "1 x 1 on a key", size: [1, 1], area: [324, 324],
              picture: [0, 0, 324, 324], frame: [0, 0, 324, 324] },
            { tag: "1 x 1 on the dock", size: [1, 1], area: [324, 243],
              picture: [40.5, 0, 243, 243], frame: [40.5, 30.375, 243, 182.25] },
        ]
    }

    function test_picturesOfOtherShapes(data) {
        const url = bench.quadrantsPicture(`editor-${data.size[0]}x${data.size[1]}`, data.size[0], data.size[1],
                                           red, green, blue, yellow)
        const editor = makeEditor({ imageUrl: url, cropRect: Qt.rect(0, 0, 1, 1),
                                    imageSize: Qt.size(data.area[0], data.area[1]) })
        const picture = findByName(editor, "picture")
        tryCompare(picture, "status", Image.Ready)
        const f = frame(editor)
        const compareFrame = (expected, what) => {
            const got = [f.x, f.y, f.width, f.height]
            for (let i = 0; i < 4; ++i)
                fuzzyCompare(got[i], expected[i], 0.15, `${what}: ${got}, expected ${expected}`)
        }
        compareFrame(data.frame, "the whole picture's middle")
        // Nothing to grow into.
        keyClick(Qt.Key_Equal, Qt.ControlModifier)
        compareFrame(data.frame, "grown")

        f.translateRequested(Qt.point(-1000, -1000))
        compareFrame([data.picture[0], data.picture[1], data.frame[2], data.frame[3]], "at the top-left end")
        mouseClick(findByName(editor, "saveButton"))
        const rect = submitted()
        const saved = [rect.x, rect.y, rect.width, rect.height]
        const expected = [0, 0, data.frame[2] / data.picture[2], data.frame[3] / data.picture[3]]
        for (let i = 0; i < 4; ++i)
            fuzzyCompare(saved[i], expected[i], 0.002, `saved ${saved}, expected ${expected}`)

        keyClick(Qt.Key_0, Qt.ControlModifier)
        compareFrame(data.frame, "Ctrl+0")
        // The smallest is half the largest.
        keyClick(Qt.Key_Minus, Qt.ControlModifier)
        for (let i = 0; i < 40; ++i)
            keyClick(Qt.Key_Minus, Qt.ControlModifier)
        fuzzyCompare(f.width, data.frame[2] / 2, 0.15, "shrunk to the minimum")
        fuzzyCompare(f.height, data.frame[3] / 2, 0.15, "shrunk to the minimum")
    }

    // A picture far wider than the key: all of it shows, dimmed outside the
    // frame, and the frame moved to its left end shows that end undimmed.
    function test_widePicturePixels() {
        const url = bench.quadrantsPicture("editor-wide-pixels", 2000, 100, red, green, blue, yellow)
        const editor = makeEditor({ imageUrl: url, cropRect: Qt.rect(0, 0, 1, 1) })
        tryCompare(findByName(editor, "picture"), "status", Image.Ready)
        frame(editor).translateRequested(Qt.point(-1000, 0))
        const half = c => Qt.rgba(c.r / 2, c.g / 2, c.b / 2, 1)
        const ground = testCase.ground
        comparePixels(editor, "editor-wide-left-end", [
            { at: [10, 160], color: red, what: "framed, top of the left end, between the handles" },
            { at: [10, 164], color: blue, what: "framed, bottom of the left end" },
            { at: [100, 157], color: half(red), what: "the left half, dimmed" },
            { at: [300, 157], color: half(green), what: "the right end, dimmed" },
            { at: [300, 167], color: half(yellow), what: "the right end's bottom, dimmed" },
            { at: [162, 60], color: Qt.rgba(ground.r / 2, ground.g / 2, ground.b / 2, 1), what: "above the picture" },
        ], 4)
    }

    // A camera's JPEG, its pixels stored turned or upside down with an Exif
    // orientation, shows upright: a column on the dock and on a key, the
    // frame of the area's shape over its middle, each quadrant in its place
    // (dimmed outside the frame); the frame moved to the top gives the
    // crop of the upright picture.
    function test_turnedPhotoShowsUpright_data() {
        return [
            { tag: "a quarter turn (6) on the dock", orientation: 6, size: [600, 1200], area: [324, 243],
              picture: [101.25, 0, 121.5, 243], frame: [101.25, 75.94, 121.5, 91.13] },
            { tag: "the other way (8) on a key", orientation: 8, size: [600, 1200], area: [324, 324],
              picture: [81, 0, 162, 324], frame: [81, 81, 162, 162] },
            { tag: "upside down (3) on the dock", orientation: 3, size: [400, 300], area: [324, 243],
              picture: [0, 0, 324, 243], frame: [0, 0, 324, 243] },
        ]
    }

    function test_turnedPhotoShowsUpright(data) {
        const url = bench.orientedQuadrantsPicture(`editor-turned-${data.orientation}`, data.size[0], data.size[1],
                                                   data.orientation, red, green, blue, yellow)
        const editor = makeEditor({ imageUrl: url, cropRect: Qt.rect(0, 0, 1, 1),
                                    imageSize: Qt.size(data.area[0], data.area[1]) })
        tryCompare(findByName(editor, "picture"), "status", Image.Ready)
        const f = frame(editor)
        const got = [f.x, f.y, f.width, f.height]
        for (let i = 0; i < 4; ++i)
            fuzzyCompare(got[i], data.frame[i], 0.15, `frame ${got}, expected ${data.frame}`)

        const [px, py, pw, ph] = data.picture
        const half = c => Qt.rgba(c.r / 2, c.g / 2, c.b / 2, 1)
        const framed = (x, y) => x > f.x + 2 && x < f.x + f.width - 2 && y > f.y + 2 && y < f.y + f.height - 2
        // Quadrants' points off the frame's border and handles, inside the
        // frame where it covers them.
        const checks = [[0.3, 0.2, red, "top left"], [0.7, 0.2, green, "top right"],
                        [0.3, 0.8, blue, "bottom left"], [0.7, 0.8, yellow, "bottom right"],
                        [0.3, 0.45, red, "top left, by the middle"], [0.7, 0.55, yellow, "bottom right, by the middle"]]
            .map(([fx, fy, color, what]) => {
                const at = [Math.round(px + fx * pw), Math.round(py + fy * ph)]
                return { at: at, color: framed(at[0], at[1]) ? color : half(color), what: what }
            })
        comparePixels(editor, `editor-turned-${data.orientation}`, checks, 24)

        f.translateRequested(Qt.point(0, -1000))
        mouseClick(findByName(editor, "saveButton"))
        const rect = submitted()
        const saved = [rect.x, rect.y, rect.width, rect.height]
        const expected = [0, 0, data.frame[2] / pw, data.frame[3] / ph]
        for (let i = 0; i < 4; ++i)
            fuzzyCompare(saved[i], expected[i], 0.002, `saved ${saved}, expected ${expected}`)
    }

    // By the real pointer on the dock's frame over a picture four times as
    // high as wide (60.75 x 45.56 at its largest): a press in the frame's
    // middle moves it, also shrunk to its least size, where the handles'
    // hit areas would cover all of it; a corner's handle still resizes.
    function test_smallFrameByPointer_data() {
        const up = [-8, -20]
        const down = [8, 20]
        return [
            { tag: "largest, middle moves", shrink: false, grip: [0.5, 0.5], drag: up, moves: true },
            { tag: "least size, middle moves", shrink: true, grip: [0.5, 0.5], drag: up, moves: true },
            { tag: "least size, off the middle moves", shrink: true, grip: [0.35, 0.6], drag: down, moves: true },
            { tag: "largest, bottom-right corner pulled in", shrink: false, grip: [1, 1], drag: up, moves: false },
            { tag: "least size, bottom-right corner pulled out", shrink: true, grip: [1, 1], drag: down, moves: false },
            { tag: "least size, just outside the top-left corner pulled out", shrink: true, grip: [0, 0],
              off: [-6, -6], drag: up, moves: false },
        ]
    }

    function test_smallFrameByPointer(data) {
        const url = bench.quadrantsPicture("editor-400x1600", 400, 1600, red, green, blue, yellow)
        const editor = makeEditor({ imageUrl: url, cropRect: Qt.rect(0, 0, 1, 1), imageSize: Qt.size(324, 243) })
        tryCompare(findByName(editor, "picture"), "status", Image.Ready)
        const f = frame(editor)
        fuzzyCompare(f.width, 60.75, 0.15)
        if (data.shrink) {
            for (let i = 0; i < 10; ++i)
                keyClick(Qt.Key_Minus, Qt.ControlModifier)
            fuzzyCompare(f.width, 60.75 / 2, 0.15, "at the least size")
        }
        const m = model(editor)
        const before = { width: m.width(), top: m.top }
        const off = data.off || [0, 0]
        const x = Math.round(f.x + data.grip[0] * f.width) + off[0]
        const y = Math.round(f.y + data.grip[1] * f.height) + off[1]
        mousePress(editor, x, y)
        // By steps, as a hand drags.
        for (let step = 1; step <= 4; ++step)
            mouseMove(editor, x + data.drag[0] * step / 4, y + data.drag[1] * step / 4)
        mouseRelease(editor, x + data.drag[0], y + data.drag[1])
        if (data.moves) {
            fuzzyCompare(m.width(), before.width, 1e-9, "the frame keeps its size")
            // Whole pixels: the last may be cut off as a step short of one.
            fuzzyCompare(m.top, before.top + data.drag[1] / 243, 1.01 / 243, "the frame follows the pointer")
        } else {
            verify(Math.abs(m.width() - before.width) > 1e-3, `resized: ${m.width()}, from ${before.width}`)
        }
    }

    function test_degenerateArea_data() {
        return [
            { tag: "zero width", size: Qt.size(0, 324) },
            { tag: "negative height", size: Qt.size(324, -10) },
        ]
    }

    // Without an area nothing changes the crop, and Save answers with
    // finite numbers.
    function test_degenerateArea(data) {
        const editor = makeEditor({ cropRect: Qt.rect(0.2, 0.2, 0.6, 0.6), imageSize: data.size })
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Equal, Qt.ControlModifier)
        frame(editor).edgeResizeRequested(Qt.point(10, 10), ImageCropFrame.Edge.Right)
        frame(editor).vertexResizeRequested(Qt.point(10, 10), ImageCropFrame.Vertex.TopLeft)
        frame(editor).translateRequested(Qt.point(10, 10))
        compareEdges(editor, [0.2, 0.2, 0.8, 0.8], data.tag)
        keyClick(Qt.Key_Return)
        const rect = submitted()
        for (const value of [rect.x, rect.y, rect.width, rect.height])
            verify(isFinite(value))
    }

    // A picture of more than 4096 px on a side is refused undecoded: the
    // area stays empty (the ground shows, half dimmed), the editor works.
    function test_oversizedPicture() {
        const big = bench.quadrantsPicture("editor-oversized", 4097, 8, red, green, blue, yellow)
        const editor = makeEditor({ imageUrl: big, cropRect: Qt.rect(0.25, 0.25, 0.5, 0.5) })
        const picture = findByName(editor, "picture")
        tryVerify(() => picture.status === Image.Error || picture.status === Image.Ready)
        compare(picture.implicitWidth, 0)
        const inside = pixels(editor, "editor-oversized", [[162, 162]])[0]
        verify(sameColor(inside, testCase.ground, 2), `inside the crop: ${inside}`)
        keyClick(Qt.Key_Right)
        mouseClick(findByName(editor, "saveButton"))
        const rect = submitted()
        fuzzyCompare(rect.x, 0.25 + 5 / 324, 1e-9)
    }
}
