import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Components 1.0
import Nv.Macros 1.0
import Nv.Style 1.0

// The edited macro's options beside its events: what a recording captures,
// the delays it takes, the press-only view, the record button, the playback
// mode and where the macro is bound. Every choice goes to the model at once.
Item {
    id: root

    // The tab delegates and the tables below reach this file's ids; the
    // linter of Qt 6.4 misses the types of the model's enumeration and
    // unsigned properties.
    // qmllint disable unqualified type

    property MacroRecordingModel model
    // Whether the session hands the program other programs' keys and clicks.
    property bool seesOtherPrograms: typeof coreModel === "undefined" || coreModel.seesOtherPrograms

    signal goToRemapRequested()

    RowLayout {
        anchors.fill: parent

        Item {
            id: settings

            objectName: "settings"
            Layout.preferredWidth: internal.panelMinWidth
            Layout.fillHeight: true

            Rectangle {
                id: background

                anchors.fill: parent
                color: Palettes.neutral700
            }

            // A window too low for every option scrolls them.
            Flickable {
                id: settingsView

                objectName: "settingsView"
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: settingsLayout.implicitHeight + 2 * internal.margin
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                // Fewer options, a custom delay hidden, leave no view past their end.
                onContentHeightChanged: internal.clampSettingsView()
                onHeightChanged: internal.clampSettingsView()

                ScrollBar.vertical: ScrollBar {
                    objectName: "settingsScrollBar"
                    policy: settingsView.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }

                ColumnLayout {
                    id: settingsLayout

                    x: internal.margin
                    y: internal.margin
                    width: settingsView.width - 2 * internal.margin
                    spacing: 24

                    Item {
                        objectName: "deviceBlock"
                        enabled: !root.model.recordingActive
                        Layout.fillWidth: true
                        Layout.preferredHeight: internal.layoutItemHeight

                        Label {
                            id: recordLabel

                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.topMargin: internal.elementsMargin
                            font: Fonts.subtitle3
                            color: Palettes.neutral100
                            text: qsTr("Record devices")
                        }

                        TabBar {
                            id: deviceTabBar

                            objectName: "deviceTabBar"
                            anchors.bottom: parent.bottom
                            anchors.left: parent.left
                            anchors.right: parent.right
                            spacing: 0

                            Binding {
                                deviceTabBar.currentIndex: internal.deviceTab(root.model.recordingDevice)
                            }

                            Repeater {
                                model: internal.deviceTabs

                                TabButton {
                                    required property var modelData

                                    objectName: "deviceTab" + modelData.value
                                    display: AbstractButton.IconOnly
                                    icon.source: modelData.icon
                                    icon.width: modelData.iconWidth
                                    icon.height: 20
                                    onClicked: root.model.recordingDevice = modelData.value
                                }
                            }
                        }
                    }

                    ColumnLayout {
                        objectName: "delayBlock"
                        Layout.fillWidth: true
                        enabled: !root.model.recordingActive
                        spacing: 16

                        Item {
                            Layout.fillWidth: true
                            Layout.preferredHeight: internal.layoutItemHeight

                            TextWithInfo {
                                id: delayLabel

                                anchors.left: parent.left
                                anchors.top: parent.top
                                anchors.topMargin: internal.elementsMargin
                                font: Fonts.subtitle3
                                color: Palettes.neutral100
                                text: qsTr("Recording Delay")
                                tooltipText: qsTr("The time between each input signal in ms during the recording.")
                            }

                            TabBar {
                                id: delayTabBar

                                objectName: "delayTabBar"
                                anchors.bottom: parent.bottom
                                anchors.left: parent.left
                                anchors.right: parent.right
                                spacing: 0

                                Binding {
                                    delayTabBar.currentIndex: internal.delayTab(root.model.delayMode)
                                }

                                Repeater {
                                    model: internal.delayTabs

                                    TabButton {
                                        required property var modelData

                                        objectName: "delayTab" + modelData.value
                                        text: modelData.text
                                        onClicked: root.model.delayMode = modelData.value
                                    }
                                }
                            }
                        }

                        RowLayout {
                            objectName: "customDelayRow"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 36
                            visible: root.model.delayMode === DelayMode.Custom

                            Text {
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignVCenter
                                font: Fonts.body2
                                color: Palettes.neutral300
                                text: qsTr("Custom delay")
                            }

                            IntNumberInput {
                                id: delay

                                objectName: "customDelay"
                                Layout.preferredWidth: 116
                                Layout.fillHeight: true
                                value: Number(root.model.customDelay)
                                minValue: 0
                                maxValue: 3600000
                                description: qsTr("ms")
                                descriptionSide: CustomTextInput.DescriptionSide.Right
                                onValueSubmitted: editedValue => root.model.customDelay = editedValue
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 16

                        RowLayout {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 24
                            enabled: !root.model.recordingActive

                            Text {
                                Layout.fillWidth: true
                                font: Fonts.body2
                                color: Palettes.neutral100
                                text: qsTr("Show press/release")
                            }

                            Switch {
                                id: showReleaseSwitch

                                objectName: "showReleaseSwitch"
                                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                                onClicked: root.model.toggleShowPressMacroEventsOnly()

                                // The click's own toggle leaves the model in charge.
                                Binding {
                                    showReleaseSwitch.checked: !root.model.showPressMacroEventsOnly
                                }
                            }
                        }

                        // A disabled button sees no hover: its frame tells when
                        // the limit's tooltip is due.
                        Item {
                            Layout.preferredHeight: 36
                            Layout.fillWidth: true

                            HoverHandler {
                                id: recordButtonHover
                            }

                            RecordButton {
                                id: startStopRecording

                                objectName: "startStopRecording"
                                anchors.fill: parent
                                enabled: !internal.eventsModel.maxEventsCountReached
                                focusPolicy: Qt.NoFocus
                                model: root.model
                                macroHasEvents: internal.eventsModel.hasEvents

                                ToolTip {
                                    objectName: "limitToolTip"
                                    parent: startStopRecording
                                    visible: internal.eventsModel.maxEventsCountReached && recordButtonHover.hovered
                                    text: qsTr("You reach the limit. Maximum events recorded.")
                                }
                            }
                        }

                        // Said where a recording starts: the session may hand
                        // no program another's input.
                        Text {
                            objectName: "otherProgramsNotice"
                            Layout.fillWidth: true
                            // Wrapped to the options' width, which its one line
                            // would widen otherwise.
                            Layout.maximumWidth: settingsLayout.width
                            visible: !root.seesOtherPrograms
                            wrapMode: Text.WordWrap
                            font: Fonts.body2
                            color: Palettes.neutral300
                            text: qsTr("This desktop session lets no program see another's keys and clicks: only what you type and click in this window is recorded.")
                        }
                    }

                    Item {
                        objectName: "playbackBlock"
                        enabled: !root.model.recordingActive
                        Layout.fillWidth: true
                        Layout.preferredHeight: internal.layoutItemHeight

                        TextWithInfo {
                            id: playbackLabel

                            objectName: "playbackLabel"
                            anchors.left: parent.left
                            anchors.top: parent.top
                            anchors.topMargin: internal.elementsMargin
                            font: Fonts.subtitle3
                            color: Palettes.neutral100
                            text: qsTr("Playback mode")
                            tooltipText: internal.playbackTooltip
                        }

                        TabBar {
                            id: playbackTabBar

                            objectName: "playbackTabBar"
                            anchors.bottom: parent.bottom
                            anchors.left: parent.left
                            anchors.right: parent.right
                            spacing: 0

                            Binding {
                                playbackTabBar.currentIndex: internal.playbackTab(root.model.playbackMode)
                            }

                            Repeater {
                                model: internal.playbackTabs

                                TabButton {
                                    required property var modelData

                                    objectName: "playbackTab" + modelData.value
                                    text: modelData.text
                                    onClicked: root.model.playbackMode = modelData.value
                                }
                            }
                        }
                    }

                    ColumnLayout {
                        objectName: "assignmentBlock"
                        enabled: !root.model.recordingActive
                        spacing: 8
                        Layout.fillWidth: true

                        RowLayout {
                            Layout.fillWidth: true
                            Layout.minimumHeight: 28

                            TextWithInfo {
                                id: assignLabel

                                objectName: "assignLabel"
                                Layout.preferredHeight: 28
                                Layout.alignment: Qt.AlignTop
                                font: Fonts.subtitle3
                                color: Palettes.neutral100
                                text: qsTr("Assigned to")
                                tooltipText: internal.assignmentTooltip
                            }

                            Item {
                                Layout.fillWidth: true
                            }

                            Text {
                                id: assignmentKeys

                                objectName: "assignmentKeys"
                                Layout.preferredWidth: 124
                                Layout.alignment: Qt.AlignVCenter
                                horizontalAlignment: Text.AlignRight
                                font: Fonts.body2
                                color: Palettes.neutral300
                                elide: Text.ElideRight
                                wrapMode: Text.WordWrap
                                text: internal.keysText
                            }
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8

                            Item {
                                Layout.fillWidth: true
                            }

                            InfoIcon {
                                objectName: "alertIcon"
                                iconType: InfoIcon.IconType.Error
                                sourceSize: Qt.size(20, 20)
                                tooltipText: internal.alertMessage
                                opacity: root.model.recordingActive ? 0 : 1
                                visible: internal.isAlerted && opacity > 0

                                Behavior on opacity {
                                    NumberAnimation { duration: 100 }
                                }
                            }

                            Button {
                                id: removeInvalidEvents

                                objectName: "removeInvalidEvents"
                                text: qsTr("Resolve")
                                visible: internal.eventsModel.hasInvalidEvents
                                onClicked: removeIvalidEventsConfirmation.open()
                            }

                            Button {
                                id: goToRemap

                                objectName: "goToRemap"
                                text: qsTr("Go to Remap")
                                onClicked: root.goToRemapRequested()
                            }
                        }
                    }
                }
            }
        }
    }

    ConfirmationDialog {
        id: removeIvalidEventsConfirmation

        objectName: "removeInvalidEventsConfirmation"
        height: 135
        title: qsTr("Resolve non-complete Events?")
        explanationText: qsTr("All non-complete Macro Events will be deleted.")
        confirmButtonText: qsTr("Confirm")
        onConfirmed: root.model.removeInvalidEvents()
    }

    QtObject {
        id: internal

        readonly property int panelMinWidth: 380
        readonly property int margin: 16
        readonly property int layoutItemHeight: 64
        readonly property int elementsMargin: 8
        readonly property MacroEventsListModel eventsModel: root.model.macroEventsModel

        readonly property bool isAssigned: root.model.macroAssignmentKeys.length > 0
        readonly property bool isEmpty: !internal.eventsModel.hasEvents
        readonly property bool isAlerted: !root.model.isValid || (internal.isAssigned && internal.isEmpty)
        readonly property string alertMessage: {
            if (!root.model.isValid)
                return qsTr("Macro contains invalid events.")
            if (internal.isEmpty && internal.isAssigned)
                return qsTr("Assigned macro is empty.")
            return ""
        }
        readonly property string keysText: internal.isAssigned ? internal.joined(root.model.macroAssignmentKeys)
                                                               : qsTr("Not Assigned")

        readonly property string playbackTooltip: qsTr("Options of how your macro can be executed")
                                                  + "\n" + "1." + qsTr("\"Once\" will execute your recorded macro once.")
                                                  + "\n" + "2."
                                                  + qsTr("\"Hold\" will repeatedly execute your macro for as long as "
                                                         + "the assigned button is pressed.")
                                                  + "\n" + "3."
                                                  + qsTr("\"Repeat\" will continue to execute your macro from the "
                                                         + "moment the assigned button is pressed until it is pressed "
                                                         + "again.")
        readonly property string assignmentTooltip: qsTr("Here you will see if your Macro is assigned or not. "
                                                         + "To assign a Macro to the keyboard, click on \"%1\" button "
                                                         + "or go to the Remap tab.").arg(qsTr("Go to Remap"))

        // Tab order and enumeration order differ: these tables are the only
        // place where the two meet.
        readonly property var deviceTabs: [
            { value: MacrosDevices.Keyboard, icon: Assets.icon("devices", "keyboard.svg"), iconWidth: 20 },
            { value: MacrosDevices.Mouse, icon: Assets.icon("devices", "mouse.svg"), iconWidth: 20 },
            { value: MacrosDevices.All, icon: Assets.icon("macro", "kb-plus-mouse.svg"), iconWidth: 68 }
        ]
        readonly property var delayTabs: [
            { value: DelayMode.Record, text: qsTr("Record delay") },
            { value: DelayMode.None, text: qsTr("No delay") },
            { value: DelayMode.Custom, text: qsTr("Custom") }
        ]
        readonly property var playbackTabs: [
            { value: PlaybackMode.Once, text: qsTr("Once") },
            { value: PlaybackMode.Hold, text: qsTr("Hold") },
            { value: PlaybackMode.Repeat, text: qsTr("Repeat") }
        ]

        function clampSettingsView() {
            const bottom = Math.max(0, settingsView.contentHeight - settingsView.height)
            if (settingsView.contentY > bottom)
                settingsView.contentY = bottom
        }

        function joined(keys): string {
            return keys.join(", ")
        }

        function tabOf(tabs, value: int): int {
            for (let i = 0; i < tabs.length; ++i) {
                if (tabs[i].value === value)
                    return i
            }
            console.assert(false, "Unhandled value:", value)
            return -1
        }

        function deviceTab(device: int): int {
            return internal.tabOf(internal.deviceTabs, device)
        }

        function delayTab(mode: int): int {
            return internal.tabOf(internal.delayTabs, mode)
        }

        function playbackTab(mode: int): int {
            return internal.tabOf(internal.playbackTabs, mode)
        }
    }
}
