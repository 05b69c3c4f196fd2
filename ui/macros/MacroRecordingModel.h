#pragma once

#include "ui/macros/MacroEventsListModel.h"
#include <QUuid>

#include <QObject>

#include <memory>

namespace Profiles {
class ActiveProfileController;
class MacroAssignmentsController;
} // namespace Profiles
namespace ToastNotifications {
class ToastNotificationsManager;
}

namespace Ui::Macros {

// Records and edits the selected macro. Until its screen is built it keeps what the core model gives it.
class MacroRecordingModel : public QObject
{
    Q_OBJECT

public:
    MacroRecordingModel(const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts, QObject *parent = nullptr);
    ~MacroRecordingModel() override;

    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;
    void setMacroAssignmentsController(const std::shared_ptr<::Profiles::MacroAssignmentsController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::MacroAssignmentsController> macroAssignmentsController() const;
    [[nodiscard]] QUuid macroId() const;
    void setMacroId(const QUuid &id);
    // A member: never null.
    [[nodiscard]] MacroEventsListModel *macroEventsModel();

    [[nodiscard]] bool recordingActive() const;
    // Starts recording into the edited macro; nothing when one runs.
    void startRecording();
    // Nothing when none runs.
    void stopActiveRecording();

signals:
    void macroIdChanged();
    void recordingActiveChanged();
    void recordingStarted();
    void recordingFinished();

private:
    std::weak_ptr<::ToastNotifications::ToastNotificationsManager> m_toasts;
    std::weak_ptr<::Profiles::ActiveProfileController> m_profileController;
    std::weak_ptr<::Profiles::MacroAssignmentsController> m_macroAssignmentsController;
    QUuid m_macroId;
    MacroEventsListModel m_macroEventsModel;
    bool m_recordingActive = false;
};

} // namespace Ui::Macros
