#include "ui/macros/MacroRecordingModel.h"

namespace Ui::Macros {

MacroRecordingModel::MacroRecordingModel(const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts, QObject *parent)
    : QObject(parent)
    , m_toasts(toasts)
{
}

MacroRecordingModel::~MacroRecordingModel() = default;

void MacroRecordingModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    m_profileController = controller;
}

std::shared_ptr<::Profiles::ActiveProfileController> MacroRecordingModel::profileController() const
{
    return m_profileController.lock();
}

void MacroRecordingModel::setMacroAssignmentsController(const std::shared_ptr<::Profiles::MacroAssignmentsController> &controller)
{
    m_macroAssignmentsController = controller;
}

std::shared_ptr<::Profiles::MacroAssignmentsController> MacroRecordingModel::macroAssignmentsController() const
{
    return m_macroAssignmentsController.lock();
}

QUuid MacroRecordingModel::macroId() const
{
    return m_macroId;
}

void MacroRecordingModel::setMacroId(const QUuid &id)
{
    if (m_macroId == id)
        return;
    m_macroId = id;
    emit macroIdChanged();
}

MacroEventsListModel *MacroRecordingModel::macroEventsModel()
{
    return &m_macroEventsModel;
}

bool MacroRecordingModel::recordingActive() const
{
    return m_recordingActive;
}

void MacroRecordingModel::startRecording()
{
    if (m_recordingActive)
        return;
    m_recordingActive = true;
    emit recordingActiveChanged();
    emit recordingStarted();
}

void MacroRecordingModel::stopActiveRecording()
{
    if (!m_recordingActive)
        return;
    m_recordingActive = false;
    emit recordingActiveChanged();
    emit recordingFinished();
}
} // namespace Ui::Macros
