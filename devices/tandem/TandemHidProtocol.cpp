#include "devices/tandem/TandemHidProtocol.h"

#include "devices/tandem/TandemWorkarounds.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/TaskSequence.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/DeviceInfoFeature.h"
#include "protocol/features/KeyboardFeature.h"
#include "protocol/transport/Transport.h"
#include "protocol/wire/Names.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>

#include <chrono>

NV_STATIC_LOGGING_CATEGORY(lcHidProtocol, "tandem_protocol")

using Status = DeviceProtocol::IProtocol::Status;
namespace Layout = DeviceProtocol::DeviceLayout;

namespace {

constexpr quint32 OpenConnectionId = 0x1234;
constexpr quint32 ReopenConnectionId = 0x1235;
const QString PlaceholderSerialNumber = QStringLiteral("0123456789012345");

// What one run of init learns; shared between its steps.
struct InitResult
{
    TD_Root_SessionState sessionState = TD_Root_SessionState_Inactive;
    TD_Root_ClientType activeClientType = TD_Root_ClientType_Unspecified;
    quint8 sessionTimeout = 0;
    QVersionNumber tandemVersion;
    QHash<TD_FeatureId, qint32> supportedFeatures;
};

QFuture<std::true_type> done()
{
    return FutureUtils::makeCompletionFuture();
}

} // namespace

struct TandemHidProtocol::Impl
{
    TandemHidProtocol *owner = nullptr;
    QVersionNumber minimumSupportedFw;
    InitResult session;
    bool emulated = false;
    // Follows every open, reopen and state notification: what deinit closes.
    TD_Root_SessionState liveSessionState = TD_Root_SessionState_Inactive;

    bool skips() const
    {
        const Status status = owner->status();
        return status == Status::Bootloader || status == Status::FwVersionTooOld;
    }

    void logOpened(const char *what, const Tandem::OpenSessionResult &result) const
    {
        qCInfo(lcHidProtocol).noquote().nospace()
            << owner->debugName() << what << "Id: " << int(result.sessionId)
            << "; State: " << Tandem::toString(result.state) << "; Timeout: " << int(result.timeout) << "s";
    }

    void checkMainFirmware(const Tandem::DeviceInfo &info);
    QFuture<std::true_type> reopenSession(const std::shared_ptr<InitResult> &result);
    void setInactiveSessionStatus(const InitResult &result);
};

void TandemHidProtocol::Impl::checkMainFirmware(const Tandem::DeviceInfo &info)
{
    const QString model = owner->modelName();
    QVersionNumber mainVersion;
    if (info.fwVersions.isEmpty()) {
        // No entry for the main MCU: as undecodable as a broken one.
        qCWarning(lcHidProtocol).noquote() << "Invalid main MCU version:" << "(none)";
    } else if (const auto decoded = TandemWorkarounds::fwVersion(model, info.fwVersions.first())) {
        mainVersion = *decoded;
    } else {
        qCWarning(lcHidProtocol).noquote()
            << "Invalid main MCU version:" << Tandem::bcdVersionToString(info.fwVersions.first());
    }
    owner->setMainMcuFwVersion(mainVersion);

    if (mainVersion.isNull() || QVersionNumber::compare(mainVersion, minimumSupportedFw) < 0) {
        owner->setStatus(Status::FwVersionTooOld);
        return;
    }
    for (qsizetype mcu = 1; mcu < info.fwVersions.size(); ++mcu) {
        if (!TandemWorkarounds::fwVersion(model, info.fwVersions.at(mcu))) {
            qCWarning(lcHidProtocol) << "MCU" << mcu << "has invalid FW version:"
                                     << Tandem::bcdVersionToString(info.fwVersions.at(mcu));
            owner->setStatus(Status::FwVersionTooOld);
            return;
        }
    }
    owner->facade()->setOptions(TandemWorkarounds::facadeOptions(model, mainVersion));
}

void TandemHidProtocol::Impl::setInactiveSessionStatus(const InitResult &result)
{
    // A bootloader or a too-old device keeps its status: neither may become
    // ready through a session that turns active later.
    if (skips())
        return;
    owner->setStatus(result.activeClientType == TD_Root_ClientType_Dunmore ? Status::ReplugRequired : Status::Busy);
}

