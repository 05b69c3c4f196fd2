#include "devices/adapters/TandemBatteryFeature.h"
#include "devices/adapters/TandemAdapterLog.h"

#include "devices/adapters/TandemStateHelpers.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "protocol/wire/Exceptions.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/BatteryFeature.h"

using DeviceProtocol::Battery::ChargingState;

NV_LOGGING_CATEGORY(lcBatteryAdapter, "tandem_protocol.battery")

namespace {

ChargingState chargingStateOf(TD_Battery_ChargingState state)
{
    return TandemBatteryHelpers::fromTandemChargingState(state).value_or(ChargingState::ChargingError);
}

} // namespace

struct TandemBatteryFeature::Impl
{
    int level = 0;
    ChargingState chargingState = ChargingState::NotCharging;
    // A notification is newer than the initial reply that may still be on
    // its way; that reply must not overwrite it.
    bool notified = false;
};

TandemBatteryFeature::TandemBatteryFeature(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFeatureBase(protocol)
    , m_impl(std::make_unique<Impl>())
{
    connect(protocol->facade()->batteryFeature(), &Tandem::BatteryFeature::statusChanged, this,
            [this](const Tandem::BatteryStatus &status) {
                impl().notified = true;
                if (impl().level != status.BatteryLevel) {
                    impl().level = status.BatteryLevel;
                    emit batteryLevelChanged(impl().level);
                }
                const ChargingState state = chargingStateOf(status.ChargingState);
                if (impl().chargingState != state) {
                    impl().chargingState = state;
                    emit chargingStateChanged(state);
                }
            });
}

TandemBatteryFeature::~TandemBatteryFeature() = default;

QFuture<std::true_type> TandemBatteryFeature::init()
{
    QObject *context = untilTeardown();
    auto stored = FutureUtils::then(facade()->batteryFeature()->getStatus(), context,
                                    [this](const Tandem::BatteryStatus &status) {
                                        if (!impl().notified) {
                                            impl().level = status.BatteryLevel;
                                            impl().chargingState = chargingStateOf(status.ChargingState);
                                        }
                                        return std::true_type {};
                                    });
    return FutureUtils::onFailed(stored, context, [this](const Tandem::BaseException &error) {
        qCWarning(lcBatteryAdapter).noquote() << debugNameOf(protocol()) << error.what();
        return std::true_type {};
    });
}

ChargingState TandemBatteryFeature::chargingState() const
{
    return impl().chargingState;
}

int TandemBatteryFeature::batteryLevel() const
{
    return impl().level;
}
