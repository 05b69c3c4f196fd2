#include "devices/firmware/TandemFwUpdateFeature.h"

#include "devices/firmware/TandemFwUpdateProcess.h"
#include "devices/tandem/TandemDeviceFactory.h"
#include "devices/tandem/TandemFeatureStorageCorruptedException.h"
#include "devices/tandem/TandemWorkarounds.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/DeviceInfoFeature.h"
#include "protocol/features/MediaDockModuleFeature.h"
#include "protocol/features/NumpadModuleFeature.h"
#include "protocol/wire/Exceptions.h"

#include <QFutureInterface>

NV_DECLARE_LOGGING_CATEGORY(lcFwUpd)

using McuType = FwUpdateUtils::McuTypeNs::McuType;
using Status = DeviceProtocol::IProtocol::Status;

const QVersionNumber TandemFwUpdateFeature::PlaceholderVersion(165, 0, 0);

namespace {

bool isZero(const QVersionNumber &version)
{
    return version.normalized().segments().isEmpty();
}

} // namespace

struct TandemFwUpdateFeature::Impl
{
    QString productName;
    DeviceProtocol::DeviceInfo::DeviceType deviceType = DeviceProtocol::DeviceInfo::DeviceType::Keyboard;
    QHash<McuType, QVersionNumber> fwVersions;
    QList<McuType> mcuOrder;
    // Whether a read is under way, the callers waiting for it, and whether a
    // trigger came while it ran.
    bool running = false;
    QList<QFutureInterface<std::true_type>> waiting;
    bool again = false;
};

