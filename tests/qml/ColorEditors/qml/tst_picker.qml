import QtQuick
import QtTest
import Nv.ColorEditors 1.0
import "../../Components/qml"

// The picker's fields and sliders over its colour model, its popup's
// notifications and its Tab chain.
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

    function test_componentFields_data() {
        return [
            { tag: "255", typed: "255", shown: "255", red: 255 },
            // "25" was applied on the way; 256 is not.
            { tag: "256", typed: "256", shown: "256", red: 25 },
            { tag: "leading zeros", typed: "007", shown: "7", red: 7 },
            { tag: "cleared", typed: "", shown: "", red: 0x33 },
        ]
    }

    function test_componentFields(data) {
        const item = picker()
        const field = findByName(item, "redInput")
        field.forceActiveFocus()
        field.selectAll()
        if (data.typed === "")
            keyClick(Qt.Key_Backspace)
        for (const character of data.typed)
            keyClick(character)
        compare(field.text, data.shown)
        compare(Math.round(item.color.r * 255), data.red)
        compare(findByName(item, "hexInput").text,
                ((1 << 24) | (data.red << 16) | 0x6699).toString(16).substring(1).toUpperCase())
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
        // "1", "12" and "128" each apply.
        type(findByName(popup.contentItem, "greenInput"), "128")
        compare(colorSpy.count, 5)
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
        for (const name of ["hexInput", "redInput", "greenInput", "blueInput"]) {
            keyClick(Qt.Key_Tab)
            compare(testCase.Window.activeFocusItem, findByName(item, name), name)
        }
    }
}
