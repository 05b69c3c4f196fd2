#pragma once

#include "profiles/properties/macros/MacrosSubproperty.h"
#include "ui/macros/MacroEnums.h"
#include "ui/macros/MacroEventsListModel.h"

#include <QObject>
#include <QPoint>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QUuid>

#include <chrono>
#include <memory>

namespace Profiles {
class ActiveProfileController;
class MacroAssignmentsController;
} // namespace Profiles
namespace ToastNotifications {
class ToastNotificationsManager;
}
namespace NativeInputHandler {
class WindowsInputEventsHandler;
}

namespace Ui::Macros {

// The time a recording measures its delays with and its time limit; tests put
// their own in.
class RecordingClock : public QObject
{
    Q_OBJECT

public:
    explicit RecordingClock(QObject *parent = nullptr);
    ~RecordingClock() override;

    [[nodiscard]] virtual std::chrono::steady_clock::time_point now() const;
    // (Re)starts the limit; limitReached once it runs out.
    virtual void startLimit(std::chrono::milliseconds limit);
    virtual void stopLimit();
    [[nodiscard]] virtual bool isLimitActive() const;

signals:
    void limitReached();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Records and edits the selected macro: between startRecording() and
// stopRecording() the PC's key and button presses become events of the
// events model; the stop writes them into the macro. Outside a recording
// every edit of the events model goes to the macro at once. The input
// capture is installed only while a recording runs.
class MacroRecordingModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ui::Macros::MacroEventsListModel *macroEventsModel READ macroEventsModel CONSTANT FINAL)
    Q_PROPERTY(QSortFilterProxyModel *filteredMacroEventsModel READ filteredMacroEventsModel CONSTANT FINAL)
    Q_PROPERTY(bool showPressMacroEventsOnly READ showPressMacroEventsOnly NOTIFY showPressMacroEventsOnlyChanged FINAL)
    Q_PROPERTY(Ui::Macros::MacrosDevicesEnum recordingDevice READ recordingDevice WRITE setRecordingDevice NOTIFY
                   recordingDeviceChanged FINAL)
    Q_PROPERTY(Ui::Macros::PlaybackModeEnum playbackMode READ playbackMode WRITE setPlaybackMode NOTIFY
                   playbackModeChanged FINAL)
    Q_PROPERTY(Ui::Macros::DelayModeEnum delayMode READ delayMode WRITE setDelayMode NOTIFY delayModeChanged FINAL)
    Q_PROPERTY(bool recordingActive READ recordingActive NOTIFY recordingActiveChanged FINAL)
    Q_PROPERTY(QStringList macroAssignmentKeys READ macroAssignmentKeys NOTIFY macroAssignmentKeysChanged FINAL)
    Q_PROPERTY(qulonglong customDelay READ customDelay WRITE setCustomDelay NOTIFY customDelayChanged FINAL)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged FINAL)

public:
    // A recording ends after this long without input (Record) or in all
    // (None, Custom).
    static constexpr std::chrono::milliseconds RecordingLimit{3600000};

    // Without an input handler the model records nothing.
    explicit MacroRecordingModel(const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts,
                                 std::shared_ptr<::NativeInputHandler::WindowsInputEventsHandler> input = {},
                                 QObject *parent = nullptr);
    ~MacroRecordingModel() override;

    void setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::ActiveProfileController> profileController() const;
    void setMacroAssignmentsController(const std::shared_ptr<::Profiles::MacroAssignmentsController> &controller);
    [[nodiscard]] std::shared_ptr<::Profiles::MacroAssignmentsController> macroAssignmentsController() const;
    // The active device's DeviceProtocol::DeviceLayout::VisualLayout (-1
    // without one), by which the events and the assigned keys are named.
    void setVisualLayout(int layout);
    // The active device's DeviceProtocol::DeviceLayout::PhysicalLayout (-1
    // without one), by which a recorded key becomes the device's key at its
    // place.
    void setPhysicalLayout(int layout);
    // The edited macro; the list's selection.
    void setSelectedMacroId(const QUuid &id);
    [[nodiscard]] QUuid macroId() const;
    // Replaces the clock; before a recording starts.
    void setClock(std::unique_ptr<RecordingClock> clock);

    [[nodiscard]] MacroEventsListModel *macroEventsModel();
    [[nodiscard]] QSortFilterProxyModel *filteredMacroEventsModel();
    [[nodiscard]] bool showPressMacroEventsOnly() const;
    [[nodiscard]] MacrosDevicesEnum recordingDevice() const;
    void setRecordingDevice(MacrosDevicesEnum device);
    [[nodiscard]] PlaybackModeEnum playbackMode() const;
    void setPlaybackMode(PlaybackModeEnum mode);
    [[nodiscard]] DelayModeEnum delayMode() const;
    void setDelayMode(DelayModeEnum mode);
    [[nodiscard]] bool recordingActive() const;
    [[nodiscard]] QStringList macroAssignmentKeys() const;
    [[nodiscard]] qulonglong customDelay() const;
    // Keeps MacroEventsListModel::heldDelay of the int QML hands.
    void setCustomDelay(qulonglong delay);
    [[nodiscard]] bool isValid() const;

    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopRecording();
    Q_INVOKABLE void toggleShowPressMacroEventsOnly();
    Q_INVOKABLE void removeInvalidEvents();

signals:
    void recordingStarted();
    void recordingFinished();
    void showPressMacroEventsOnlyChanged();
    void recordingDeviceChanged();
    void recordingActiveChanged();
    void macroAssignmentKeysChanged();
    void playbackModeChanged(Ui::Macros::PlaybackModeEnum mode);
    void delayModeChanged(Ui::Macros::DelayModeEnum mode);
    void customDelayChanged(int delay);
    void isValidChanged();

public slots:
    // The stop of a session lock, a suspend or the shell: no trailing click
    // is taken off.
    void stopActiveRecording();
    void onKeyboardKeyPressed(DeviceKey::Id key, Qt::KeyboardModifiers modifiers);
    void onKeyboardKeyReleased(DeviceKey::Id key, Qt::KeyboardModifiers modifiers);
    void onUnrecognizedKeyPressed();
    void onMouseWheelTurned();
    void onMouseKeyPressed(DeviceKey::Id button, QPoint pos);
    void onMouseKeyReleased(DeviceKey::Id button, QPoint pos);
    void onMacroPlaybackModeChanged(::Profiles::Macros::MacroId id, ::Profiles::Macros::PlaybackMode mode);
    void onMacroEventsChanged(::Profiles::Macros::MacroId id, ::Profiles::Macros::MacroEvents events);
    void onShowPressMacroEventsOnlyChanged(::Profiles::Macros::MacroId id, bool enabled);
    void onModelEventsListChanged(::Profiles::Macros::MacroEvents events);
    void onProfileChanged();
    void onDelayLimitTimeout();
    void onIsMacroValidChanged(::Profiles::Macros::MacroId id);

private:
    struct Impl;
    void setSubproperty(const std::shared_ptr<::Profiles::MacrosSubproperty> &subproperty);
    void updateFromSubproperty();
    void updateEventsFilter();
    void connectEventsModel();
    void disconnectEventsModel();
    void finishRecording(bool dropTrailingClick);
    void addEvent(const DeviceProtocol::Macros::Event &event);
    [[nodiscard]] qint64 currentDelay();
    void showToast(const QString &message);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::Macros
