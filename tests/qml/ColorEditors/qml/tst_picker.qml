import QtQuick
import QtTest
import Nv.ColorEditors 1.0
import "../../Components/qml"

// The picker's fields and sliders over its colour model, what a field left
// with an incomplete text shows, its popup's notifications and its Tab
// chain.
ComponentsCase {
    id: testCase

    name: "ColorPicker"
    width: 700

    Component {
        id: pickerComponent

        Item {
            property alias picker: picker

            anchors.fill: parent

            TextInput {
                objectName: "before"
                activeFocusOnTab: true
                width: 10
                height: 10
            }

            ColorPicker {
                id: picker

                x: 20
                y: 20
                color: "#336699"
            }
        }
    }

    Component {
        id: popupComponent

        Item {
            property alias popup: popup

            anchors.fill: parent

            ColorEditTile {
                id: tile

                x: 20
                y: 20
                width: 48
                color: popup.color
                isActive: popup.opened
            }

            ColorPickerPopup {
                id: popup

                parent: tile
                color: "#336699"
            }
        }
    }

    SignalSpy {
        id: colorSpy

        signalName: "colorChanged"
    }

    function picker() {
        return createTemporaryObject(pickerComponent, testCase).picker
    }

    function type(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        for (const character of text)
            keyClick(character)
    }

    function test_hexField_data() {
        return [
            { tag: "five digits", typed: "12345", shown: "12345", color: "#336699" },
            { tag: "six digits", typed: "12ab34", shown: "12AB34", color: "#12ab34" },
            { tag: "seven digits", typed: "12ab345", shown: "12AB34", color: "#12ab34" },
            { tag: "not a digit", typed: "12xab34", shown: "12AB34", color: "#12ab34" },
        ]
    }

    function test_hexField(data) {
        const item = picker()
        const field = findByName(item, "hexInput")
        compare(field.text, "336699")
        type(field, data.typed)
        compare(field.text, data.shown)
        compare(item.color, Qt.color(data.color))
    }

    // Left by Tab or by a press on the picker's ground, which takes no
    // focus: fewer than six digits give way to the colour's hex, which the
    // field then follows again; six digits stay. The red field at a hand's
    // pace: 30 reaches the colour on the way to 300, which is refused.
    function test_leftWithAnIncompleteText_data() {
        return [
            { tag: "ff009 by Tab", name: "hexInput", typed: "ff009", press: false, shown: "336699",
              color: "#336699" },
            { tag: "ff009 by a press", name: "hexInput", typed: "ff009", press: true, shown: "336699",
              color: "#336699" },
            { tag: "emptied by Tab", name: "hexInput", typed: "", press: false, shown: "336699", color: "#336699" },
            { tag: "ff0099 by Tab", name: "hexInput", typed: "ff0099", press: false, shown: "FF0099",
              color: "#ff0099" },
            { tag: "red 300 by a press", name: "redInput", typed: "300", press: true, shown: "51",
              color: "#336699" },
            { tag: "red 300 by Tab", name: "redInput", typed: "300", press: false, shown: "51", color: "#336699" },
        ]
    }

    function test_leftWithAnIncompleteText(data) {
        const item = picker()
        const hex = data.name === "hexInput"
        const field = hex ? findByName(item, "hexInput") : componentField(item, data.name)
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Backspace)
        for (const character of data.typed) {
            keyClick(character)
            const red = Number(field.text)
            if (!hex && red <= 255)
                tryVerify(() => Math.round(item.color.r * 255) === red, 5000, `${red} applied while typed`)
        }
        // Between the sliders and the fields' row, 36 high at the foot.
        if (data.press)
            mouseClick(item, item.width / 2, item.height - 36 - 4)
        else
            keyClick(Qt.Key_Tab)
        tryCompare(field, "activeFocus", false)
        tryCompare(field, "text", data.shown)
        compare(item.color, Qt.color(data.color))
        item.color = "#123456"
        compare(findByName(item, "hexInput").text, "123456")
    }

    // The text field of a component's number input.
    function componentField(item, name) {
        return findByName(findByName(item, name), "control")
    }

    // A component is applied once whole and in range, when the field
    // submits it; a number out of range is refused with the range.
    function test_componentFields_data() {
        return [
            { tag: "255", typed: "255", shown: "255", red: 255, told: "" },
            { tag: "999", typed: "999", shown: "51", red: 0x33, told: "999 is out of range: from 0 to 255." },
            { tag: "256", typed: "256", shown: "51", red: 0x33, told: "256 is out of range: from 0 to 255." },
            { tag: "leading zeros", typed: "007", shown: "7", red: 7, told: "" },
            { tag: "cleared", typed: "", shown: "51", red: 0x33, told: "" },
        ]
    }

    function test_componentFields(data) {
        const item = picker()
        colorSpy.target = item
        colorSpy.clear()
        const field = componentField(item, "redInput")
        field.forceActiveFocus()
        field.selectAll()
        keyClick(Qt.Key_Backspace)
        for (const character of data.typed)
            keyClick(character)
        keyClick(Qt.Key_Return)
        tryCompare(field, "text", data.shown)
        compare(Math.round(item.color.r * 255), data.red)
        if (data.red === 0x33)
            compare(colorSpy.count, 0)
        compare(findByName(item, "hexInput").text,
                ((1 << 24) | (data.red << 16) | 0x6699).toString(16).substring(1).toUpperCase())
        const tip = toolTipOf(findByName(item, "redInput"))
        compare(tip.visible, data.told !== "")
        if (data.told !== "")
            compare(tip.text, data.told)
    }

    // 99 applied, then a third 9: 999 is refused and 99 stays.
    function test_componentTypedOn() {
        const item = picker()
        colorSpy.target = item
        colorSpy.clear()
        const field = componentField(item, "redInput")
        type(field, "99")
        keyClick(Qt.Key_Return)
        tryCompare(field, "activeFocus", false)
        compare(Math.round(item.color.r * 255), 99)
        compare(colorSpy.count, 1)
        field.forceActiveFocus()
        field.cursorPosition = field.length
        keyClick("9")
        compare(field.text, "999")
        keyClick(Qt.Key_Return)
        tryCompare(field, "text", "99")
        compare(Math.round(item.color.r * 255), 99)
        compare(colorSpy.count, 1)
        const tip = toolTipOf(findByName(item, "redInput"))
        compare(tip.text, "999 is out of range: from 0 to 255.")
        tryVerify(() => tip.opened)
        // Kept as grabs/picker-999-refused.png.
        pixels(testCase, "picker-999-refused", [[1, 1]])
    }

    // Each slider step and each applied entry is one notification; the
    // colour it holds already is none.
    function test_popupNotifications() {
        const popup = createTemporaryObject(popupComponent, testCase).popup
        colorSpy.target = popup
        colorSpy.clear()
        popup.open()
        tryVerify(() => popup.opened, 5000)
        compare(colorSpy.count, 0)
        const arrow = findByName(popup.contentItem, "rightArrow")
        mouseClick(arrow, arrow.width / 2, arrow.height / 2)
        compare(colorSpy.count, 1)
        compare(popup.color, Qt.color("#336499"))
        type(findByName(popup.contentItem, "hexInput"), "00ff00")
        compare(colorSpy.count, 2)
        compare(popup.color, Qt.color("#00ff00"))
        popup.color = "#00ff00"
        compare(colorSpy.count, 2)
        // Applied once, when the field submits it.
        type(componentField(popup.contentItem, "greenInput"), "128")
        keyClick(Qt.Key_Return)
        compare(colorSpy.count, 3)
        compare(popup.color, Qt.color("#008000"))
        popup.close()
    }

    // Tab goes through the sliders (arrows step by one) and the fields.
    function test_tabChain() {
        const item = picker()
        const names = ["hueControl", "saturationControl", "brightnessControl"]
        findByName(item.parent, "before").forceActiveFocus()
        for (const name of names) {
            keyClick(Qt.Key_Tab)
            compare(testCase.Window.activeFocusItem, findByName(findByName(item, name), "slider"), name)
        }
        keyClick(Qt.Key_Left)
        const brightness = Math.round(Math.max(item.color.r, item.color.g, item.color.b) * 255)
        compare(brightness, 0x99 - 1)
        keyClick(Qt.Key_Tab)
        compare(testCase.Window.activeFocusItem, findByName(item, "hexInput"))
        for (const name of ["redInput", "greenInput", "blueInput"]) {
            keyClick(Qt.Key_Tab)
            compare(testCase.Window.activeFocusItem, componentField(item, name), name)
        }
    }
}
