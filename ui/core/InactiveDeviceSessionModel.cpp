#include "ui/core/InactiveDeviceSessionModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QElapsedTimer>
#include <QHash>

NV_STATIC_LOGGING_CATEGORY(lcInactiveSessionModel, "ui.dev.inactive_session_model")

namespace Ui {

using Status = DeviceProtocol::IProtocol::Status;

namespace {

struct Session
{
    // This model must be replugged once the other application has let go.
    bool requiresReplug = false;
};

InactiveDeviceSessionModel::Clock elapsedClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return std::chrono::milliseconds(timer->elapsed()); };
}

} // namespace

struct InactiveDeviceSessionModel::Impl
{
    QHash<Global::DeviceId, Session> sessions;
    bool popupVisible = false;
    QString popupMessage;
    bool errorMessageVisible = false;
    Clock sinceStart;
    std::weak_ptr<DevicesList> devList;
};

InactiveDeviceSessionModel::InactiveDeviceSessionModel(const std::shared_ptr<DevicesList> &devList)
    : InactiveDeviceSessionModel(devList, elapsedClock())
{
}

InactiveDeviceSessionModel::InactiveDeviceSessionModel(const std::shared_ptr<DevicesList> &devList, Clock sinceStart)
    : m_impl(std::make_unique<Impl>())
{
    impl().devList = devList;
    impl().sinceStart = std::move(sinceStart);
    connect(devList.get(), &DevicesList::deviceAdded, this, &InactiveDeviceSessionModel::onDeviceAdded);
    connect(devList.get(), &DevicesList::deviceRemoved, this, &InactiveDeviceSessionModel::onDeviceRemoved);
}

InactiveDeviceSessionModel::~InactiveDeviceSessionModel() = default;

bool InactiveDeviceSessionModel::popupVisible() const { return impl().popupVisible; }
QString InactiveDeviceSessionModel::popupMessage() const { return impl().popupMessage; }
bool InactiveDeviceSessionModel::errorMessageVisible() const { return impl().errorMessageVisible; }

void InactiveDeviceSessionModel::onDeviceAdded(const DeviceControllerPtr &dev)
{
    const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
    NV_ASSERT(protocol, QString());
    if (protocol->status() != Status::Busy)
        return;
    if (impl().sinceStart() > StartupWindow) {
        qCDebug(lcInactiveSessionModel) << "Startup timer has expired. Ignore inactive session for" << dev;
        return;
    }
    impl().sessions.insert(dev->id(), Session{dev->modelName() == QLatin1String("Merlin")});
    qCDebug(lcInactiveSessionModel).nospace() << "Add inactive sesion " << dev << ". Total: " << impl().sessions.size();
    setPopupVisible(true);
    updatePopupMessage();
}

void InactiveDeviceSessionModel::onDeviceRemoved(const DeviceControllerPtr &dev)
{
    if (!impl().sessions.remove(dev->id()))
        return;
    qCDebug(lcInactiveSessionModel).nospace() << "Remove inactive sesion " << dev << ". Total: "
                                              << impl().sessions.size();
    setPopupVisible(!impl().sessions.isEmpty());
    updatePopupMessage();
}

void InactiveDeviceSessionModel::recheck()
{
    const std::shared_ptr<DevicesList> devList = impl().devList.lock();
    NV_ASSERT(devList, QString());
    qCDebug(lcInactiveSessionModel) << "Start inactive session recheck. Total:" << impl().sessions.size();
    for (auto it = impl().sessions.begin(); it != impl().sessions.end();) {
        const DeviceControllerPtr dev = devList->device(it.key());
        bool stillBusy = false;
        if (dev) {
            const DeviceProtocol::IProtocolPtr protocol = dev->protocol();
            NV_ASSERT(protocol, QString());
            stillBusy = protocol->status() == Status::Busy;
        }
        it = stillBusy ? std::next(it) : impl().sessions.erase(it);
    }
    qCDebug(lcInactiveSessionModel) << "Finish inactive session recheck. Total:" << impl().sessions.size();
    const bool busy = !impl().sessions.isEmpty();
    setPopupVisible(busy);
    updatePopupMessage();
    setErrorMessageVisible(busy);
}

void InactiveDeviceSessionModel::setPopupVisible(bool visible)
{
    // A hidden popup keeps no error line for the next time it shows.
    if (!visible)
        setErrorMessageVisible(false);
    if (impl().popupVisible == visible)
        return;
    impl().popupVisible = visible;
    emit popupVisibleChanged();
}

void InactiveDeviceSessionModel::setErrorMessageVisible(bool visible)
{
    if (impl().errorMessageVisible == visible)
        return;
    impl().errorMessageVisible = visible;
    emit errorMessageVisibleChanged();
}

void InactiveDeviceSessionModel::updatePopupMessage()
{
    const bool replug = std::any_of(impl().sessions.cbegin(), impl().sessions.cend(),
                                    [](const Session &session) { return session.requiresReplug; });
    const QString message = replug
        ? tr("The device is currently used by another application. Please close it and replug the device to proceed.")
        : tr("The device is currently used by another application. Please close it to proceed.");
    if (message == impl().popupMessage)
        return;
    impl().popupMessage = message;
    emit popupMessageChanged();
}

} // namespace Ui
