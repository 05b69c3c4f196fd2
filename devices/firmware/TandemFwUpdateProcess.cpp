#include "devices/firmware/TandemFwUpdateProcess.h"

#include "TandemDfuStateMachine.h"
#include "devices/tandem/ITandemProtocol.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/DeviceFirmwareUpgradeFeature.h"
#include "protocol/wire/FrameCore.h"

#include <QMetaEnum>
#include <QScxmlDataModel>
#include <QSet>
#include <QTimer>

#include <optional>

NV_LOGGING_CATEGORY(lcFwUpd, "tandem_protocol.fw_upd")
Q_LOGGING_CATEGORY(lcFwUpdChunks, "tandem_protocol.fw_upd.chunks", QtInfoMsg)

using DeviceProtocol::FwUpdateError;
using DeviceProtocol::UnexpectedDeviceUnplugError;
using Status = DeviceProtocol::IProtocol::Status;
using State = DeviceProtocol::IFwUpdateProcess::State;
using DeviceMode = TandemFwUpdateProcess::DeviceMode;

namespace {

struct Range
{
    int low;
    int high;
};

Range rangeOf(State state)
{
    switch (state) {
    case State::Idle: return {0, 0};
    case State::PrepareToUpdate: return {1, 10};
    case State::Updating: return {11, 90};
    case State::DeviceRestart: return {91, 100};
    }
    return {0, 0};
}

struct TransferData
{
    TD_DFU_McuIndex mcu;
    quint16 checksum;
    quint32 length;
};

bool allAt(const Tandem::DfuResumePoints &points, TD_DFU_ResumePoint point)
{
    if (points.isEmpty())
        return false;
    for (const TD_DFU_ResumePoint p : points)
        if (p != point)
            return false;
    return true;
}

quint16 crcOf(const QByteArray &data)
{
    quint16 crc = 0xFFFF;
    // The wire helper takes at most 64 KiB at a time; the CRC chains.
    for (qsizetype at = 0; at < data.size(); at += 0xFFFF) {
        const auto n = static_cast<uint16_t>(qMin<qsizetype>(0xFFFF, data.size() - at));
        crc = TD_crc16(crc, reinterpret_cast<const uint8_t *>(data.constData() + at), n);
    }
    return crc;
}

// Hands a request's failure to `report`; the future then completes.
template <typename T, typename Report>
void onCommandFailed(const QFuture<T> &future, QObject *context, Report report)
{
    FutureUtils::onFailed(future, context, [report](const QException &e) {
        report(e);
        if constexpr (!std::is_void_v<T>)
            return T{};
    });
}

} // namespace

struct TandemFwUpdateProcess::Impl
{
    Global::DeviceId deviceId;
    Status protocolStatus = Status::Uninitialized;
    QString modelName;
    QString serialNumber;
    DeviceMode deviceMode = DeviceMode::Regular;
    QHash<DeviceMode, DeviceManifest::UsbId> relatedUsbIds;
    QList<FwUpdateUtils::McuTypeNs::McuType> mcuOrder;
    QHash<TD_DFU_McuIndex, QByteArray> firmwares;
    quint32 readyFwSize = 0;
    quint32 totalFWSize = 0;
    State state = State::Idle;
    int progress = 0;
    Tandem::DfuResumePoints resumePoints;
    std::optional<TD_DFU_McuIndex> activeTransferMcu;
    std::unique_ptr<TandemDfuStateMachine> sm;
    QTimer timer;
    // Ends an active state in which the bootloader stays silent.
    QTimer watchdog;
    std::weak_ptr<ITandemProtocol> protocol;
    // The protocol DFU commands go to, by identifier; unplugging it in an
    // active state ends the run.
    Global::DeviceId commandTarget;
    // Bootloader-mode protocols announced while waiting for one.
    QSet<Global::DeviceId> bootloaderCandidates;
    // Set when the run ended with a failure no chart event expresses; no
    // further command is sent.
    bool stopped = false;
    // The first event when `start` comes before the chart has entered its
    // initial state (the chart drops events until then).
    QString firstEvent;
};

TandemFwUpdateProcess::TandemFwUpdateProcess(const std::shared_ptr<ITandemProtocol> &protocol)
    : TandemFwUpdateProcess(protocol, {std::chrono::milliseconds(WaitingTimeoutMs), std::chrono::milliseconds(WaitingTimeoutMs)})
{
}

