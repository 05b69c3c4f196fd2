import QtQuick
import QtTest

// The two shader packages as layer effects, read back from the window.
TestCase {
    id: testCase

    name: "Shaders"
    width: 400
    height: 200
    visible: true
    when: windowShown

    readonly property real tolerance: 3 / 255

    Rectangle {
        id: background

        anchors.fill: parent
        color: "white"
    }

    // 100 x 50: left half opaque red, right half red at half alpha, so that
    // both full and partial coverage show.
    Component {
        id: tintComponent

        Item {
            property color tint

            width: 150
            height: 50
            layer.enabled: true
            layer.effect: ShaderEffect {
                property color color: tint

                fragmentShader: "qrc:/shaders/colorize.frag.qsb"
            }

            Rectangle {
                width: 50
                height: 50
                color: "#ff0000"
            }
            Rectangle {
                x: 50
                width: 50
                height: 50
                color: Qt.rgba(1, 0, 0, 0.5)
            }
            // x 100 to 150 stays empty: no coverage.
        }
    }

    // Red through a mask whose left half is empty and whose right half is
    // opaque green: the mask's colour must not matter, only its alpha.
    Component {
        id: maskComponent

        Item {
            property alias content: content

            width: 100
            height: 50

            Item {
                id: mask

                anchors.fill: parent
                visible: false
                layer.enabled: true

                Rectangle {
                    x: 50
                    width: 50
                    height: 50
                    color: "#00ff00"
                }
            }
            Rectangle {
                id: content

                anchors.fill: parent
                color: "#ff0000"
                layer.enabled: true
                layer.effect: ShaderEffect {
                    property var maskSource: mask

                    fragmentShader: "qrc:/shaders/opacity-mask.frag.qsb"
                }
            }
        }
    }

    function initTestCase() {
        // Offscreen or software drawing would hide what the shaders do.
        compare(GraphicsInfo.api, GraphicsInfo.OpenGL)
    }

    function colorsOf(item, points) {
        // The first frame may still be on its way.
        waitForRendering(item)
        return bench.grabber.colorsAt(item, points.map(p => Qt.point(p[0], p[1])))
    }

    function compareColor(actual, expected, label) {
        const channels = ["r", "g", "b"]
        for (const channel of channels) {
            verify(Math.abs(actual[channel] - expected[channel]) <= tolerance,
                   `${label}: ${channel} is ${actual[channel]}, expected ${expected[channel]} (${actual} vs ${expected})`)
        }
    }

    function test_tint_data() {
        // Expected over the white background: opaque source, half-covered
        // source, empty source.
        return [
            { tag: "opaque tint recolours, keeps alpha", tint: "#00ff00",
              full: Qt.rgba(0, 1, 0, 1), half: Qt.rgba(0.5, 1, 0.5, 1) },
            { tag: "alpha-0 tint leaves the source", tint: Qt.rgba(0, 1, 0, 0),
              full: Qt.rgba(1, 0, 0, 1), half: Qt.rgba(1, 0.5, 0.5, 1) },
            { tag: "half alpha mixes half and half", tint: Qt.rgba(0, 0, 1, 0.5),
              full: Qt.rgba(0.5, 0, 0.5, 1), half: Qt.rgba(0.75, 0.5, 0.75, 1) },
        ]
    }

    function test_tint(data) {
        const item = createTemporaryObject(tintComponent, testCase, { tint: data.tint })
        verify(item)
        const colors = colorsOf(item, [[25, 25], [75, 25], [125, 25]])
        compareColor(colors[0], data.full, "opaque source")
        compareColor(colors[1], data.half, "half-covered source")
        compareColor(colors[2], Qt.rgba(1, 1, 1, 1), "empty source")
    }

    function test_mask_data() {
        return [
            { tag: "opaque", opacity: 1, shown: Qt.rgba(1, 0, 0, 1) },
            { tag: "half opacity", opacity: 0.5, shown: Qt.rgba(1, 0.5, 0.5, 1) },
        ]
    }

    function test_mask(data) {
        const item = createTemporaryObject(maskComponent, testCase)
        verify(item)
        item.content.opacity = data.opacity
        const colors = colorsOf(item, [[25, 25], [75, 25]])
        compareColor(colors[0], Qt.rgba(1, 1, 1, 1), "mask alpha 0")
        compareColor(colors[1], data.shown, "mask alpha 1")
    }
}
