import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.ColorEditors 1.0
import Nv.Components 1.0
import Nv.MediaDock 1.0
import Nv.Style 1.0

// The dock's display settings: menu colour with presets and picker, the idle
// screen (image or clock) with its delay, the switch-off delay and a reset.
// Every control shows the model and writes to it; only the picker's being
// open is kept here.
Item {
    id: root

    required property MediaDockSettingsModel settingsModel

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        anchors.fill: parent
        spacing: 0

        // What lies above the reset scrolls where the panel is short.
        ScrollArea {
            objectName: "settingsScrollArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            draggable: true
            contentComponent: settingsComponent
        }

        RowLayout {
            Layout.fillWidth: true

            SettingHeader {
                Layout.fillWidth: true
                text: qsTr("Reset screen settings")
                infoText: qsTr("Affects Screen Settings configuration only.")
            }

            Button {
                objectName: "resetButton"
                Layout.alignment: Qt.AlignVCenter
                text: qsTr("Reset")
                onClicked: root.settingsModel.resetToDefault()
            }
        }
    }

    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    Component {
        id: settingsComponent

        Item {
            implicitWidth: settingsColumn.implicitWidth
            implicitHeight: settingsColumn.implicitHeight

            ColumnLayout {
                id: settingsColumn

                width: parent.width
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true

                    SettingHeader {
                        Layout.fillWidth: true
                        text: qsTr("Menu color")
                    }

                    IconButton {
                        objectName: "closePickerButton"
                        Layout.alignment: Qt.AlignVCenter
                        visible: pickerLoader.active
                        icon.source: Assets.icon("other", "close.svg")
                        onClicked: pickerLoader.active = false
                    }

                    TextButton {
                        objectName: "changeColorButton"
                        Layout.alignment: Qt.AlignVCenter
                        visible: !pickerLoader.active
                        text: qsTr("Change")
                        onClicked: pickerLoader.active = true
                    }
                }

                ColorEditTile {
                    id: colorTile

                    objectName: "menuColorTile"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    color: root.settingsModel.menuColor
                    isActive: pickerLoader.active

                    onClicked: pickerLoader.active = true
                    onColorChanged: presetsView.activePresetIndex = -1
                }

                SingleColorPresetsView {
                    id: presetsView

                    objectName: "menuColorPresets"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    // qmllint disable type
                    model: SingleColorPresetsListModel
                    // qmllint enable type

                    onActivePresetIndexChanged: {
                        if (activePresetIndex !== -1)
                            root.settingsModel.menuColor = presetsView.getActiveColors()
                    }
                    // qmllint disable type
                    onAddClicked: SingleColorPresetsListModel.addPreset(colorTile.color)
                    // qmllint enable type
                }

                SettingHeader {
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    text: qsTr("Idle graphic")
                    infoText: qsTr("This image will appear on the display when it is not used for a while.")
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 8

                    CheckDelegate {
                        id: screensaverSwitch

                        objectName: "screensaverSwitch"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: qsTr("Show idle image after")
                        onToggled: root.settingsModel.screensaverEnabled = !root.settingsModel.screensaverEnabled

                        Binding {
                            screensaverSwitch.checked: root.settingsModel.screensaverEnabled
                        }
                    }

                    IntNumberInput {
                        objectName: "screensaverTimeoutInput"
                        Layout.preferredWidth: 116
                        value: root.settingsModel.screensaverTimeout
                        minValue: root.settingsModel.minTimeout
                        maxValue: root.settingsModel.maxTimeout
                        enabled: root.settingsModel.screensaverEnabled
                        description: qsTr("sec")
                        descriptionSide: CustomTextInput.Right
                        onValueSubmitted: editedValue => root.settingsModel.screensaverTimeout = editedValue
                    }
                }

                ScreensaverSettings {
                    objectName: "screensaverSettings"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    visible: root.settingsModel.screensaverEnabled
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 24

                    CheckDelegate {
                        id: turnOffSwitch

                        objectName: "turnOffSwitch"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: qsTr("Turn off screen after")
                        onToggled: root.settingsModel.turnOffEnabled = !root.settingsModel.turnOffEnabled

                        Binding {
                            turnOffSwitch.checked: root.settingsModel.turnOffEnabled
                        }
                    }

                    IntNumberInput {
                        objectName: "turnOffTimeoutInput"
                        Layout.preferredWidth: 116
                        value: root.settingsModel.turnOffTimeout
                        minValue: root.settingsModel.minTimeout
                        maxValue: root.settingsModel.maxTimeout
                        enabled: root.settingsModel.turnOffEnabled
                        description: qsTr("sec")
                        descriptionSide: CustomTextInput.Right
                        onValueSubmitted: editedValue => root.settingsModel.turnOffTimeout = editedValue
                    }
                }
            }

            Loader {
                id: pickerLoader

                objectName: "pickerLoader"
                active: false

                sourceComponent: ColorPickerPopup {
                    objectName: "menuColorPicker"
                    parent: colorTile
                    color: root.settingsModel.menuColor
                    onColorChanged: root.settingsModel.menuColor = color
                    onClosed: pickerLoader.active = false

                    Component.onCompleted: open()
                }
            }
        }
    }
    // qmllint enable unqualified

    component SettingHeader: Item {
        id: header

        property string text
        property string infoText: ""

        implicitWidth: headerRow.implicitWidth
        implicitHeight: 28

        RowLayout {
            id: headerRow

            anchors.fill: parent
            spacing: 8

            // Squeezed by its row, the title wraps rather than pushing the
            // info icon out under the control beside it.
            Text {
                Layout.alignment: Qt.AlignVCenter
                Layout.fillWidth: true
                Layout.maximumWidth: Math.min(195, implicitWidth)
                text: header.text
                font: Fonts.subtitle3
                color: Palettes.neutral100
                wrapMode: Text.WordWrap
            }

            InfoIcon {
                objectName: "infoIcon"
                Layout.alignment: Qt.AlignVCenter
                visible: header.infoText !== ""
                tooltipText: header.infoText
            }

            Item {
                Layout.fillWidth: true
            }
        }
    }

    // The linter of Qt 6.4 misses the document's ids inside a component.
    // qmllint disable unqualified
    component ScreensaverSettings: ColumnLayout {
        spacing: 16

        RowLayout {
            Layout.fillWidth: true

            SettingHeader {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: qsTr("View")
                infoText: qsTr("The standard idle image is the Norvane logo. "
                               + "Click on the image to select a different graphic, or upload your own.")
            }

            TabBar {
                id: modeTabs

                objectName: "screensaverModeTabs"
                Layout.preferredWidth: 232
                spacing: 0

                Binding {
                    modeTabs.currentIndex: root.settingsModel.screensaverModesModel.currentIndex
                }

                Repeater {
                    model: root.settingsModel.screensaverModesModel

                    TabButton {
                        required property int index
                        required property string nameRole

                        text: nameRole
                        onClicked: root.settingsModel.screensaverModesModel.currentIndex = index
                    }
                }
            }
        }

        MediaDockImageSelector {
            objectName: "imageSelector"
            Layout.alignment: Qt.AlignRight
            visible: root.settingsModel.screensaverModesModel.currentIndex === 0
            model: root.settingsModel
        }

        RowLayout {
            objectName: "clockRow"
            Layout.fillWidth: true
            visible: root.settingsModel.screensaverModesModel.currentIndex === 1

            SettingHeader {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: qsTr("Clock type")
                infoText: qsTr("Select displayed clock format.")
            }

            TabBar {
                id: clockTabs

                objectName: "clockModeTabs"
                Layout.preferredWidth: 232
                spacing: 0

                Binding {
                    clockTabs.currentIndex: root.settingsModel.clockModesModel.currentIndex
                }

                Repeater {
                    model: root.settingsModel.clockModesModel

                    TabButton {
                        required property int index
                        required property string nameRole

                        text: nameRole
                        onClicked: root.settingsModel.clockModesModel.currentIndex = index
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