TandemFwUpdateProcess::TandemFwUpdateProcess(const std::shared_ptr<ITandemProtocol> &protocol, Timeouts timeouts)
    : m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(protocol, "protocol");
    NV_ASSERT(std::dynamic_pointer_cast<DeviceProtocol::IFwUpdate>(protocol->feature(DeviceManifest::FeatureId::FwUpdate)),
              "feature");
    impl().protocol = protocol;
    impl().deviceId = protocol->id();
    impl().commandTarget = protocol->id();
    impl().protocolStatus = protocol->status();
    impl().modelName = protocol->modelName();
    impl().serialNumber = protocol->serialNumber();

    const DeviceManifest::Manifest &manifest = protocol->manifest();
    const auto fwUpdate = manifest.config<DeviceManifest::FeatureId::FwUpdate>();
    NV_ASSERT(fwUpdate, "fwUpdate");
    if (fwUpdate->bootloaderDeviceId) {
        impl().deviceMode = DeviceMode::Regular;
        impl().relatedUsbIds = {{DeviceMode::Regular, manifest.id()}, {DeviceMode::Bootloader, *fwUpdate->bootloaderDeviceId}};
    } else if (fwUpdate->regularDeviceId) {
        impl().deviceMode = DeviceMode::Bootloader;
        impl().relatedUsbIds = {{DeviceMode::Regular, *fwUpdate->regularDeviceId}, {DeviceMode::Bootloader, manifest.id()}};
    } else {
        impl().deviceMode = DeviceMode::Regular;
        impl().relatedUsbIds = {{DeviceMode::Regular, manifest.id()}};
    }
    impl().mcuOrder = fwUpdate->mcuOrder;

    // ---- the chart and its actions ----
    NV_ASSERT(!impl().sm, "!impl().sm");
    impl().sm = std::make_unique<TandemDfuStateMachine>();
    TandemDfuStateMachine *sm = impl().sm.get();
    // The compiled chart makes its data model and leaves it to no one.
    sm->dataModel()->setParent(sm);
    impl().timer.setSingleShot(true);
    impl().timer.setInterval(timeouts.waiting);
    connect(&impl().timer, &QTimer::timeout, this, [this] {
        impl().sm->submitEvent(QStringLiteral("timeout"));
        emit failed(FwUpdateError(QStringLiteral("Timeout")));
    });
    impl().watchdog.setSingleShot(true);
    impl().watchdog.setInterval(timeouts.silence);
    connect(&impl().watchdog, &QTimer::timeout, this, [this] {
        qCWarning(lcFwUpd) << impl().modelName << "Bootloader silent in" << impl().sm->activeStateNames();
        impl().sm->submitEvent(QStringLiteral("timeout"));
        emit failed(FwUpdateError(QStringLiteral("Timeout")));
    });

    // A request's failure: the chart's error path and the error text.
    auto commandFailed = [this](const QException &e) {
        if (impl().stopped)
            return;
        impl().sm->submitEvent(QStringLiteral("errorOccurred"));
        emit failed(FwUpdateError(QString::fromLatin1(e.what())));
    };
    // The DFU feature of the protocol commands go to; null, after reporting
    // the unplug, once that protocol is gone.
    auto dfu = [this]() -> Tandem::DeviceFirmwareUpgradeFeature * {
        const auto protocol = impl().protocol.lock();
        Tandem::DeviceFirmwareUpgradeFeature *feature = protocol ? protocol->facade()->dfuFeature() : nullptr;
        if (!feature) {
            impl().stopped = true;
            impl().watchdog.stop();
            emit failed(UnexpectedDeviceUnplugError());
        }
        return feature;
    };
    auto mcus = [this] {
        QList<TD_DFU_McuIndex> result = impl().firmwares.keys();
        std::sort(result.begin(), result.end());
        return result;
    };
    auto decide = [this] {
        bool anyTransfer = false;
        for (const TD_DFU_ResumePoint p : std::as_const(impl().resumePoints))
            anyTransfer = anyTransfer || p == TD_DFU_ResumePoint_Transfer;
        if (!anyTransfer) {
            impl().sm->submitEvent(QStringLiteral("readyRequested"));
            return;
        }
        // The bootloader may ask for an MCU the manifest does not list or
        // that has no image: nothing can be sent, so the run ends.
        bool servable = false;
        for (int i = 0; i < impl().mcuOrder.size() && !servable; ++i) {
            const auto found = impl().resumePoints.constFind(TD_DFU_McuIndex(i));
            servable = found != impl().resumePoints.cend() && *found == TD_DFU_ResumePoint_Transfer
                && !impl().firmwares.value(TD_DFU_McuIndex(i)).isEmpty();
        }
        if (!servable) {
            qCWarning(lcFwUpd) << impl().modelName << "Bootloader asks for an MCU without image:" << impl().resumePoints;
            impl().stopped = true;
            impl().watchdog.stop();
            emit failed(FwUpdateError(QStringLiteral("UnexpectedMcu")));
            return;
        }
        impl().sm->submitEvent(QStringLiteral("transferRequested"));
    };
    auto active = [this](bool on) {
        if (on && !impl().stopped)
            impl().watchdog.start();
        else
            impl().watchdog.stop();
    };

    sm->connectToState(QStringLiteral("waitingForBootloaderState"), this, QScxmlStateMachine::onEntry([this, dfu, mcus] {
        qCDebug(lcFwUpd) << "State - Waiting for bootloader device";
        impl().timer.start();
        setStateProgress(State::PrepareToUpdate, 0);
        const QList<TD_DFU_McuIndex> list = mcus();
        NV_ASSERT(!list.empty(), "!mcus.empty()");
        if (auto *feature = dfu())
            feature->sync(UpgradeId, list); // the device restarts; no answer is awaited
    }));
    sm->connectToState(QStringLiteral("waitingForBootloaderState"), this,
                       QScxmlStateMachine::onExit([this] { impl().timer.stop(); }));
    sm->connectToState(QStringLiteral("syncState"), this,
                       QScxmlStateMachine::onEntry([this, dfu, mcus, decide, commandFailed, active] {
                           qCDebug(lcFwUpd) << "State - Sync";
                           setStateProgress(State::Updating, 0);
                           if (impl().stopped)
                               return;
                           active(true);
                           if (!impl().resumePoints.isEmpty()) {
                               decide();
                               return;
                           }
                           const QList<TD_DFU_McuIndex> list = mcus();
                           NV_ASSERT(!list.empty(), "!mcus.empty()");
                           auto *feature = dfu();
                           if (!feature)
                               return;
                           auto replied = FutureUtils::then(feature->sync(UpgradeId, list), this,
                                                            [this, decide](const Tandem::DfuResumePoints &points) {
                                                                if (!impl().sm->isActive(QStringLiteral("syncState")))
                                                                    return;
                                                                impl().resumePoints = points;
                                                                decide();
                                                            });
                           onCommandFailed(replied, this, commandFailed);
                       }));
    sm->connectToState(QStringLiteral("transferState"), this,
                       QScxmlStateMachine::onEntry([this, dfu, commandFailed, active] {
                           if (impl().stopped)
                               return;
                           std::optional<TransferData> data;
                           for (int i = 0; i < impl().mcuOrder.size() && !data; ++i) {
                               const TD_DFU_McuIndex mcu(i);
                               if (impl().resumePoints.value(mcu, TD_DFU_ResumePoint_Commit) != TD_DFU_ResumePoint_Transfer)
                                   continue;
                               const QByteArray image = impl().firmwares.value(mcu);
                               if (image.isEmpty())
                                   continue;
                               data = TransferData{mcu, crcOf(image), quint32(image.size())};
                           }
                           if (!data) {
                               // The resume points moved since the sync decided.
                               qCWarning(lcFwUpd) << impl().modelName << "Nothing to transfer:" << impl().resumePoints;
                               impl().stopped = true;
                               impl().watchdog.stop();
                               emit failed(FwUpdateError(QStringLiteral("UnexpectedMcu")));
                               return;
                           }
                           impl().activeTransferMcu = data->mcu;
                           qCDebug(lcFwUpd).nospace() << "State - Transfer MCU" << int(data->mcu);
                           active(true);
                           if (auto *feature = dfu())
                               onCommandFailed(feature->transfer(data->mcu, data->checksum, data->length), this, commandFailed);
                       }));
    sm->connectToState(QStringLiteral("validateState"), this,
                       QScxmlStateMachine::onEntry([this, dfu, commandFailed, active] {
                           NV_ASSERT(impl().activeTransferMcu.has_value(), "impl().activeTransferMcu.has_value()");
                           qCDebug(lcFwUpd).nospace() << "State Validate MCU" << int(*impl().activeTransferMcu);
                           if (impl().stopped)
                               return;
                           active(true);
                           if (auto *feature = dfu())
                               onCommandFailed(feature->validate(*impl().activeTransferMcu), this, commandFailed);
                       }));
    sm->connectToState(QStringLiteral("readyState"), this, QScxmlStateMachine::onEntry([this, dfu, commandFailed, active] {
        qCDebug(lcFwUpd) << "State - Ready";
        if (impl().stopped)
            return;
        active(true);
        if (auto *feature = dfu())
            onCommandFailed(feature->ready(), this, commandFailed);
    }));
    sm->connectToState(QStringLiteral("commitState"), this, QScxmlStateMachine::onEntry([this, dfu, commandFailed, active] {
        qCDebug(lcFwUpd) << "State - Commit";
        if (impl().stopped)
            return;
        active(true);
        if (auto *feature = dfu())
            onCommandFailed(feature->commit(), this, commandFailed);
    }));
    sm->connectToState(QStringLiteral("errorState"), this, QScxmlStateMachine::onEntry([this, active] {
        qCDebug(lcFwUpd) << "State = Error";
        active(false);
        // Without a device there is nobody to tell.
        const auto protocol = impl().protocol.lock();
        if (auto *feature = protocol ? protocol->facade()->dfuFeature() : nullptr)
            feature->abort();
    }));
    sm->connectToState(QStringLiteral("waitingForUpdatedDeviceState"), this, QScxmlStateMachine::onEntry([this, active] {
        qCDebug(lcFwUpd) << "State - Waiting for updated device";
        active(false);
        impl().timer.start();
        setStateProgress(State::DeviceRestart, 0);
    }));
    sm->connectToState(QStringLiteral("waitingForUpdatedDeviceState"), this,
                       QScxmlStateMachine::onExit([this] { impl().timer.stop(); }));
    sm->connectToState(QStringLiteral("idleState"), this, QScxmlStateMachine::onEntry([this, active] {
        qCDebug(lcFwUpd) << "State - Idle";
        active(false);
        setStateProgress(State::Idle, 0);
        if (!impl().firstEvent.isEmpty())
            impl().sm->submitEvent(std::exchange(impl().firstEvent, QString()));
    }));
    sm->start();

    connectDfuSignals(protocol);
}

