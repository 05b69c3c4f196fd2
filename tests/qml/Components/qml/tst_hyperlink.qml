import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0
import Tavrin.TestBench 1.0

// Hyperlink: a left click anywhere in the item opens the link once through
// the system's URL handler (a recorder here, never a browser); other buttons
// and a release outside open nothing.
ComponentsCase {
    id: testCase

    name: "Hyperlink"

    UrlRecorder {
        id: recorder
    }

    Component {
        id: linkComponent

        Hyperlink {
            x: 20
            y: 20
            text: "Customer Support"
            link: "https://example.com/support"
        }
    }

    function init() {
        recorder.clear()
    }

    function test_clicks_data() {
        return [
            { tag: "left click", opens: 1 },
            { tag: "right click", button: Qt.RightButton, opens: 0 },
            { tag: "middle click", button: Qt.MiddleButton, opens: 0 },
            { tag: "press inside, release outside", outside: true, opens: 0 },
            { tag: "below the text in a taller item", height: 40, at: [4, 34], opens: 1 },
            { tag: "http", link: "http://example.com/faq", opens: 1 },
        ]
    }

    function test_clicks(data) {
        const properties = {}
        if (data.height)
            properties.height = data.height
        if (data.link)
            properties.link = data.link
        const link = createTemporaryObject(linkComponent, testCase, properties)
        const at = data.at || [link.width / 2, link.height / 2]
        const button = data.button || Qt.LeftButton
        if (data.outside) {
            mousePress(link, at[0], at[1], button)
            mouseMove(link, link.width + 60, at[1] + 60)
            mouseRelease(link, link.width + 60, at[1] + 60, button)
        } else {
            mouseClick(link, at[0], at[1], button)
        }
        compare(recorder.urls.length, data.opens)
        if (data.opens)
            compare(recorder.urls[0], link.link)
    }

    function test_look() {
        const link = createTemporaryObject(linkComponent, testCase, { height: 40, width: 300 })
        const text = findChild(link, child => child instanceof Text)
        compare(text.color, Palettes.accent500)
        verify(text.font.underline)
        compare(link.implicitWidth, text.implicitWidth)
        const area = findChild(link, child => child instanceof MouseArea)
        compare(area.width, 300)
        compare(area.height, 40)
        compare(area.cursorShape, Qt.PointingHandCursor)
    }
}
