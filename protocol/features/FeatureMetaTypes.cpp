#include "protocol/features/FeatureMetaTypes.h"

#include "protocol/features/ArgbDeviceFeature.h"
#include "protocol/features/BatteryFeature.h"
#include "protocol/features/BindingsFeature.h"
#include "protocol/features/ControlsFeature.h"
#include "protocol/features/DeviceFirmwareUpgradeFeature.h"
#include "protocol/features/DeviceInfoFeature.h"
#include "protocol/features/DisplayUnitFeature.h"
#include "protocol/features/HubFeature.h"
#include "protocol/features/KeyValueStorageFeature.h"
#include "protocol/features/KeyboardFeature.h"
#include "protocol/features/LightingsFeature.h"
#include "protocol/features/MacrosFeature.h"
#include "protocol/features/MediaDockModuleFeature.h"
#include "protocol/features/MouseFeature.h"
#include "protocol/features/NumpadModuleFeature.h"
#include "protocol/features/OneCordDeviceFeature.h"
#include "protocol/features/PairingFeature.h"
#include "protocol/features/SensorsFeature.h"
#include "protocol/features/UsbDeviceFeature.h"

#include <mutex>

namespace Tandem {

void registerFeatureMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // ArgbDeviceFeature
        qRegisterMetaType<TD_ArgbDevice_ChannelMode>("TD_ArgbDevice_ChannelMode");
        qRegisterMetaType<Tandem::ArgbDevice::Info>("Tandem::ArgbDevice::Info");
        qRegisterMetaType<Tandem::ArgbDevice::ChannelConfig>("Tandem::ArgbDevice::ChannelConfig");
        qRegisterMetaType<Tandem::ArgbDevice::ChannelEffect>();
        // BatteryFeature
        qRegisterMetaType<Tandem::BatteryStatus>();
        // BindingsFeature
        qRegisterMetaType<TD_SessionId>("TD_SessionId");
        qRegisterMetaType<TD_Bindings_KeyId>("TD_Bindings_KeyId");
        qRegisterMetaType<TD_Bindings_ChangeType>();
        qRegisterMetaType<TD_Bindings_ActionFiredFlag>();
        qRegisterMetaType<Tandem::Action>();
        qRegisterMetaType<Tandem::Binding>();
        qRegisterMetaType<Tandem::BindingsConfig>();
        // ControlsFeature
        qRegisterMetaType<Tandem::ControlsInfo>();
        qRegisterMetaType<Tandem::ControlPID>();
        qRegisterMetaType<Tandem::Numeric>();
        qRegisterMetaType<TD_Controls_ControlMode>();
        // DeviceFirmwareUpgradeFeature
        qRegisterMetaType<TD_DFU_Error>("TD_DFU_Error");
        qRegisterMetaType<TD_DFU_ResumePoint>("TD_DFU_ResumePoint");
        qRegisterMetaType<TD_DFU_McuIndex>("TD_DFU_McuIndex");
        qRegisterMetaType<TD_DFU_ChunkSize>("TD_DFU_ChunkSize");
        qRegisterMetaType<TD_DFU_StartOffset>("TD_DFU_StartOffset");
        qRegisterMetaType<TD_DFU_DataLength>("TD_DFU_DataLength");
        // DeviceInfoFeature
        qRegisterMetaType<Tandem::DeviceInfo>();
        // DisplayUnitFeature
        qRegisterMetaType<Tandem::DisplayUnitInfo>();
        qRegisterMetaType<Tandem::DisplayUnitConfig>();
        qRegisterMetaType<TD_SessionId>("TD_SessionId");
        qRegisterMetaType<TD_DisplayUnit_Index>("TD_DisplayUnit_Index");
        qRegisterMetaType<TD_DisplayUnit_Slot>("TD_DisplayUnit_Slot");
        // HubFeature
        qRegisterMetaType<Tandem::HubInfo>();
        qRegisterMetaType<Tandem::NodeInfo>();
        qRegisterMetaType<TD_Hub_NodeId>("TD_Hub_NodeId");
        qRegisterMetaType<TD_Hub_HubState>();
        qRegisterMetaType<TD_Hub_NodeState>();
        // KeyValueStorageFeature
        qRegisterMetaType<TD_SessionId>("TD_SessionId");
        qRegisterMetaType<TD_KeyValueStorage_Handle>("TD_KeyValueStorage_Handle");
        qRegisterMetaType<TD_KeyValueStorage_ValueSize>("TD_KeyValueStorage_ValueSize");
        qRegisterMetaType<Tandem::KeyValueEntry>("Tandem::KeyValueEntry");
        // KeyboardFeature
        qRegisterMetaType<Tandem::KeyboardConfig>();
        qRegisterMetaType<Tandem::KeyboardLayout>();
        qRegisterMetaType<Tandem::KeyboardState>();
        qRegisterMetaType<TD_SessionId>("TD_SessionId");
        // LightingsFeature
        qRegisterMetaType<TD_Lightings_Mode>();
        qRegisterMetaType<Tandem::LightingLayerConfig>();
        // MacrosFeature
        qRegisterMetaType<TD_SessionId>("TD_SessionId");
        qRegisterMetaType<TD_Macros_MacroId>("TD_Macros_MacroId");
        qRegisterMetaType<Tandem::MacroEvent::Event>("Tandem::MacroEvent::Event");
        qRegisterMetaType<Tandem::MacroConfig>();
        // MediaDockModuleFeature
        qRegisterMetaType<Tandem::MediaDockStateInfo>();
        qRegisterMetaType<Tandem::MediaDockConfig>();
        qRegisterMetaType<Tandem::MediaDockPlaybackInfo>();
        qRegisterMetaType<TD_SessionId>("TD_SessionId");
        qRegisterMetaType<TD_MediaDock_DateTime>("TD_MediaDock_DateTime");
        qRegisterMetaType<TD_MediaDock_ImageType>("TD_MediaDock_ImageType");
        // MouseFeature
        qRegisterMetaType<Tandem::MouseConfig>();
        qRegisterMetaType<Tandem::MouseDPIConfig>("Tandem::MouseDPIConfig");
        qRegisterMetaType<TD_SessionId>("TD_SessionId");
        // NumpadModuleFeature
        qRegisterMetaType<Tandem::NumpadStateInfo>();
        qRegisterMetaType<TD_SessionId>("TD_SessionId");
        qRegisterMetaType<TD_Numpad_KeyId>("TD_Numpad_KeyId");
        // OneCordDeviceFeature
        qRegisterMetaType<Tandem::UniInfo>();
        // PairingFeature
        qRegisterMetaType<Tandem::PairingState>();
        qRegisterMetaType<TD_Pairing_StateChangeReason>();
        // SensorsFeature
        qRegisterMetaType<Tandem::SensorsInfo>();
        qRegisterMetaType<Tandem::SensorConfig>();
        // UsbDeviceFeature
        qRegisterMetaType<TD_SessionId>("TD_SessionId");
        qRegisterMetaType<TD_UsbDevice_PollingRate>("TD_UsbDevice_PollingRate");
    });
}

} // namespace Tandem