TandemFwUpdateProcess::~TandemFwUpdateProcess() = default;

void TandemFwUpdateProcess::connectDfuSignals(const std::shared_ptr<ITandemProtocol> &protocol)
{
    NV_ASSERT(impl().sm, "impl().sm");
    Tandem::DeviceFirmwareUpgradeFeature *dfu = protocol->facade()->dfuFeature();
    NV_ASSERT(dfu, "dfu");
    using F = Tandem::DeviceFirmwareUpgradeFeature;
    // Only the protocol commands go to speaks for the run.
    const Global::DeviceId from = protocol->id();
    auto current = [this, from] { return impl().commandTarget == from && !impl().stopped; };
    auto heard = [this] {
        if (impl().watchdog.isActive())
            impl().watchdog.start();
    };
    auto submit = [this, current, heard](const char *event) {
        return [this, current, heard, event] {
            if (!current())
                return;
            heard();
            impl().sm->submitEvent(QString::fromLatin1(event));
        };
    };
    connect(dfu, &F::dataRequest, this,
            [this, current, heard](TD_DFU_McuIndex mcu, TD_DFU_ChunkSize chunkSize, TD_DFU_StartOffset startOffset,
                                   TD_DFU_DataLength dataLength) {
                if (!current())
                    return;
                heard();
                qCDebug(lcFwUpd) << "Data requested: MCU" << mcu << "ChunkSize" << chunkSize << "StartOffset"
                                 << startOffset << "DataLength" << dataLength;
                const QByteArray image = impl().firmwares.value(mcu);
                // A request past the image's end, for an MCU without image, or
                // without a chunk size can never be served.
                if (!impl().sm->isActive(QStringLiteral("transferState")) || image.isEmpty() || chunkSize == 0
                    || quint64(startOffset) + dataLength > quint64(image.size())) {
                    qCWarning(lcFwUpd) << impl().modelName << "Invalid data request: MCU" << mcu << "StartOffset"
                                       << startOffset << "DataLength" << dataLength << "image size" << image.size();
                    impl().sm->submitEvent(QStringLiteral("errorOccurred"));
                    emit failed(FwUpdateError(QStringLiteral("InvalidDataRequest")));
                    return;
                }
                writeChunk(mcu, image, startOffset, dataLength, 0, chunkSize);
            });
    connect(dfu, &F::resumePointChanged, this, [this, current, heard](TD_DFU_McuIndex mcu, TD_DFU_ResumePoint point) {
        if (!current())
            return;
        heard();
        qCDebug(lcFwUpd) << "Resume point changed:" << int(mcu) << point;
        impl().resumePoints.insert(mcu, point);
        if (allAt(impl().resumePoints, TD_DFU_ResumePoint_Commit))
            impl().sm->submitEvent(QStringLiteral("readyComplete"));
        if (impl().sm->isActive(QStringLiteral("commitState")) && allAt(impl().resumePoints, TD_DFU_ResumePoint_Transfer))
            impl().sm->submitEvent(QStringLiteral("commitComplete"));
        if (point == TD_DFU_ResumePoint_Ready)
            impl().readyFwSize += quint32(impl().firmwares.value(mcu).size());
    });
    connect(dfu, &F::errorOccurred, this, [this, current](TD_DFU_Error error) {
        if (!current())
            return;
        impl().sm->submitEvent(QStringLiteral("errorOccurred"));
        emit failed(FwUpdateError(Tandem::toString(error)));
    });
    connect(dfu, &F::transferComplete, this, submit("transferComplete"));
    connect(dfu, &F::validationComplete, this, submit("validateComplete"));
    connect(dfu, &F::readyComplete, this, submit("readyComplete"));
    connect(dfu, &F::commitComplete, this, submit("commitComplete"));
    connect(dfu, &F::aborted, this, submit("aborted"));
}

