import QtQuick
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// EmptyPanelPlaceholder: where its content's centre lies, how the message
// wraps, and that hiding it drops the content.
ComponentsCase {
    id: testCase

    name: "EmptyPanelPlaceholder"

    Component {
        id: placeholderComponent

        EmptyPanelPlaceholder {
            x: 20
            y: 20
            width: 500
            height: 400
            icon: "empty-items-list.svg"
            text: "Illumination is<br/>turned off"
        }
    }

    function contentOf(placeholder) {
        return placeholder.children[0].item
    }

    function messageOf(placeholder) {
        return findChild(contentOf(placeholder), child => child instanceof Text)
    }

    function test_centre_data() {
        return [
            { tag: "default", offset: undefined, centre: -64 },
            { tag: "0", offset: 0, centre: 0 },
            { tag: "-32", offset: -32, centre: -32 },
        ]
    }

    function test_centre(data) {
        const properties = data.offset === undefined ? {} : { verticalOffset: data.offset }
        const placeholder = createTemporaryObject(placeholderComponent, testCase, properties)
        const content = contentOf(placeholder)
        waitForItemPolished(content)
        const centre = content.mapToItem(placeholder, content.width / 2, content.height / 2)
        fuzzyCompare(centre.x, placeholder.width / 2, 0.5)
        fuzzyCompare(centre.y - placeholder.height / 2, data.centre, 0.5)
        compare(content.height, 64 + 10 + messageOf(placeholder).height)
        const image = findChild(content, child => child instanceof SvgIconImage)
        compare(image.x, 0)
        compare(image.width, 64)
        compare(image.color, Palettes.accent500)
        compare(image.source.toString(), Assets.icon("illustrations", "empty-items-list.svg").toString())
    }

    function test_wrapping() {
        const longText = "Macro events will appear here after you start recording"
        const free = createTemporaryObject(placeholderComponent, testCase, { text: longText, width: 100 })
        const freeMessage = messageOf(free)
        waitForItemPolished(contentOf(free))
        compare(freeMessage.lineCount, 1)
        verify(freeMessage.width > 236)

        const broken = createTemporaryObject(placeholderComponent, testCase)
        waitForItemPolished(contentOf(broken))
        compare(messageOf(broken).lineCount, 2)

        const bounded = createTemporaryObject(placeholderComponent, testCase, { text: longText, maximumWidth: 236 })
        const message = messageOf(bounded)
        waitForItemPolished(contentOf(bounded))
        verify(message.lineCount > 1, `${message.lineCount} lines`)
        verify(message.width <= 236, `${message.width}`)
        verify(contentOf(bounded).width <= 236, `${contentOf(bounded).width}`)

        const brief = createTemporaryObject(placeholderComponent, testCase, { text: "OK" })
        waitForItemPolished(contentOf(brief))
        compare(contentOf(brief).width, 64)
        compare(messageOf(brief).x, 0)
    }

    function test_hidingDestroysTheContent() {
        const placeholder = createTemporaryObject(placeholderComponent, testCase)
        let first = contentOf(placeholder)
        let destroyed = false
        first.Component.destruction.connect(() => destroyed = true)
        placeholder.visible = false
        compare(contentOf(placeholder), null)
        tryVerify(() => destroyed)
        placeholder.visible = true
        verify(contentOf(placeholder))
        compare(messageOf(placeholder).text, "Illumination is<br/>turned off")
    }
}
