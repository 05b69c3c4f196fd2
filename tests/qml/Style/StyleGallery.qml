import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Style 1.0

// Every styled control in its static states on the style's ground, for
// looking at. Not shipped; the GL bench renders it to style-gallery.png.
Rectangle {
    id: gallery

    width: 1000
    height: 720
    color: Palettes.neutral800

    function openPopups() {
        openCombo.popup.open()
        menuRow.menu.openMenu()
    }

    readonly property bool popupsOpen: openCombo.popup.opened && menuRow.menu.opened

    component Caption: Text {
        font: Fonts.subtitle2
        color: Palettes.neutral300
        Layout.topMargin: 8
    }

    ListModel {
        id: choices

        ListElement { name: "Keyboard" }
        ListElement { name: "Mouse" }
        ListElement { name: "Keyboard and mouse" }
        ListElement { name: "Dongle" }
    }

    ListModel {
        id: nothing
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 40

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 10

            Caption { text: "Buttons" }
            GridLayout {
                columns: 2
                columnSpacing: 10
                rowSpacing: 10

                Button { text: "Normal" }
                Button { text: "Highlighted"; highlighted: true }
                Button { text: "Down"; down: true }
                Button { text: "Highlighted down"; highlighted: true; down: true }
                Button { text: "Disabled"; enabled: false }
                Button { text: "Highlighted disabled"; highlighted: true; enabled: false }
                Button {
                    text: "Beside"
                    display: AbstractButton.TextBesideIcon
                    icon.source: Assets.icon("other", "check-small.svg")
                    icon.width: 16
                    icon.height: 16
                }
                Button {
                    text: "Under"
                    display: AbstractButton.TextUnderIcon
                    icon.source: Assets.icon("arrows", "up.svg")
                    icon.width: 24
                    icon.height: 24
                }
                Button {
                    display: AbstractButton.IconOnly
                    icon.source: Assets.icon("arrows", "down.svg")
                    icon.width: 24
                    icon.height: 24
                }
                Button { text: "A label too long for the button"; Layout.preferredWidth: 124 }
            }

            Caption { text: "Tabs" }
            TabBar {
                spacing: 0
                background: null

                TabButton { text: "Keyboard"; width: 80 }
                TabButton { text: "Mouse"; width: 80 }
                TabButton { text: "Both"; width: 80; down: true }
                TabButton { text: "Off"; width: 80; enabled: false }
            }
            TabBar {
                spacing: 0
                background: null

                TabButton {
                    width: 60
                    display: AbstractButton.IconOnly
                    icon.source: Assets.icon("arrows", "up.svg")
                    icon.width: 24
                    icon.height: 24
                }
                TabButton {
                    width: 60
                    display: AbstractButton.IconOnly
                    icon.source: Assets.icon("arrows", "down.svg")
                    icon.width: 24
                    icon.height: 24
                }
                TabButton {
                    width: 60
                    enabled: false
                    display: AbstractButton.IconOnly
                    icon.source: Assets.icon("other", "check-small.svg")
                    icon.width: 16
                    icon.height: 16
                }
            }

            Caption { text: "Check and radio delegates" }
            GridLayout {
                columns: 2
                columnSpacing: 24
                rowSpacing: 0

                CheckDelegate { text: "Unchecked" }
                RadioDelegate { text: "Unchecked" }
                CheckDelegate { text: "Checked"; checked: true }
                RadioDelegate { text: "Checked"; checked: true }
                CheckDelegate { text: "Disabled"; enabled: false }
                RadioDelegate { text: "Disabled"; enabled: false }
                CheckDelegate { text: "Disabled, checked"; enabled: false; checked: true }
                RadioDelegate { text: "Disabled, checked"; enabled: false; checked: true }
            }

            Caption { text: "Switches" }
            RowLayout {
                spacing: 16

                Switch {}
                Switch { checked: true }
                Switch { enabled: false }
                Switch { enabled: false; checked: true }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 10

            Caption { text: "Sliders" }
            Slider { from: 10; to: 100; value: 40 }
            Slider { from: 10; to: 100; value: 70; enabled: false }

            Caption { text: "Progress bars" }
            ProgressBar { Layout.preferredWidth: 348; Layout.preferredHeight: 8; value: 0.5 }
            ProgressBar { Layout.preferredWidth: 348; Layout.preferredHeight: 8; value: 0.75; color: Palettes.error }

            Caption { text: "Combo boxes" }
            RowLayout {
                spacing: 16

                ComboBox { model: choices; textRole: "name"; currentIndex: -1 }
                ComboBox { model: nothing; textRole: "name" }
            }
            RowLayout {
                spacing: 16

                ComboBox {
                    id: openCombo

                    model: choices
                    textRole: "name"
                    currentIndex: 1
                }
                ComboBox { model: choices; textRole: "name"; currentIndex: 0; enabled: false }
            }
            Item {
                Layout.preferredHeight: 150
                Layout.fillWidth: true
            }

            Caption { text: "Menu and tool tip" }
            RowLayout {
                spacing: 0

                Rectangle {
                    id: menuRow

                    property alias menu: rowMenu

                    Layout.preferredWidth: 200
                    Layout.preferredHeight: 28
                    color: Palettes.neutral700

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 8
                        text: "Profile 1"
                        font: Fonts.body2
                        color: Palettes.neutral100
                    }

                    Menu {
                        id: rowMenu

                        MenuItem { text: "Make default" }
                        MenuItem { text: "Rename" }
                        MenuItem { text: "Export"; enabled: false }
                        MenuItem { text: "Duplicate" }
                    }
                }
            }
            Item {
                Layout.preferredHeight: 40
                Layout.preferredWidth: 40

                Rectangle {
                    y: 30
                    width: 40
                    height: 20
                    color: Palettes.neutral500

                    ToolTip {
                        text: "A hint"
                        visible: true
                        delay: 0
                    }
                }
            }

            Caption { text: "Scroll view and icons" }
            RowLayout {
                spacing: 24

                Rectangle {
                    Layout.preferredWidth: 128
                    Layout.preferredHeight: 80
                    color: Palettes.neutral700

                    ScrollView {
                        x: 4
                        y: 4
                        width: 116
                        height: 68
                        clip: true

                        Column {
                            Repeater {
                                model: 8

                                Text {
                                    required property int index

                                    text: `Row ${index + 1} of a list wider than its view`
                                    font: Fonts.body2
                                    color: Palettes.neutral300
                                }
                            }
                        }
                    }
                }
                Repeater {
                    model: [Palettes.neutral00, Palettes.accent500, Palettes.error, "transparent"]

                    SvgIconImage {
                        required property color modelData

                        source: Assets.icon("other", "check-small.svg")
                        sourceSize: Qt.size(32, 32)
                        color: modelData
                    }
                }
            }
        }
    }
}