void TandemFwUpdateProcess::writeChunk(quint8 mcuIndex, const QByteArray &data, quint32 startOffset,
                                       quint32 dataLength, quint32 written, quint16 chunkSize)
{
    NV_ASSERT(impl().totalFWSize != 0, "totalFWSize != 0");
    if (impl().stopped || !impl().sm->isActive(QStringLiteral("transferState")))
        return;
    const quint32 offset = startOffset + written;
    // A bootloader that reports an MCU ready twice must not push the
    // progress past its end.
    const quint64 done = qMin<quint64>(quint64(offset) + impl().readyFwSize, impl().totalFWSize);
    setStateProgress(State::Updating, int(done * 100.0 / impl().totalFWSize));
    if (written == dataLength)
        return;
    const quint32 n = qMin<quint32>(chunkSize, dataLength - written);
    const QByteArray chunk = data.mid(offset, n);
    const QString total = QString::number(data.size());
    qCDebug(lcFwUpdChunks).noquote().nospace()
        << "MCU" << mcuIndex << " write chunk [" << QString::number(offset).leftJustified(total.size(), u' ') << "..."
        << QString::number(offset + n).rightJustified(total.size(), u' ') << "] of " << total;
    const auto protocol = impl().protocol.lock();
    Tandem::DeviceFirmwareUpgradeFeature *dfu = protocol ? protocol->facade()->dfuFeature() : nullptr;
    if (!dfu) {
        impl().stopped = true;
        emit failed(UnexpectedDeviceUnplugError());
        return;
    }
    auto sent = FutureUtils::then(dfu->writeData(mcuIndex, chunk), this,
                                  [this, mcuIndex, data, startOffset, dataLength, written, n, chunkSize](std::true_type) {
                                      if (impl().watchdog.isActive())
                                          impl().watchdog.start();
                                      writeChunk(mcuIndex, data, startOffset, dataLength, written + n, chunkSize);
                                  });
    onCommandFailed(sent, this, [this](const QException &e) {
        if (impl().stopped)
            return;
        impl().sm->submitEvent(QStringLiteral("errorOccurred"));
        emit failed(FwUpdateError(QString::fromLatin1(e.what())));
    });
}

