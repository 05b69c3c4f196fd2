import QtQuick
import QtQuick.Controls
import QtTest
import Nv.Components 1.0
import Nv.Style 1.0

// Every combo box of the screens, closed and open, with names that read as
// markup: each is drawn as typed, never as markup.
ComponentsCase {
    id: testCase

    name: "ComboBoxNames"

    readonly property var names: ["<i>Hi</i> &lt;", "<b>Game</b> &amp; more", "a<br>b"]
    readonly property string description: "<u>DPI</u>"

    Component {
        id: listModelComponent

        ListModel {}
    }

    Component {
        id: styleComponent

        ComboBox {
            x: 20
            y: 20
            width: 400
            textRole: "name"
        }
    }

    Component {
        id: customComponent

        CustomComboBox {
            x: 20
            y: 20
            width: 400
            textRole: "name"
            descriptionRole: "description"
        }
    }

    Component {
        id: searchComponent

        SearchComboBox {
            x: 20
            y: 20
            width: 400
            textRole: "name"
            filterRoleNames: ["name"]
        }
    }

    TextMetrics {
        id: metrics

        font: Fonts.body2
    }

    function makeModel() {
        const model = listModelComponent.createObject(testCase)
        for (const name of names)
            model.append({ name: name, description: description })
        return model
    }

    function textsOf(item, text) {
        const found = item instanceof Text && item.text === text ? [item] : []
        const visit = (node) => {
            const children = node.children || []
            for (let i = 0; i < children.length; ++i) {
                const child = children[i]
                if (child instanceof Text && child.text === text)
                    found.push(child)
                visit(child)
            }
        }
        visit(item)
        return found
    }

    // Plain text, as wide as the name's characters in the box's font.
    function verifyDrawnAsTyped(item, text, what) {
        const texts = textsOf(item, text)
        verify(texts.length > 0, `${what}: no text "${text}"`)
        for (const shown of texts) {
            compare(shown.textFormat, Text.PlainText, `${what}: "${text}"`)
            metrics.text = text
            verify(Math.abs(shown.contentWidth - metrics.advanceWidth) < 2,
                   `${what}: "${text}" drawn ${shown.contentWidth} wide, typed ${metrics.advanceWidth}`)
        }
    }

    function init() {
        park()
    }

    function test_namesShownAsTyped_data() {
        return [
            { tag: "style combo box", component: styleComponent, inner: "", description: false },
            { tag: "custom combo box", component: customComponent, inner: "", description: true },
            { tag: "search combo box", component: searchComponent, inner: "innerComboBox", description: false },
        ]
    }

    function test_namesShownAsTyped(data) {
        const model = makeModel()
        const root = createTemporaryObject(data.component, testCase, { model: model })
        const combo = data.inner === "" ? root : findByName(root, data.inner)
        for (let row = 0; row < names.length; ++row) {
            root.currentIndex = row
            verifyDrawnAsTyped(combo.contentItem, names[row], "closed")
        }
        combo.popup.open()
        tryVerify(() => combo.popup.opened)
        for (const name of names)
            tryVerify(() => textsOf(combo.popup.contentItem, name).length > 0, 5000, name)
        for (const name of names)
            verifyDrawnAsTyped(combo.popup.contentItem, name, "row")
        if (data.description)
            verifyDrawnAsTyped(combo.popup.contentItem, description, "description")
        // Kept as grabs/combobox-names-<tag>.png.
        pixels(testCase, "combobox-names-" + data.tag, [[1, 1]])
        combo.popup.close()
        model.destroy()
    }
}
