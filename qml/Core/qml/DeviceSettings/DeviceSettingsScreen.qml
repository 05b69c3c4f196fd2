import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nv.Style 1.0
import Nv.Components 1.0
import Nv.Core 1.0
import Nv.DeviceLayout 1.0
import Nv.KeyBinding 1.0
import Nv.QmlEnums 1.0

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
                // qmllint disable type
                return root.activeDeviceModel.deviceType === DeviceType.Mouse ? miceKeyLayoutComponent
                                                                               : keyLayoutComponent
                // qmllint enable type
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

    // The active-profile selector's corner; the selector comes with the
    // profiles screens.
    Item {
        id: profileSelector

        objectName: "profileSelector"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 10
        anchors.rightMargin: 16
        visible: root.profilesSelectorVisible
        enabled: root.controlsEnabled
    }

    // Each panel's place until its screen lands: the left ones as wide as
    // their column, the others empty.
    Component {
        id: illuminationComponent

        LeftPanelPlaceholder {
            objectName: "IlluminationPanel"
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

    Component {
        id: mimicComponent

        Item {
            objectName: "MimicLightingView"
        }
    }

    Component {
        id: keyLayoutComponent

        Item {
            objectName: "KeyLayoutScreen"
        }
    }

    Component {
        id: miceKeyLayoutComponent

        Item {
            objectName: "MouseKeyLayoutScreen"
        }
    }

    Component {
        id: macrosSettingsComponent

        Item {
            objectName: "MacroSettings"
        }
    }

    Component {
        id: productSettingsComponent

        LeftPanelPlaceholder {
            objectName: "ProductSettingsPanel"
        }
    }

    Component {
        id: deviceViewComponent

        DeviceLayoutView {
            objectName: "DeviceLayoutView"
            // qmllint disable unqualified
            model: coreModel.productSettingsController.layoutModel
            // qmllint enable unqualified
        }
    }

    Component {
        id: mediaDockPanelComponent

        LeftPanelPlaceholder {
            objectName: "MediaDockSettingsPanel"
        }
    }

    Component {
        id: mediaDockViewComponent

        Item {
            objectName: "MediaDockLayoutView"
        }
    }

    Component {
        id: dpiPanelComponent

        LeftPanelPlaceholder {
            objectName: "DpiPanel"
        }
    }

    component LeftPanelPlaceholder: Rectangle {
        implicitWidth: 380
        color: Palettes.neutral700
    }
}