void TandemFwUpdateProcess::setStateProgress(State state, int stateProgress)
{
    NV_ASSERT(stateProgress >= 0 && stateProgress <= 100,
              QStringLiteral("Invalid progress %1 %2").arg(int(state)).arg(stateProgress));
    const Range range = rangeOf(state);
    const int overall = int((range.high - range.low) * (stateProgress / 100.0) + range.low);
    if (state != impl().state || overall != impl().progress)
        qCDebug(lcFwUpd).noquote().nospace() << QMetaEnum::fromType<State>().valueToKey(int(state)) << " - "
                                             << stateProgress << "% Total - " << overall << "%";
    if (state != impl().state) {
        impl().state = state;
        emit stateChanged(state);
    }
    if (overall != impl().progress) {
        impl().progress = overall;
        emit progressChanged(overall);
    }
}

DeviceProtocol::IFwUpdateProcess::State TandemFwUpdateProcess::state() const
{
    return impl().state;
}

int TandemFwUpdateProcess::minProgress() const
{
    return 0;
}

int TandemFwUpdateProcess::maxProgress() const
{
    return 100;
}

int TandemFwUpdateProcess::progress() const
{
    return impl().progress;
}

QStringList TandemFwUpdateProcess::activeStates() const
{
    return impl().sm->activeStateNames();
}