QFuture<std::true_type> TandemHidProtocol::Impl::reopenSession(const std::shared_ptr<InitResult> &result)
{
    if (result->sessionState == TD_Root_SessionState_Active)
        return done();
    if (result->activeClientType != TD_Root_ClientType_Dunmore || !TandemWorkarounds::isMerlin(owner->modelName())) {
        setInactiveSessionStatus(*result);
        return done();
    }
    qCInfo(lcHidProtocol).noquote() << owner->debugName() << "try to reopen session";
    Tandem::RootFeature *root = owner->facade()->rootFeature();
    QObject *context = owner->untilTeardown();
    auto reopened = FutureUtils::unwrap(FutureUtils::then(root->closeSession(), context, [root](std::true_type) {
                        return root->openSession(ReopenConnectionId, TD_Root_ClientType_Dunmore);
                    }));
    return FutureUtils::then(reopened, context, [this, result](Tandem::OpenSessionResult opened) {
        result->sessionState = opened.state;
        result->sessionTimeout = opened.timeout;
        liveSessionState = opened.state;
        logOpened(" session reopened. ", opened);
        if (opened.state == TD_Root_SessionState_Inactive)
            setInactiveSessionStatus(*result);
        return std::true_type{};
    });
}

TandemHidProtocol::TandemHidProtocol(std::shared_ptr<Tandem::Transport> transport,
                                     const DeviceManifest::Manifest &manifest, const Global::DeviceId &id)
    : ITandemProtocol(std::move(transport), manifest, id, nullptr)
    , m_impl(std::make_unique<Impl>())
{
    impl().owner = this;
    NV_ASSERT(QThread::currentThread() == qApp->thread(), QString());

    const auto fwUpdate = manifest.config<DeviceManifest::FeatureId::FwUpdate>();
    if (fwUpdate && fwUpdate->regularDeviceId)
        setStatus(Status::Bootloader);

    const auto configOpt = manifest.config<DeviceManifest::FeatureId::DeviceInfo>();
    NV_ASSERT(configOpt, QString());
    impl().minimumSupportedFw = configOpt->minimumSupportedFw;

    connect(facade()->rootFeature(), &Tandem::RootFeature::sessionStateChanged, untilTeardown(),
            [this](TD_Root_SessionState state) {
                impl().liveSessionState = state;
                if (status() == Status::Busy && state == TD_Root_SessionState_Active) {
                    setStatus(Status::ReadyToAttachFeatures);
                    qCInfo(lcHidProtocol).noquote() << debugName() << "session become active";
                }
            });

    impl().emulated = this->transport()->isEmulated();
}

TandemHidProtocol::~TandemHidProtocol()
{
    NV_ASSERT(QThread::currentThread() == qApp->thread(), QString());
    // Before the state the start's steps read goes.
    beginTeardown();
}

