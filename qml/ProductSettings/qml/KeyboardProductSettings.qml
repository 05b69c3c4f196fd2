import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nv.Style 1.0
import Nv.Components 1.0
import Nv.ProductSettings 1.0

// A keyboard's product settings: the polling rate, the game-mode key locks
// and the visual layout. Every control shows the model; a switch shows its
// new position only once the keyboard reports it.
Item {
    id: root

    required property KeyboardProductSettingsModel model

    implicitWidth: contentsLayout.implicitWidth
    implicitHeight: contentsLayout.implicitHeight

    ColumnLayout {
        id: contentsLayout

        anchors.fill: parent
        spacing: 24

        PollingRateSettingsView {
            objectName: "pollingRateSettingsView"
            Layout.fillWidth: true
            visible: root.model.pollingRatesModel.count > 1
            model: root.model.pollingRatesModel
            tooltipBounds: root
        }

        ColumnLayout {
            id: gameModeLayout

            objectName: "gameModeLayout"
            Layout.fillWidth: true
            visible: root.model.gameModeSupported
            spacing: 8

            RowLayout {
                Layout.fillWidth: true

                TextWithInfo {
                    font: Fonts.subtitle3
                    color: Palettes.neutral100
                    text: qsTr("Game mode")
                    tooltipBounds: root
                    tooltipText: qsTr("Press %1 to turn on/off Game Mode. Game Mode disables the key combinations below "
                                      + "to avoid accidental minimizing in the heat of battle.").arg("FN+PAUSE")
                }

                // Beside the heading: at the right end it stood above the
                // switches and read as the first lock's state.
                Text {
                    objectName: "gameModeStateText"
                    font: Fonts.body2
                    color: Palettes.neutral300
                    text: root.model.isGameModeOn ? qsTr("ON") : qsTr("OFF")
                }

                Item {
                    Layout.fillWidth: true
                }
            }

            LockSwitchRow {
                id: shiftTabSwitch

                objectName: "shiftTabSwitch"
                text: qsTr("Disable SHIFT + TAB")
                value: root.model.disableShiftTabMode
                onWrite: wanted => root.model.disableShiftTabMode = wanted
            }

            LockSwitchRow {
                id: altF4Switch

                objectName: "altF4Switch"
                text: qsTr("Disable ALT + F4")
                value: root.model.disableAltF4Mode
                onWrite: wanted => root.model.disableAltF4Mode = wanted
            }

            LockSwitchRow {
                id: windowsSwitch

                objectName: "windowsSwitch"
                text: qsTr("Disable Windows Key")
                value: root.model.disableWindowsKeyMode
                onWrite: wanted => root.model.disableWindowsKeyMode = wanted
            }

            LockSwitchRow {
                id: altTabSwitch

                objectName: "altTabSwitch"
                text: qsTr("Disable ALT + TAB")
                value: root.model.disableAltTabMode
                onWrite: wanted => root.model.disableAltTabMode = wanted
            }
        }

        Loader {
            objectName: "layoutSelectorLoader"
            Layout.fillWidth: true
            active: root.model.visualLayoutsModel !== null
            visible: active
            // The linter of Qt 6.4 misses the document's ids inside a component.
            // qmllint disable unqualified
            sourceComponent: KeyboardLayoutSelectorRow {
                model: root.model.visualLayoutsModel
                tooltipBounds: root
            }
            // qmllint enable unqualified
        }
    }

    // A switch row that follows the model: a flip is put back at once and
    // asked of the keyboard, so a refused change never shows as taken.
    component LockSwitchRow: SettingRowWithSwitch {
        id: lockRow

        required property bool value

        signal write(bool wanted)

        Layout.fillWidth: true
        onToggled: {
            checked = value
            write(!value)
        }

        Binding on checked {
            value: lockRow.value
        }
    }
}