void TandemFwUpdateProcess::start(const Firmware &fws)
{
    if (impl().protocol.expired()) {
        emit failed(UnexpectedDeviceUnplugError());
        return;
    }
    NV_ASSERT(fws.size() == 1, "fws.size() == 1");
    const auto &images = fws.cbegin().value();
    // The bootloader numbers the MCUs in the manifest's order.
    QList<int> indexes;
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        const int index = int(impl().mcuOrder.indexOf(it.key()));
        if (index < 0) {
            qCWarning(lcFwUpd) << impl().modelName << "No MCU" << it.key() << "in" << impl().mcuOrder;
            emit failed(FwUpdateError(QStringLiteral("UnexpectedMcu")));
            return;
        }
        indexes.append(index);
    }
    std::sort(indexes.begin(), indexes.end());
    qCInfo(lcFwUpd) << "Starting FW update process for" << impl().modelName << "MCUs:" << indexes;
    emit deviceAboutToBeUpdated(impl().deviceId);
    NV_ASSERT(impl().firmwares.empty(), "impl().firmwares.empty()");
    NV_ASSERT(!images.empty(), "!firmwares.empty()");
    NV_ASSERT(impl().readyFwSize == 0, "impl().readyFwSize == 0");
    NV_ASSERT(impl().totalFWSize == 0, "impl().totalFWSize == 0");
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        impl().firmwares.insert(TD_DFU_McuIndex(impl().mcuOrder.indexOf(it.key())), it.value());
        impl().totalFWSize += quint32(it.value().size());
    }
    QString event = QStringLiteral("startUpdate");
    if (impl().deviceMode == DeviceMode::Regular) {
        if (impl().relatedUsbIds.contains(DeviceMode::Bootloader))
            event = QStringLiteral("switchToBootloader");
        else
            NV_ASSERT(impl().relatedUsbIds.size() == 1 && impl().relatedUsbIds.contains(DeviceMode::Regular),
                      "impl().relatedUsbIds.size() == 1 && impl().relatedUsbIds.contains(DeviceMode::Regular)");
    }
    if (impl().sm->isActive(QStringLiteral("idleState")))
        impl().sm->submitEvent(event);
    else
        impl().firstEvent = event;
}

