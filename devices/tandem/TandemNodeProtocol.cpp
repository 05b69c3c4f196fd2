#include "devices/tandem/TandemNodeProtocol.h"

#include "devices/tandem/TandemWorkarounds.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/TaskSequence.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/DeviceInfoFeature.h"
#include "protocol/transport/Transport.h"
#include "protocol/wire/Names.h"

#include <QStringList>

#include <chrono>

NV_LOGGING_CATEGORY(lcNodeProtocol, "tandem_protocol.node")

using Status = DeviceProtocol::IProtocol::Status;

namespace {

constexpr quint32 ConnectionId = 0x1234;
const QString PlaceholderSerialNumber = QStringLiteral("0123456789012345");

} // namespace

struct TandemNodeProtocol::Impl
{
    TD_Root_SessionState sessionState = TD_Root_SessionState_Inactive;
    quint8 sessionTimeout = 0;
    QVersionNumber minimumSupportedFw;
    bool emulated = false;
};

TandemNodeProtocol::TandemNodeProtocol(std::unique_ptr<Tandem::TandemFacade> facade,
                                       const DeviceManifest::Manifest &manifest, const QUuid &id,
                                       const DeviceProtocol::IProtocolPtr &parentProtocol)
    : ITandemProtocol(std::move(facade), manifest, id, parentProtocol)
    , m_impl(std::make_unique<Impl>())
{
    const auto configOpt = manifest.config<DeviceManifest::FeatureId::DeviceInfo>();
    NV_ASSERT(configOpt, QString());
    impl().minimumSupportedFw = configOpt->minimumSupportedFw;
    impl().emulated = transport()->isEmulated();
    // deinit closes what is open at the time, not what init saw.
    connect(this->facade()->rootFeature(), &Tandem::RootFeature::sessionStateChanged, untilTeardown(),
            [this](TD_Root_SessionState state) { impl().sessionState = state; });
}

TandemNodeProtocol::~TandemNodeProtocol()
{
    // Before the state the start's steps and the session's follower write goes.
    beginTeardown();
}

QFuture<std::true_type> TandemNodeProtocol::init()
{
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(debugName());
    Tandem::RootFeature *root = facade()->rootFeature();
    Tandem::DeviceInfoFeature *deviceInfo = facade()->deviceInfoFeature();
    Impl *d = &impl();
    QObject *context = untilTeardown();

    sequence->addTask([this, d, root, context] {
        if (root->sessionId() != 0) {
            // Opened on this facade by whoever made the node.
            qCInfo(lcNodeProtocol).noquote() << debugName() << "session already opened";
            d->sessionState = root->sessionState();
            d->sessionTimeout = root->sessionTimeout();
            return FutureUtils::makeCompletionFuture();
        }
        return FutureUtils::then(root->openSession(ConnectionId, TD_Root_ClientType_Dunmore), context,
                                 [this, d](Tandem::OpenSessionResult opened) {
                                     d->sessionState = opened.state;
                                     d->sessionTimeout = opened.timeout;
                                     qCInfo(lcNodeProtocol).noquote().nospace()
                                         << debugName() << " session opened. " << "Id: " << int(opened.sessionId)
                                         << "; State: " << Tandem::toString(opened.state)
                                         << "; Timeout: " << int(opened.timeout) << "s";
                                     return std::true_type{};
                                 });
    }, QStringLiteral("Open session"));

    sequence->addTask([this, d, deviceInfo, context] {
        return FutureUtils::then(deviceInfo->getDeviceInfo(), context, [this, d](const Tandem::DeviceInfo &info) {
            QStringList versions;
            for (quint32 version : info.fwVersions)
                versions.append(Tandem::bcdVersionToString(version));
            qCInfo(lcNodeProtocol).noquote().nospace() << debugName() << " modelId: " << info.modelId
                                                       << "; FW versions[" << versions.join(QLatin1Char(';')) << "]";
            // No main MCU entry reads as an invalid version: no check, start-up goes on.
            const auto mainVersion = info.fwVersions.isEmpty()
                ? std::nullopt
                : TandemWorkarounds::fwVersion(modelName(), info.fwVersions.first());
            if (!mainVersion) {
                qCWarning(lcNodeProtocol).noquote()
                    << "Invalid main MCU version:"
                    << (info.fwVersions.isEmpty() ? QStringLiteral("(none)")
                                                  : Tandem::bcdVersionToString(info.fwVersions.first()));
                return std::true_type{};
            }
            if (mainMcuFwVersion().isNull())
                setMainMcuFwVersion(*mainVersion);
            if (QVersionNumber::compare(*mainVersion, d->minimumSupportedFw) < 0)
                setStatus(Status::FwVersionTooOld);
            return std::true_type{};
        });
    }, QStringLiteral("Get device info"));

    sequence->addTask([this, root, context] {
        return FutureUtils::then(root->getTandemVersion(), context, [this](quint32 version) {
            qCInfo(lcNodeProtocol).noquote() << debugName() << "tandem:" << Tandem::bcdVersionToString(version);
            return std::true_type{};
        });
    }, QStringLiteral("Get Tandem version"));

    sequence->addTask([this, deviceInfo, context] {
        return FutureUtils::then(deviceInfo->getSerialNumber(), context, [this](const QString &serial) {
            if (serial == PlaceholderSerialNumber) {
                qCWarning(lcNodeProtocol).noquote() << debugName() << "returns invalid Serial number:" << serial;
            } else {
                setSerialNumber(serial);
                qCInfo(lcNodeProtocol).noquote() << debugName() << "serialNumber:" << serial;
            }
            return std::true_type{};
        });
    }, QStringLiteral("Get serial number"));

    // A keyboard's keys and LEDs are found by its layout, behind a hub too.
    if (manifest().hasConfig(DeviceManifest::FeatureId::Keyboard))
        sequence->addTask([this] { return readLayouts(lcNodeProtocol()); }, QStringLiteral("Get layouts"));

    return FutureUtils::then(FutureUtils::TaskSequence::process(context, sequence), context, [this, d, root](std::true_type) {
        if (status() == Status::FwVersionTooOld) {
            qCWarning(lcNodeProtocol).noquote().nospace()
                << debugName() << " has FW v" << mainMcuFwVersion().toString()
                << " which is lower than the minimum supported v" << d->minimumSupportedFw.toString();
        }
        if (d->sessionTimeout != 0)
            root->startPinger(std::chrono::milliseconds(qint64(d->sessionTimeout * 1000 / 2.5)));
        if (status() == Status::Uninitialized)
            setStatus(Status::ReadyToAttachFeatures);
        return std::true_type{};
    });
}

QFuture<std::true_type> TandemNodeProtocol::deinit()
{
    Tandem::RootFeature *root = facade()->rootFeature();
    root->stopPinger();
    if (impl().sessionState == TD_Root_SessionState_Active)
        return root->closeSession();
    return FutureUtils::makeCompletionFuture();
}

bool TandemNodeProtocol::isEmulated() const
{
    return impl().emulated;
}

bool TandemNodeProtocol::isDummy() const
{
    return false;
}
