import QtQuick
import QtTest
import Nv.Core 1.0
import Nv.Style 1.0

// One entry of the patch notes: the label's size, the bulleted changes as
// plain text, and the line that only entries before the last one carry.
CoreCase {
    id: testCase

    name: "PatchNotesDelegate"

    readonly property var contents: ({
        "New": ["Profiles follow the application in front."],
        "Fixed": ["<b>Bold</b> &amp; <a href=\"https://example.com\">a link</a>"],
        "Improved": [],
    })

    ListModel {
        id: notes
    }

    Component {
        id: viewComponent

        ListView {
            id: view

            width: 400
            height: 600
            spacing: 20
            model: notes
            delegate: PatchNotesDelegate {
                required property string name

                width: view.width
                noteTypeName: name
                noteColor: Palettes.accent500
                noteIcon: Assets.icon("other", "plus.svg")
                noteContents: testCase.contents[name]
                count: view.count
            }
        }
    }

    Text {
        id: plainReference

        font: Fonts.body2
        textFormat: Text.PlainText
    }

    function makeView(names) {
        notes.clear()
        for (const name of names)
            notes.append({ name: name })
        const view = createTemporaryObject(viewComponent, testCase)
        verify(view)
        tryCompare(view, "count", names.length)
        return view
    }

    function entries(view) {
        return objectsBelow(view.contentItem).filter(object => object.noteTypeName !== undefined && object.index >= 0)
            .sort((a, b) => a.index - b.index)
    }

    function separatorsShown(view) {
        return entries(view).map(entry => findNamed(entry, "separator").visible)
    }

    function test_separatorFollowsCount() {
        const single = makeView(["New"])
        compare(separatorsShown(single), [false])

        const view = makeView(["New", "Fixed", "Improved"])
        compare(separatorsShown(view), [true, true, false])
        const middle = entries(view)[1]
        // The view announces its new count at its next layout.
        notes.remove(2)
        tryVerify(() => entries(view).length === 2 && entries(view).every(entry => entry.count === 2))
        verify(entries(view)[1] === middle)
        compare(separatorsShown(view), [true, false])
        notes.append({ name: "Improved" })
        tryVerify(() => entries(view).length === 3 && entries(view).every(entry => entry.count === 3))
        compare(separatorsShown(view), [true, true, false])
    }

    function test_changesArePlainText() {
        const view = makeView(["Fixed"])
        const text = findNamed(entries(view)[0], "noteText")
        compare(text.text, contents["Fixed"][0])
        compare(text.textFormat, Text.PlainText)
        plainReference.text = contents["Fixed"][0]
        compare(text.implicitWidth, plainReference.implicitWidth)
    }

    function test_labelAndEmptyContents() {
        const view = makeView(["Improved", "New"])
        const [empty, last] = entries(view)
        compare(objectsBelow(empty).filter(object => object.objectName === "noteText").length, 0)
        verify(findNamed(empty, "separator").visible)

        const label = findNamed(last, "noteLabel")
        const name = findNamed(last, "noteTypeName")
        // The layout rounds to whole pixels.
        fuzzyCompare(label.width, name.implicitWidth + 28, 1)
        fuzzyCompare(label.height, Math.max(16, name.implicitHeight) + 4, 1)
        compare(label.x, 0)
        // A long change wraps within the entry.
        const change = findNamed(last, "noteText")
        verify(change.x + change.width <= last.width)
    }
}