void TandemFwUpdateProcess::onProtocolAdded(const DeviceProtocol::IProtocolPtr &protocol)
{
    // A hub stands a placeholder in for its paired node while the node is
    // away, as it is while it restarts: that is not the device back.
    if (!protocol || protocol->isDummy())
        return;
    const DeviceManifest::UsbId id = protocol->manifest().id();
    const bool isRegular = impl().relatedUsbIds.value(DeviceMode::Regular, DeviceManifest::UsbId{}) == id
        && impl().relatedUsbIds.contains(DeviceMode::Regular);
    const bool isBootloader = impl().relatedUsbIds.contains(DeviceMode::Bootloader)
        && impl().relatedUsbIds.value(DeviceMode::Bootloader) == id;
    if (!isRegular && !isBootloader)
        return;
    const QString serial = protocol->serialNumber();
    const bool sameSerial =
        impl().protocolStatus == Status::FwVersionTooOld || impl().serialNumber.isEmpty() || serial == impl().serialNumber;
    qCDebug(lcFwUpd).nospace().noquote() << protocol << " inserted. "
                                         << (isRegular ? "RegularModeDevice " : "")
                                         << (isBootloader ? "BootloaderModeDevice " : "")
                                         << (sameSerial ? "has same serialNumber" : "");
    qCDebug(lcFwUpd) << "Active states:" << impl().sm->activeStateNames();

    if (isBootloader && impl().sm->isActive(QStringLiteral("waitingForBootloaderState"))) {
        // A bootloader that names another device is not ours; one that names
        // none is taken only while it is the only candidate.
        if (!serial.isEmpty() && !impl().serialNumber.isEmpty() && serial != impl().serialNumber) {
            qCInfo(lcFwUpd) << "Ignoring bootloader of another device" << protocol;
            return;
        }
        impl().bootloaderCandidates.insert(protocol->id());
        if (impl().bootloaderCandidates.size() > 1) {
            refuseAmbiguousBootloader();
            return;
        }
        const auto tandem = std::dynamic_pointer_cast<ITandemProtocol>(protocol);
        if (!tandem || !tandem->facade()->dfuFeature())
            return;
        impl().protocol = tandem;
        impl().commandTarget = tandem->id();
        connectDfuSignals(tandem);
        impl().sm->submitEvent(QStringLiteral("startUpdate"));
        return;
    }
    if (isBootloader && !impl().bootloaderCandidates.isEmpty() && !impl().bootloaderCandidates.contains(protocol->id())
        && (serial.isEmpty() || impl().serialNumber.isEmpty() || serial == impl().serialNumber)
        && !impl().activeTransferMcu && !impl().stopped) {
        // A second candidate before anything was written: the one adopted
        // may not be the right one.
        impl().bootloaderCandidates.insert(protocol->id());
        refuseAmbiguousBootloader();
        return;
    }
    if (isRegular && sameSerial && impl().sm->isActive(QStringLiteral("waitingForUpdatedDeviceState"))) {
        impl().sm->submitEvent(QStringLiteral("updatedDeviceConnected"));
        qCInfo(lcFwUpd) << "FW update process finished for" << impl().modelName;
        emit finished();
    }
}

void TandemFwUpdateProcess::refuseAmbiguousBootloader()
{
    qCWarning(lcFwUpd) << impl().modelName << "More than one bootloader could be the device; not updating";
    impl().stopped = true;
    impl().timer.stop();
    impl().watchdog.stop();
    emit failed(FwUpdateError(QStringLiteral("AmbiguousBootloader")));
}

void TandemFwUpdateProcess::onProtocolRemoved(const DeviceProtocol::IProtocolPtr &protocol)
{
    if (!protocol)
        return;
    const Global::DeviceId id = protocol->id();
    if (id == impl().deviceId && impl().sm->isActive(QStringLiteral("syncState")) && impl().commandTarget == id) {
        impl().stopped = true;
        impl().watchdog.stop();
        impl().sm->submitEvent(QStringLiteral("deviceDisconnected"));
        emit failed(UnexpectedDeviceUnplugError());
        return;
    }
    if (id != impl().commandTarget || impl().stopped)
        return;
    static const QStringList activeStates = {QStringLiteral("syncState"), QStringLiteral("transferState"),
                                             QStringLiteral("validateState"), QStringLiteral("readyState"),
                                             QStringLiteral("commitState")};
    for (const QString &state : activeStates) {
        if (impl().sm->isActive(state)) {
            qCWarning(lcFwUpd) << impl().modelName << "Device unplugged in" << state;
            impl().stopped = true;
            impl().watchdog.stop();
            impl().sm->submitEvent(QStringLiteral("deviceDisconnected"));
            emit failed(UnexpectedDeviceUnplugError());
            return;
        }
    }
}
