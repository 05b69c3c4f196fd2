import QtQuick
import Nv.Components 1.0
import Nv.QmlEnums 1.0
import Nv.Style 1.0

// A device's battery as a tinted icon: the charge level in seven steps while
// not charging, else charging, fully charged or a charging error.
Item {
    id: root

    enum BatteryState {
        NotCharging0,
        NotCharging10,
        NotCharging20,
        NotCharging40,
        NotCharging60,
        NotCharging80,
        NotCharging100,
        Charging,
        FullyCharged,
        ChargingError
    }

    required property int batteryLevel
    required property int batteryChargingState

    implicitWidth: 20
    implicitHeight: 20

    SvgIconImage {
        id: image

        anchors.fill: parent
        source: internal.iconSource
        sourceSize: Qt.size(20, 20)
        color: internal.iconColor

        Behavior on color {
            enabled: root.visible

            ColorAnimation { duration: 250 }
        }
    }

    QtObject {
        id: internal

        readonly property int notChargingBatteryState: {
            if (root.batteryLevel < 10)
                return DeviceBatteryIcon.BatteryState.NotCharging0
            if (root.batteryLevel < 20)
                return DeviceBatteryIcon.BatteryState.NotCharging10
            if (root.batteryLevel < 40)
                return DeviceBatteryIcon.BatteryState.NotCharging20
            if (root.batteryLevel < 60)
                return DeviceBatteryIcon.BatteryState.NotCharging40
            if (root.batteryLevel < 80)
                return DeviceBatteryIcon.BatteryState.NotCharging60
            if (root.batteryLevel < 100)
                return DeviceBatteryIcon.BatteryState.NotCharging80
            return DeviceBatteryIcon.BatteryState.NotCharging100
        }

        // An unknown charging state yields no value: the state shown before stays.
        readonly property int batteryState: {
            switch (root.batteryChargingState) {
            case DeviceBatteryChargingState.Charging:
                return DeviceBatteryIcon.BatteryState.Charging
            case DeviceBatteryChargingState.FullyCharged:
                return DeviceBatteryIcon.BatteryState.FullyCharged
            case DeviceBatteryChargingState.ChargingError:
                return DeviceBatteryIcon.BatteryState.ChargingError
            case DeviceBatteryChargingState.NotCharging:
                return notChargingBatteryState
            }
            console.assert(false, "Unhandled battery charging state: " + root.batteryChargingState)
            return undefined
        }

        readonly property string iconFilename: {
            switch (batteryState) {
            case DeviceBatteryIcon.BatteryState.NotCharging0:
            case DeviceBatteryIcon.BatteryState.ChargingError:
                return "not_charging_0.svg"
            case DeviceBatteryIcon.BatteryState.NotCharging10:
                return "not_charging_10.svg"
            case DeviceBatteryIcon.BatteryState.NotCharging20:
                return "not_charging_20.svg"
            case DeviceBatteryIcon.BatteryState.NotCharging40:
                return "not_charging_40.svg"
            case DeviceBatteryIcon.BatteryState.NotCharging60:
                return "not_charging_60.svg"
            case DeviceBatteryIcon.BatteryState.NotCharging80:
                return "not_charging_80.svg"
            case DeviceBatteryIcon.BatteryState.NotCharging100:
                return "not_charging_100.svg"
            case DeviceBatteryIcon.BatteryState.Charging:
                return "charging.svg"
            case DeviceBatteryIcon.BatteryState.FullyCharged:
                return "fully_charged.svg"
            }
            console.assert(false, "Unhandled battery state: " + batteryState)
            return ""
        }

        readonly property string iconSource: "" + Assets.icon("battery", iconFilename)

        readonly property color iconColor: {
            switch (batteryState) {
            case DeviceBatteryIcon.BatteryState.NotCharging0:
            case DeviceBatteryIcon.BatteryState.NotCharging10:
            case DeviceBatteryIcon.BatteryState.ChargingError:
                return Palettes.error
            case DeviceBatteryIcon.BatteryState.NotCharging20:
            case DeviceBatteryIcon.BatteryState.NotCharging40:
            case DeviceBatteryIcon.BatteryState.NotCharging60:
            case DeviceBatteryIcon.BatteryState.NotCharging80:
                return Palettes.neutral200
            case DeviceBatteryIcon.BatteryState.NotCharging100:
            case DeviceBatteryIcon.BatteryState.FullyCharged:
                return Palettes.success
            case DeviceBatteryIcon.BatteryState.Charging:
                return Palettes.info
            }
            console.assert(false, "Unhandled battery state: " + batteryState)
            return "transparent"
        }
    }
}