QFuture<std::true_type> TandemHidProtocol::init()
{
    auto result = std::make_shared<InitResult>();
    auto sequence = std::make_shared<FutureUtils::TaskSequence>(debugName());
    Tandem::TandemFacade *stack = facade();
    Impl *d = &impl();
    QObject *context = untilTeardown();

    sequence->addTask([d, stack, result, context] {
        auto opening = stack->rootFeature()->openSession(OpenConnectionId, TD_Root_ClientType_Dunmore);
        return FutureUtils::then(opening, context, [d, result](Tandem::OpenSessionResult opened) {
            result->sessionState = opened.state;
            result->sessionTimeout = opened.timeout;
            d->liveSessionState = opened.state;
            d->logOpened(" session opened. ", opened);
            return std::true_type{};
        });
    }, QStringLiteral("Open session"));

    sequence->addTask([this, d, stack, context] {
        if (d->skips())
            return done();
        auto checked = FutureUtils::then(stack->deviceInfoFeature()->getDeviceInfo(), context,
                                         [d](Tandem::DeviceInfo info) {
                                             d->checkMainFirmware(info);
                                             return std::true_type{};
                                         });
        return FutureUtils::onFailed(checked, context, [this](const QException &error) {
            qCWarning(lcHidProtocol).noquote() << "Get Main MCU FW version failed:" << QString::fromLatin1(error.what());
            setStatus(Status::FwVersionTooOld);
            return std::true_type{};
        });
    }, QStringLiteral("Get Main MCU FW version"));

    sequence->addTask([d, stack, result, context] {
        if (d->skips())
            return done();
        return FutureUtils::then(stack->rootFeature()->getTandemVersion(), context, [result](quint32 version) {
            result->tandemVersion = Tandem::versionFromBcd(version).value_or(QVersionNumber());
            return std::true_type{};
        });
    }, QStringLiteral("Get Tandem version"));

    sequence->addTask([d, stack, result, context] {
        if (d->skips())
            return done();
        return FutureUtils::then(stack->rootFeature()->getAllSupportedFeatures(), context,
                                 [result](const QList<Tandem::FeatureInfo> &features) {
                                     for (const Tandem::FeatureInfo &info : features)
                                         result->supportedFeatures.insert(info.id, info.version);
                                     return std::true_type{};
                                 });
    }, QStringLiteral("Get Supported features"));

    sequence->addTask([this, d, stack, context] {
        if (d->skips())
            return done();
        return FutureUtils::then(stack->deviceInfoFeature()->getSerialNumber(), context, [this](const QString &serial) {
            if (serial == PlaceholderSerialNumber)
                qCWarning(lcHidProtocol).noquote() << debugName() << "returns invalid Serial number:" << serial;
            else
                setSerialNumber(serial);
            return std::true_type{};
        });
    }, QStringLiteral("Get Serial number"));

    sequence->addTask([this, d, result] {
        if (d->skips() || !result->supportedFeatures.contains(TD_FeatureId_Keyboard))
            return done();
        return readLayouts(lcHidProtocol());
    }, QStringLiteral("Get layouts"));

    sequence->addTask([this, d, stack, result, context] {
        if (d->skips())
            return done();
        auto read = FutureUtils::then(stack->rootFeature()->getActiveSessionInfo(), context,
                                      [this, result](Tandem::ActiveSessionInfo info) {
                                          qCInfo(lcHidProtocol).noquote()
                                              << debugName() << "active client:" << Tandem::toString(info.clientType);
                                          result->activeClientType = info.clientType;
                                          return std::true_type{};
                                      });
        return FutureUtils::onFailed(read, context, [this](const QException &error) -> std::true_type {
            if (!TandemWorkarounds::isFalconMouse(modelName()))
                error.raise();
            qCWarning(lcHidProtocol).noquote()
                << debugName() << "ignore" << QString::fromLatin1(error.what()) << "for GetActiveSessionInfo";
            return std::true_type{};
        });
    }, QStringLiteral("Update active client info"));

    sequence->addTask([d, result] { return d->reopenSession(result); }, QStringLiteral("Reopen session"));

    auto finished = FutureUtils::then(FutureUtils::TaskSequence::process(context, sequence), context,
                                      [this, d, result](std::true_type) {
        qCInfo(lcHidProtocol).noquote() << debugName() << "protocol initialized." << infoString();
        if (status() == Status::FwVersionTooOld) {
            qCWarning(lcHidProtocol).noquote().nospace()
                << debugName() << " has FW v" << mainMcuFwVersion().toString()
                << " which is lower than the minimum supported v" << d->minimumSupportedFw.toString();
        }
        d->session = *result;
        if (result->sessionTimeout > 0) {
            const auto interval = std::chrono::milliseconds(qint64(result->sessionTimeout * 1000 / 2.5));
            facade()->rootFeature()->startPinger(interval);
        }
        if (status() == Status::Uninitialized)
            setStatus(Status::ReadyToAttachFeatures);
        return std::true_type{};
    });
    return FutureUtils::onFailed(finished, context, [this](const QException &error) -> std::true_type {
        setStatus(Status::ReplugRequired);
        error.raise();
        return std::true_type{};
    });
}

QFuture<std::true_type> TandemHidProtocol::deinit()
{
    Tandem::RootFeature *root = facade()->rootFeature();
    root->stopPinger();
    if (impl().liveSessionState != TD_Root_SessionState_Active)
        return done();
    const QFuture<std::true_type> closed = root->closeSession();
    // A device that left writes unanswered until their bound gets its close
    // all the same, but the clean-up waits no longer for it: behind what is
    // still on the wire, its answer would come a request's time-out or two
    // after the bound, if at all.
    if (writesCutOff())
        return done();
    return closed;
}

bool TandemHidProtocol::isEmulated() const
{
    return impl().emulated;
}

bool TandemHidProtocol::isDummy() const
{
    return false;
}

void TandemHidProtocol::initSerialNumber(const QString &serialNumber)
{
    NV_ASSERT(this->serialNumber().isNull(), QString());
    qCInfo(lcHidProtocol).noquote().nospace() << debugName() << " init serial number: \"" << serialNumber << "\"";
    setSerialNumber(serialNumber);
}
