#include "ui/fwupdate/FwUpdatePopupModel.h"

#include "foundation/Logging.h"

NV_LOGGING_CATEGORY(lcFwPopup, "ui.fw_upd.popup")

namespace Ui::FwUpdate {

struct FwUpdatePopupModel::Impl
{
    State state = WaitForUpdate;
    QString message;
    double progress = 0.0;
    bool quitWaits = false;
    bool logoutPutOff = false;
};

FwUpdatePopupModel::FwUpdatePopupModel()
    : m_impl(std::make_unique<Impl>())
{
}

FwUpdatePopupModel::~FwUpdatePopupModel() = default;

FwUpdatePopupModel::State FwUpdatePopupModel::state() const
{
    return impl().state;
}

QString FwUpdatePopupModel::message() const
{
    return impl().message;
}

double FwUpdatePopupModel::progress() const
{
    return impl().progress;
}

bool FwUpdatePopupModel::quitWaits() const
{
    return impl().quitWaits;
}

bool FwUpdatePopupModel::logoutPutOff() const
{
    return impl().logoutPutOff;
}

void FwUpdatePopupModel::setState(State state)
{
    if (state == impl().state)
        return;
    qCDebug(lcFwPopup) << state;
    impl().state = state;
    emit stateChanged();
}

void FwUpdatePopupModel::setMessage(const QString &message)
{
    if (message == impl().message)
        return;
    qCInfo(lcFwPopup).noquote() << message;
    impl().message = message;
    emit messageChanged();
}

void FwUpdatePopupModel::setProgress(double progress)
{
    if (progress == impl().progress)
        return;
    qCInfo(lcFwPopup).nospace() << progress * 100 << "%";
    impl().progress = progress;
    emit progressChanged();
}

void FwUpdatePopupModel::setQuitWaits(bool waits)
{
    if (waits == impl().quitWaits)
        return;
    qCInfo(lcFwPopup) << (waits ? "Tavrin ends once the installation has ended"
                                : "Tavrin runs on after the installation");
    impl().quitWaits = waits;
    emit quitWaitsChanged();
}

void FwUpdatePopupModel::setLogoutPutOff(bool putOff)
{
    if (putOff == impl().logoutPutOff)
        return;
    qCInfo(lcFwPopup) << (putOff ? "The logout was put off until the installation has ended"
                                 : "No logout waits for the installation");
    impl().logoutPutOff = putOff;
    emit logoutPutOffChanged();
}

} // namespace Ui::FwUpdate