TandemFwUpdateFeature::TandemFwUpdateFeature(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFeatureBase(protocol)
    , m_impl(std::make_unique<Impl>())
{
    const auto fwUpdate = protocol->manifest().config<DeviceManifest::FeatureId::FwUpdate>();
    const auto info = protocol->manifest().config<DeviceManifest::FeatureId::DeviceInfo>();
    NV_ASSERT_CAT(lcFwUpd(), fwUpdate && info, "manifest");
    impl().productName = fwUpdate->productName;
    impl().mcuOrder = fwUpdate->mcuOrder;
    impl().deviceType = info->deviceType;

    Tandem::TandemFacade *facade = protocol->facade();
    auto refresh = [this] { actualizeFwInfo(); };
    if (auto *deviceInfo = facade->deviceInfoFeature())
        connect(deviceInfo, &Tandem::DeviceInfoFeature::deviceInfoChanged, this, refresh);
    if (impl().mcuOrder.contains(McuType::NumpadModule))
        if (auto *numpad = facade->numpadModuleFeature())
            connect(numpad, &Tandem::NumpadModuleFeature::stateChanged, this, refresh);
    if (impl().mcuOrder.contains(McuType::MediaModule))
        if (auto *dock = facade->mediaDockModuleFeature())
            connect(dock, &Tandem::MediaDockModuleFeature::stateChanged, this, refresh);
}

TandemFwUpdateFeature::~TandemFwUpdateFeature()
{
    for (auto &waiter : impl().waiting)
        waiter.reportFinished();
}

QFuture<std::true_type> TandemFwUpdateFeature::init()
{
    const auto owner = protocol();
    if (owner && owner->status() == Status::Bootloader) {
        setFwVersions({});
        return FutureUtils::makeReadyValueFuture(std::true_type{});
    }
    return FutureUtils::onFailed(actualizeFwInfo(), this, [this](const Tandem::BaseException &e) -> std::true_type {
        qCWarning(lcFwUpd) << e.what();
        throw TandemFeatureStorageCorruptedException(DeviceManifest::FeatureId::FwUpdate);
    });
}

QFuture<std::true_type> TandemFwUpdateFeature::actualizeFwInfo()
{
    // Each caller gets a future of its own: a future takes one continuation.
    QFutureInterface<std::true_type> waiter;
    waiter.reportStarted();
    impl().waiting.append(waiter);
    if (impl().running) {
        impl().again = true;
        return waiter.future();
    }
    impl().running = true;
    runActualize();
    return waiter.future();
}

void TandemFwUpdateFeature::runActualize()
{
    impl().again = false;
    const auto owner = protocol();
    Tandem::TandemFacade *fac = owner ? owner->facade() : nullptr;
    auto finish = [this](const QList<QVersionNumber> &versions) {
        setFwVersions(versions);
        if (impl().again) {
            runActualize();
            return;
        }
        impl().running = false;
        const QList<QFutureInterface<std::true_type>> waiting = std::exchange(impl().waiting, {});
        for (QFutureInterface<std::true_type> waiter : waiting) {
            waiter.reportResult(std::true_type{});
            waiter.reportFinished();
        }
    };
    if (!fac || !fac->deviceInfoFeature()) {
        finish({});
        return;
    }
    const QString modelName = owner->modelName();
    auto versions = std::make_shared<QList<QVersionNumber>>();

    // Zero in a module's place means absent or unknown; the module's state
    // tells which.
    auto checkModule = [this, versions](McuType module, const char *missing, auto getState, auto next) {
        const int index = int(impl().mcuOrder.indexOf(module));
        if (index == -1)
            return next();
        if (index >= versions->size()) {
            qCWarning(lcFwUpd) << missing;
            return next();
        }
        if (!isZero(versions->at(index)))
            return next();
        auto state = getState();
        if (!state) {
            return next();
        }
        auto read = FutureUtils::then(*state, this, [versions, index, next](bool connected) {
            if (connected)
                (*versions)[index] = PlaceholderVersion;
            next();
        });
        FutureUtils::onFailed(read, this, [next](const QException &) { next(); });
    };

    auto done = [finish, versions] {
        qCDebug(lcFwUpd) << "Actualize FW finished:" << *versions;
        finish(*versions);
    };
    auto media = [this, checkModule, done] {
        checkModule(McuType::MediaModule, "Media module version is not provided", [this]() -> std::optional<QFuture<bool>> {
            Tandem::TandemFacade *f = facade();
            if (!f || !f->mediaDockModuleFeature())
                return std::nullopt;
            return FutureUtils::thenSync(f->mediaDockModuleFeature()->getState(), [](const Tandem::MediaDockStateInfo &info) {
                return info.state == TD_MediaDock_State_Connected;
            });
        }, done);
    };
    auto numpad = [this, checkModule, media] {
        checkModule(McuType::NumpadModule, "Numpad module version is not provided", [this]() -> std::optional<QFuture<bool>> {
            Tandem::TandemFacade *f = facade();
            if (!f || !f->numpadModuleFeature())
                return std::nullopt;
            return FutureUtils::thenSync(f->numpadModuleFeature()->getState(), [](const Tandem::NumpadStateInfo &info) {
                return info.state == TD_Numpad_State_Connected;
            });
        }, media);
    };
    auto read = FutureUtils::then(fac->deviceInfoFeature()->getDeviceInfo(), this,
                                  [this, versions, modelName, numpad](const Tandem::DeviceInfo &info) {
                                      if (info.fwVersions.size() != impl().mcuOrder.size())
                                          qCWarning(lcFwUpd) << "MCU count mismatch. Expected:" << impl().mcuOrder.size()
                                                             << " Actual:" << info.fwVersions.size();
                                      for (const quint32 value : info.fwVersions)
                                          versions->append(
                                              TandemWorkarounds::fwVersion(modelName, value).value_or(PlaceholderVersion));
                                      numpad();
                                  });
    FutureUtils::onFailed(read, this, [finish](const QException &) { finish({}); });
}

void TandemFwUpdateFeature::setFwVersions(const QList<QVersionNumber> &versions)
{
    QHash<McuType, QVersionNumber> map;
    for (int i = 0; i < impl().mcuOrder.size(); ++i) {
        const QVersionNumber version = i < versions.size() ? versions.at(i) : QVersionNumber();
        const McuType mcu = impl().mcuOrder.at(i);
        if (isZero(version) && mcu != McuType::Main)
            continue;
        map.insert(mcu, version);
    }
    if (map == impl().fwVersions)
        return;
    impl().fwVersions = map;
    emit fwVersionsChanged();
}

QList<DeviceProtocol::ProductFwVersions> TandemFwUpdateFeature::fwVersions() const
{
    return {DeviceProtocol::ProductFwVersions{impl().productName, impl().deviceType, impl().fwVersions}};
}

DeviceProtocol::IFwUpdate::McuOrder TandemFwUpdateFeature::mcuOrders() const
{
    return {{impl().productName, impl().mcuOrder}};
}

bool TandemFwUpdateFeature::isUsbConnectionRequired(const QString &) const
{
    return false;
}

bool TandemFwUpdateFeature::isReadyToStartDFU() const
{
    const auto owner = protocol();
    return !(impl().deviceType == DeviceProtocol::DeviceInfo::DeviceType::Dongle && owner
             && owner->status() == Status::FwVersionTooOld);
}

DeviceProtocol::IFwUpdateProcess *TandemFwUpdateFeature::createUpdateProcess(const QStringList &productNames)
{
    NV_ASSERT_CAT(lcFwUpd(), productNames == QStringList{impl().productName},
                  QStringLiteral("Invalid productNames ") + productNames.join(u','));
    const auto owner = protocol();
    NV_ASSERT_CAT(lcFwUpd(), owner, "protocol");
    return new TandemFwUpdateProcess(owner);
}

void registerTandemFwUpdate(TandemDeviceFactory &factory)
{
    factory.setAdapterMaker(TandemDeviceFactory::Adapter::FwUpdate, [](const std::shared_ptr<ITandemProtocol> &protocol) {
        return std::make_shared<TandemFwUpdateFeature>(protocol);
    });
}
