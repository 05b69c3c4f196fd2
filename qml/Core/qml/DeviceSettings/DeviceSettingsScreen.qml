import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Style 1.0
import Nv.Components 1.0
import Nv.Core 1.0
import Nv.DeviceLayout 1.0
import Nv.Dpi 1.0
import Nv.Illumination 1.0
import Nv.ProductSettings 1.0
import Nv.QmlEnums 1.0
import Nv.Mimic 1.0
import Nv.KeyLayout 1.0
import Nv.KeyBinding 1.0
import Nv.Macros 1.0
import Nv.Assignments 1.0
import Nv.Profiles 1.0
import Nv.MediaDock 1.0

// The active device's settings, one sub-screen at a time: a settings panel
// on the left and the picture or editing area beside it, under a header
// with the device's type, name and battery. It keeps no state: what it
// shows follows the models.
Item {
    id: root

    required property DeviceModel activeDeviceModel
    required property int activeDeviceSubscreen
    required property bool profilesSelectorVisible
    required property bool controlsEnabled

    signal openSubscreenRequested(var devId, int subscreen)

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    QtObject {
        id: internal

        // The device picture keeps clear of the panel beside it and of the
        // window's edges, as wide as the header's inset.
        readonly property int pictureMargins: 24

        readonly property Component leftPanelComponent: {
            switch (root.activeDeviceSubscreen) {
            case DeviceSubscreen.None:
                return null
            case DeviceSubscreen.Illumination:
                return illuminationComponent
            case DeviceSubscreen.KeyBindings:
                return keybindingComponent
            case DeviceSubscreen.MediaDock:
                return mediaDockPanelComponent
            case DeviceSubscreen.Dpi:
                return dpiPanelComponent
            case DeviceSubscreen.ProductSettings:
                return productSettingsComponent
            }
            console.assert(false, "Unhandled subscreen:", root.activeDeviceSubscreen)
            return null
        }

        readonly property Component assignmentsAreaComponent: {
            switch (root.activeDeviceSubscreen) {
            case DeviceSubscreen.None:
                return null
            case DeviceSubscreen.Illumination:
                return mimicComponent
            case DeviceSubscreen.KeyBindings:
                // The linter of Qt 6.4 misses the types of the model's
                // enumeration properties.
                // qmllint disable type unqualified
                if (coreModel.keyBindingModel.mode === KeyBindingMode.Macros)
                    return macrosSettingsComponent
                return root.activeDeviceModel.deviceType === DeviceType.Mouse ? miceKeyLayoutComponent
                                                                               : keyLayoutComponent
                // qmllint enable type unqualified
            case DeviceSubscreen.MediaDock:
                return mediaDockViewComponent
            case DeviceSubscreen.Dpi:
            case DeviceSubscreen.ProductSettings:
                return deviceViewComponent
            }
            console.assert(false, "Unhandled subscreen:", root.activeDeviceSubscreen)
            return null
        }
    }

    Rectangle {
        id: background

        anchors.fill: parent
        color: Palettes.neutral800
    }

    RowLayout {
        id: layout

        anchors.fill: parent
        spacing: 0

        Loader {
            id: leftPanelLoader

            objectName: "leftPanelLoader"
            Layout.preferredWidth: 380
            Layout.fillHeight: true
            active: root.visible
            sourceComponent: internal.leftPanelComponent
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                objectName: "header"
                Layout.fillWidth: true
                Layout.preferredHeight: 80
                Layout.leftMargin: 24

                Label {
                    objectName: "deviceTypeNameLabel"
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.topMargin: 20
                    text: root.activeDeviceModel.deviceTypeName
                    textFormat: Text.PlainText
                    font: Fonts.subtitle3
                    color: Palettes.accent500
                }

                Row {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 20
                    spacing: 10

                    Label {
                        objectName: "deviceNameLabel"
                        // The name comes from the device: shown as typed.
                        text: root.activeDeviceModel.deviceName
                        textFormat: Text.PlainText
                        font: Fonts.h3
                        color: Palettes.neutral200
                    }

                    // qmllint disable type
                    DeviceBatteryIcon {
                        objectName: "batteryIcon"
                        visible: root.activeDeviceModel.deviceSupportsBattery
                        batteryLevel: root.activeDeviceModel.deviceBatteryLevel
                        batteryChargingState: root.activeDeviceModel.deviceBatteryChargingState
                    }
                    // qmllint enable type
                }
            }

            Item {
                objectName: "assignmentsArea"
                Layout.fillWidth: true
                Layout.fillHeight: true

                Loader {
                    id: assignmentsAreaLoader

                    objectName: "assignmentsAreaLoader"
                    anchors.fill: parent
                    active: root.visible
                    sourceComponent: internal.assignmentsAreaComponent
                }
            }
        }
    }

    // The active-profile selector's corner.
    Item {
        id: profileSelector

        objectName: "profileSelector"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 10
        anchors.rightMargin: 16
        visible: root.profilesSelectorVisible
        enabled: root.controlsEnabled
        implicitWidth: selectorLoader.implicitWidth
        implicitHeight: selectorLoader.implicitHeight

        Loader {
            id: selectorLoader

            // qmllint disable unqualified
            readonly property var profilesModel: coreModel.profilesModel
            readonly property var disabledStateModel: coreModel.profileDisabledDeviceStateModel
            // qmllint enable unqualified

            anchors.right: parent.right
            active: !!selectorLoader.profilesModel && !!selectorLoader.disabledStateModel
            // qmllint disable unqualified
            sourceComponent: ActiveProfileSelector {
                objectName: "activeProfileSelector"
                profilesModel: selectorLoader.profilesModel
                disabledStateModel: selectorLoader.disabledStateModel
            }
            // qmllint enable unqualified
        }
    }

    Component {
        id: illuminationComponent

        IlluminationPanel {
            objectName: "IlluminationPanel"
            // qmllint disable unqualified
            model: coreModel.illuminationModel
            // qmllint enable unqualified
        }
    }

    Component {
        id: keybindingComponent

        KeyBindingPanel {
            objectName: "KeyBindingPanel"
            // qmllint disable unqualified
            model: coreModel.keyBindingModel
            macroModel: coreModel.macroListModel
            numpadModel: coreModel.numpadModel
            controlsEnabled: root.controlsEnabled
            // qmllint enable unqualified
        }
    }

    // The linter of Qt 6.4 misses the context property and the types of the
    // models' enumeration properties.
    // qmllint disable unqualified type
    Component {
        id: mimicComponent

        // The custom mode's help above the picture, never over it: a picture
        // that would reach up into the help takes the room below it.
        Item {
            id: lightingPreview

            objectName: "lightingPreview"

            readonly property bool helpShown: coreModel.illuminationModel.enabled
                                              && coreModel.illuminationModel.mode === LightingMode.Custom
            // The picture's top, fitted and centred in the whole area.
            readonly property real pictureTop: {
                const room = Qt.size(lightingPreview.width - 2 * internal.pictureMargins,
                                     lightingPreview.height - 2 * internal.pictureMargins)
                const size = Qt.size(mimicView.implicitWidth, mimicView.implicitHeight)
                if (size.width <= 0 || size.height <= 0 || room.width <= 0 || room.height <= 0)
                    return internal.pictureMargins
                const scale = Math.min(room.width / size.width, room.height / size.height)
                return (lightingPreview.height - size.height * scale) / 2
            }
            readonly property real helpBottom: customModeHelp.y + customModeHelp.height

            ColumnLayout {
                id: customModeHelp

                objectName: "customModeHelp"
                // Keys are picked only while the lighting is on.
                visible: lightingPreview.helpShown
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.topMargin: 4
                anchors.leftMargin: 24
                anchors.rightMargin: 8
                spacing: 4

                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("You are in the Custom Illumination mode")
                    color: Palettes.neutral300
                    font: Fonts.getSubtitleFont(12, Font.MixedCase)
                }

                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("Selecting keys and LEDs on the image activates them for the current layer. "
                               + "All effects of that layer are applied to them.")
                    color: Palettes.neutral400
                    font: Fonts.body3
                }

                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("You can drag a box around the keys, or click on them one by one. "
                               + "To add and remove LEDs from your current selection, please use SHIFT or CTRL "
                               + "+ click or drag.")
                    color: Palettes.neutral400
                    font: Fonts.body3
                }
            }

            MimicLightingView {
                id: mimicView

                objectName: "MimicLightingView"
                anchors.fill: parent
                // The picture's margin keeps it that far below the help.
                anchors.topMargin: lightingPreview.helpShown
                                   && lightingPreview.pictureTop < lightingPreview.helpBottom + internal.pictureMargins
                                   ? lightingPreview.helpBottom : 0
                margins: internal.pictureMargins
                model: coreModel.mimicModel
                enabled: coreModel.illuminationModel.enabled
                         && coreModel.illuminationModel.mode !== LightingMode.DynamicLighting

                Loader {
                    objectName: "assignmentViewLoader"
                    anchors.fill: parent
                    active: coreModel.illuminationModel.assignmentController !== null

                    sourceComponent: AssignmentView {
                        margins: internal.pictureMargins
                        controller: coreModel.illuminationModel.assignmentController
                    }
                }
            }
        }
    }

    Component {
        id: keyLayoutComponent

        KeyLayoutScreen {
            objectName: "KeyLayoutScreen"
            margins: internal.pictureMargins
            model: coreModel.keyLayoutModel
            selectedKey: coreModel.keyBindingModel.bindingModel.selectedKey

            onKeySelected: keyId => coreModel.keyBindingModel.bindingModel.selectedKey = keyId
            onClearBindingRequested: coreModel.keyBindingModel.bindingModel.clearBinding()
        }
    }

    Component {
        id: miceKeyLayoutComponent

        MouseKeyLayoutScreen {
            objectName: "MouseKeyLayoutScreen"
            margins: internal.pictureMargins
            model: coreModel.keyLayoutModel
            selectedKey: coreModel.keyBindingModel.bindingModel.selectedKey

            onKeySelected: keyId => coreModel.keyBindingModel.bindingModel.selectedKey = keyId
            onClearBindingRequested: coreModel.keyBindingModel.bindingModel.clearBinding()
        }
    }
    // qmllint enable unqualified type

    // Loaded but hidden while there is no macro to edit.
    Component {
        id: macrosSettingsComponent

        MacroSettings {
            objectName: "MacroSettings"
            // qmllint disable unqualified
            visible: coreModel.macroListModel.macrosCount > 0
            model: coreModel.macroRecordingModel
            onGoToRemapRequested: coreModel.keyBindingModel.mode = KeyBindingMode.Remap
            // qmllint enable unqualified
        }
    }

    Component {
        id: productSettingsComponent

        ProductSettingsPanel {
            objectName: "ProductSettingsPanel"
            implicitWidth: 380
            // qmllint disable unqualified
            settingsController: coreModel.productSettingsController
            fwUpdateModel: coreModel.fwUpdateModel
            deviceName: root.activeDeviceModel.deviceName
            // qmllint enable unqualified
        }
    }

    Component {
        id: deviceViewComponent

        DeviceLayoutView {
            objectName: "DeviceLayoutView"
            // qmllint disable unqualified
            margins: internal.pictureMargins
            model: coreModel.productSettingsController.layoutModel
            // qmllint enable unqualified
        }
    }

    // qmllint disable unqualified
    Component {
        id: mediaDockPanelComponent

        MediaDockSettingsPanel {
            objectName: "MediaDockSettingsPanel"
            implicitWidth: 380
            settingsModel: coreModel.mediaDockModel.settingsModel
        }
    }

    Component {
        id: mediaDockViewComponent

        MediaDockLayoutView {
            objectName: "MediaDockLayoutView"
            margins: internal.pictureMargins
            model: coreModel.mediaDockModel.layoutModel

            // The key-binding page opens with the dock's button selected.
            onGoToRemapRequested: keyId => {
                coreModel.keyBindingModel.mode = KeyBindingMode.Remap
                coreModel.keyBindingModel.bindingModel.selectedKey = keyId
                root.openSubscreenRequested(root.activeDeviceModel.deviceId, DeviceSubscreen.KeyBindings)
            }
        }
    }
    // qmllint enable unqualified

    Component {
        id: dpiPanelComponent

        DpiPanel {
            objectName: "DpiPanel"
            implicitWidth: 380
            // qmllint disable unqualified
            model: coreModel.dpiModel
            // qmllint enable unqualified
        }
    }
}
