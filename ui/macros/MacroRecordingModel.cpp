#include "ui/macros/MacroRecordingModel.h"

#include "foundation/Logging.h"
#include "keys/ids/HidKeyTable.h"
#include "keys/names/KeyNames.h"
#include "profiles/assignments/MacroAssignmentsController.h"
#include "profiles/controllers/ActiveProfileController.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "services/notifications/ToastNotifications.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "ui/macros/WindowsInputEventsHandler.h"

#include <QSet>
#include <QTimer>

#include <algorithm>
#include <utility>

NV_STATIC_LOGGING_CATEGORY(lcRecording, "ui.macro.recording_model")

namespace Ui::Macros {

using DeviceProtocol::Macros::Event;
using ::Profiles::MacrosSubproperty;
using ::Profiles::Macros::MacroEvents;
using ::Profiles::Macros::MacroId;

struct RecordingClock::Impl
{
    QTimer timer;
};

RecordingClock::RecordingClock(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    m_impl->timer.setSingleShot(true);
    connect(&m_impl->timer, &QTimer::timeout, this, &RecordingClock::limitReached);
}

RecordingClock::~RecordingClock() = default;

std::chrono::steady_clock::time_point RecordingClock::now() const
{
    return std::chrono::steady_clock::now();
}

void RecordingClock::startLimit(std::chrono::milliseconds limit)
{
    m_impl->timer.start(limit);
}

void RecordingClock::stopLimit()
{
    m_impl->timer.stop();
}

bool RecordingClock::isLimitActive() const
{
    return m_impl->timer.isActive();
}

struct MacroRecordingModel::Impl
{
    std::shared_ptr<::NativeInputHandler::WindowsInputEventsHandler> inputHandler;
    std::weak_ptr<::Profiles::MacroAssignmentsController> macroAssignmentsController;
    std::weak_ptr<::Profiles::ActiveProfileController> activeProfileController;
    std::weak_ptr<MacrosSubproperty> subproperty;
    MacroEventsListModel eventsModel;
    QSortFilterProxyModel filteredEventsModel;
    QSet<DeviceKey::Id> pressedKeys;
    QSet<DeviceKey::Id> pressedButtons;
    bool recordingActive = false;
    PlaybackModeEnum playbackMode = PlaybackMode::Once;
    DelayModeEnum delayMode = DelayMode::Record;
    MacroId macroId;
    qulonglong customDelay = 50;
    std::chrono::steady_clock::time_point lastEventTime;
    std::unique_ptr<RecordingClock> clock = std::make_unique<RecordingClock>();
    std::weak_ptr<::ToastNotifications::ToastNotificationsManager> toastsManager;
    // Of the running recording: whether the mouse is captured, and the first
    // row that it added.
    bool mouseCaptured = false;
    int firstRecordedRow = 0;
    // Presses of keys without a keyboard usage: what the user types is not
    // the log's, so only their number is told at the stop.
    int ignoredKeys = 0;
    // Presses of keys that are none of ours; the window tells of them with
    // the others at the stop.
    int unrecognizedKeys = 0;
    // Steps of the wheels, which a macro cannot hold: told with the keys.
    int wheelSteps = 0;
    int physicalLayout = -1;
};

namespace {

const char *eventKind(const Event &event)
{
    switch (event.eventType()) {
    case DeviceProtocol::Macros::EventType::KeyboardKeyPress:
        return "key press";
    case DeviceProtocol::Macros::EventType::KeyboardKeyRelease:
        return "key release";
    case DeviceProtocol::Macros::EventType::MouseButtonPress:
        return "button press";
    case DeviceProtocol::Macros::EventType::MouseButtonRelease:
        return "button release";
    }
    return "event";
}

std::optional<PlaybackModeEnum> toModelMode(::Profiles::Macros::PlaybackMode mode)
{
    switch (mode) {
    case ::Profiles::Macros::PlaybackMode::Once:
        return PlaybackMode::Once;
    case ::Profiles::Macros::PlaybackMode::Hold:
        return PlaybackMode::Hold;
    case ::Profiles::Macros::PlaybackMode::Repeat:
        return PlaybackMode::Repeat;
    }
    return std::nullopt;
}

std::optional<::Profiles::Macros::PlaybackMode> toProfileMode(int mode)
{
    switch (mode) {
    case PlaybackMode::Once:
        return ::Profiles::Macros::PlaybackMode::Once;
    case PlaybackMode::Hold:
        return ::Profiles::Macros::PlaybackMode::Hold;
    case PlaybackMode::Repeat:
        return ::Profiles::Macros::PlaybackMode::Repeat;
    default:
        return std::nullopt;
    }
}

// The device's key at the place of a recorded one. The key beside Enter
// comes as the ANSI keyboard's Backslash; on an ISO or JIS keyboard the key
// there is NonUsTilde, which computers take as the same key and whose cap
// reads otherwise (the German "#" against the US "\").
DeviceKey::Id onDevice(DeviceKey::Id key, int physicalLayout)
{
    using DeviceProtocol::DeviceLayout::PhysicalLayout;
    const bool iso = physicalLayout == int(PhysicalLayout::ISO) || physicalLayout == int(PhysicalLayout::JIS);
    return iso && key == DeviceKey::Id::Key_Backslash ? DeviceKey::Id::Key_NonUsTilde : key;
}

} // namespace

MacroRecordingModel::MacroRecordingModel(const std::shared_ptr<::ToastNotifications::ToastNotificationsManager> &toasts,
                                         std::shared_ptr<::NativeInputHandler::WindowsInputEventsHandler> input,
                                         QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().toastsManager = toasts;
    impl().inputHandler = input ? std::move(input)
                                : std::make_shared<::NativeInputHandler::WindowsInputEventsHandler>(nullptr);
    impl().filteredEventsModel.setSourceModel(&impl().eventsModel);
    impl().filteredEventsModel.setFilterRole(MacroEventsListModel::IsPressRole);
    updateEventsFilter();

    using Handler = ::NativeInputHandler::WindowsInputEventsHandler;
    Handler *handler = impl().inputHandler.get();
    connect(handler, &Handler::keyboardKeyPressed, this, &MacroRecordingModel::onKeyboardKeyPressed,
            Qt::DirectConnection);
    connect(handler, &Handler::keyboardKeyReleased, this, &MacroRecordingModel::onKeyboardKeyReleased,
            Qt::DirectConnection);
    connect(handler, &Handler::unrecognizedKeyPressed, this, &MacroRecordingModel::onUnrecognizedKeyPressed,
            Qt::DirectConnection);
    connect(handler, &Handler::mouseButtonPressed, this, &MacroRecordingModel::onMouseKeyPressed,
            Qt::DirectConnection);
    connect(handler, &Handler::mouseButtonReleased, this, &MacroRecordingModel::onMouseKeyReleased,
            Qt::DirectConnection);
    connect(handler, &Handler::mouseWheelTurned, this, &MacroRecordingModel::onMouseWheelTurned,
            Qt::DirectConnection);
    connect(impl().clock.get(), &RecordingClock::limitReached, this, &MacroRecordingModel::onDelayLimitTimeout);
}

MacroRecordingModel::~MacroRecordingModel()
{
    impl().inputHandler->uninstallKeyboardHook();
    impl().inputHandler->uninstallMouseHook();
}

void MacroRecordingModel::setClock(std::unique_ptr<RecordingClock> clock)
{
    if (!clock || impl().recordingActive)
        return;
    impl().clock = std::move(clock);
    connect(impl().clock.get(), &RecordingClock::limitReached, this, &MacroRecordingModel::onDelayLimitTimeout);
}

// Binding ------------------------------------------------------------------

void MacroRecordingModel::setProfileController(const std::shared_ptr<::Profiles::ActiveProfileController> &controller)
{
    if (impl().activeProfileController.lock() == controller && !impl().activeProfileController.expired())
        return;
    if (!controller && impl().activeProfileController.expired() && impl().subproperty.expired()
        && !impl().recordingActive)
        return;
    // What was recorded belongs to the device it was recorded for.
    stopActiveRecording();
    if (const auto old = impl().activeProfileController.lock())
        old->disconnect(this);
    impl().activeProfileController = controller;
    if (controller)
        connect(controller.get(), &::Profiles::ActiveProfileController::changed, this,
                &MacroRecordingModel::onProfileChanged);
    setSubproperty(controller ? controller->subproperty<::Profiles::MacrosProperty>() : nullptr);
}

std::shared_ptr<::Profiles::ActiveProfileController> MacroRecordingModel::profileController() const
{
    return impl().activeProfileController.lock();
}

void MacroRecordingModel::onProfileChanged()
{
    const auto controller = impl().activeProfileController.lock();
    if (!controller)
        qCWarning(lcRecording) << "Active profile controller is not available.";
    setSubproperty(controller ? controller->subproperty<::Profiles::MacrosProperty>() : nullptr);
}

void MacroRecordingModel::setSubproperty(const std::shared_ptr<MacrosSubproperty> &subproperty)
{
    const auto held = impl().subproperty.lock();
    if (held == subproperty && (subproperty || impl().subproperty.expired()))
        return;
    stopActiveRecording();
    if (held)
        held->disconnect(this);
    impl().subproperty = subproperty;
    if (const MacrosSubproperty *sub = subproperty.get()) {
        connect(sub, &MacrosSubproperty::macroPlaybackModeChanged, this,
                &MacroRecordingModel::onMacroPlaybackModeChanged);
        connect(sub, &MacrosSubproperty::macroEventsChanged, this, &MacroRecordingModel::onMacroEventsChanged);
        connect(sub, &MacrosSubproperty::isMacroValidChanged, this, &MacroRecordingModel::onIsMacroValidChanged);
        connect(sub, &MacrosSubproperty::showPressMacroEventsOnlyChanged, this,
                &MacroRecordingModel::onShowPressMacroEventsOnlyChanged);
        connect(sub, &MacrosSubproperty::macroRecordingDeviceChanged, this,
                &MacroRecordingModel::recordingDeviceChanged);
    }
    // The events shown are of a macro of the last subproperty, which the
    // new one's limit does not judge: they go before it is set, and the
    // edited macro's come after it. Shown events mean the list is
    // connected; it must not write the emptying into a macro.
    if (impl().eventsModel.rowCount() > 0) {
        disconnectEventsModel();
        impl().eventsModel.setEvents({});
        connectEventsModel();
    }
    impl().eventsModel.setInvalidEvents({});
    impl().eventsModel.setMaxEventsCount(subproperty ? subproperty->maxEventsCount() : 0);
    updateFromSubproperty();
}

void MacroRecordingModel::setMacroAssignmentsController(
    const std::shared_ptr<::Profiles::MacroAssignmentsController> &controller)
{
    if (impl().macroAssignmentsController.lock() == controller)
        return;
    if (const auto old = impl().macroAssignmentsController.lock())
        old->disconnect(this);
    impl().macroAssignmentsController = controller;
    if (controller)
        connect(controller.get(), &::Profiles::MacroAssignmentsController::macroAssignmentsChanged, this,
                &MacroRecordingModel::macroAssignmentKeysChanged);
}

std::shared_ptr<::Profiles::MacroAssignmentsController> MacroRecordingModel::macroAssignmentsController() const
{
    return impl().macroAssignmentsController.lock();
}

void MacroRecordingModel::setSelectedMacroId(const QUuid &id)
{
    if (impl().macroId == id)
        return;
    // The recording goes into the macro it was started for.
    stopActiveRecording();
    impl().macroId = id;
    updateFromSubproperty();
}

QUuid MacroRecordingModel::macroId() const
{
    return impl().macroId;
}

void MacroRecordingModel::updateFromSubproperty()
{
    const auto sub = impl().subproperty.lock();
    if (!sub || !sub->containsMacro(impl().macroId))
        return;
    const MacroId id = impl().macroId;
    onMacroPlaybackModeChanged(id, sub->macroPlaybackMode(id));
    onMacroEventsChanged(id, sub->macroEvents(id));
    onShowPressMacroEventsOnlyChanged(id, sub->showPressMacroEventsOnly(id));
    emit macroAssignmentKeysChanged();
    emit isValidChanged();
    emit recordingDeviceChanged();
}

// Subproperty notifications -----------------------------------------------

void MacroRecordingModel::onMacroPlaybackModeChanged(::Profiles::Macros::MacroId id, ::Profiles::Macros::PlaybackMode mode)
{
    if (id != impl().macroId)
        return;
    const std::optional<PlaybackModeEnum> modelMode = toModelMode(mode);
    if (!modelMode) {
        qCWarning(lcRecording) << "Unsupported playback mode.";
        return;
    }
    if (*modelMode == impl().playbackMode)
        return;
    impl().playbackMode = *modelMode;
    emit playbackModeChanged(*modelMode);
}

void MacroRecordingModel::onMacroEventsChanged(::Profiles::Macros::MacroId id, ::Profiles::Macros::MacroEvents events)
{
    // A running recording owns the list until it stops.
    if (id != impl().macroId || impl().recordingActive)
        return;
    disconnectEventsModel();
    impl().eventsModel.setEvents(events);
    impl().eventsModel.setInvalidEvents(MacrosSubproperty::invalidMacroEvents(events));
    connectEventsModel();
}

void MacroRecordingModel::onShowPressMacroEventsOnlyChanged(::Profiles::Macros::MacroId id, bool)
{
    if (id != impl().macroId)
        return;
    updateEventsFilter();
    emit showPressMacroEventsOnlyChanged();
}

void MacroRecordingModel::onIsMacroValidChanged(::Profiles::Macros::MacroId id)
{
    if (id == impl().macroId)
        emit isValidChanged();
}

void MacroRecordingModel::onModelEventsListChanged(::Profiles::Macros::MacroEvents events)
{
    const auto sub = impl().subproperty.lock();
    if (!sub || !sub->containsMacro(impl().macroId)) {
        qCWarning(lcRecording) << "Event list edit not saved: no macro" << impl().macroId;
        return;
    }
    sub->setMacroEvents(impl().macroId, events);
}

void MacroRecordingModel::connectEventsModel()
{
    connect(&impl().eventsModel, &MacroEventsListModel::eventListChanged, this,
            &MacroRecordingModel::onModelEventsListChanged, Qt::UniqueConnection);
}

void MacroRecordingModel::disconnectEventsModel()
{
    disconnect(&impl().eventsModel, &MacroEventsListModel::eventListChanged, this,
               &MacroRecordingModel::onModelEventsListChanged);
}

void MacroRecordingModel::updateEventsFilter()
{
    impl().filteredEventsModel.setFilterFixedString(showPressMacroEventsOnly() ? QStringLiteral("true") : QString());
}

// Properties ---------------------------------------------------------------

MacroEventsListModel *MacroRecordingModel::macroEventsModel()
{
    return &impl().eventsModel;
}

QSortFilterProxyModel *MacroRecordingModel::filteredMacroEventsModel()
{
    return &impl().filteredEventsModel;
}

bool MacroRecordingModel::showPressMacroEventsOnly() const
{
    const auto sub = impl().subproperty.lock();
    return sub && sub->showPressMacroEventsOnly(impl().macroId);
}

MacrosDevicesEnum MacroRecordingModel::recordingDevice() const
{
    const auto sub = impl().subproperty.lock();
    return sub ? MacrosDevicesEnum(sub->macroRecordingDevice(impl().macroId)) : MacrosDevices::Keyboard;
}

void MacroRecordingModel::setRecordingDevice(MacrosDevicesEnum device)
{
    const auto sub = impl().subproperty.lock();
    if (!sub) {
        qCWarning(lcRecording) << "Recording device not saved: no macros";
        return;
    }
    sub->setMacroRecordingDevice(impl().macroId, device);
}

PlaybackModeEnum MacroRecordingModel::playbackMode() const
{
    return impl().playbackMode;
}

void MacroRecordingModel::setPlaybackMode(PlaybackModeEnum mode)
{
    const std::optional<::Profiles::Macros::PlaybackMode> profileMode = toProfileMode(mode);
    if (!profileMode) {
        qCWarning(lcRecording) << "Unsupported playback mode." << int(mode);
        return;
    }
    const auto sub = impl().subproperty.lock();
    if (!sub || !sub->containsMacro(impl().macroId)) {
        qCWarning(lcRecording) << "Playback mode not saved: no macro" << impl().macroId;
        return;
    }
    sub->setMacroPlaybackMode(impl().macroId, *profileMode);
}

DelayModeEnum MacroRecordingModel::delayMode() const
{
    return impl().delayMode;
}

void MacroRecordingModel::setDelayMode(DelayModeEnum mode)
{
    if (impl().delayMode == mode)
        return;
    impl().delayMode = mode;
    emit delayModeChanged(mode);
}

bool MacroRecordingModel::recordingActive() const
{
    return impl().recordingActive;
}

void MacroRecordingModel::setVisualLayout(int layout)
{
    if (impl().eventsModel.visualLayout() == layout)
        return;
    impl().eventsModel.setVisualLayout(layout);
    emit macroAssignmentKeysChanged();
}

void MacroRecordingModel::setPhysicalLayout(int layout)
{
    impl().physicalLayout = layout;
}

QStringList MacroRecordingModel::macroAssignmentKeys() const
{
    const auto controller = impl().macroAssignmentsController.lock();
    if (!controller || !controller->isAssigned(impl().macroId))
        return {};
    using Layer = DeviceProtocol::Bindings::BindingLayer;
    const QSet<DeviceKey::Id> common = controller->assignedKeys(impl().macroId, Layer::Common);
    const QSet<DeviceKey::Id> fn = controller->assignedKeys(impl().macroId, Layer::Fn1);
    const auto layout = DeviceProtocol::DeviceLayout::VisualLayout(impl().eventsModel.visualLayout());
    QStringList keys;
    keys.reserve(common.size() + fn.size());
    for (const DeviceKey::Id key : common)
        keys.append(DeviceKey::layoutDescription(key, layout));
    for (const DeviceKey::Id key : fn)
        keys.append(QStringLiteral("Fn + %1").arg(DeviceKey::layoutDescription(key, layout)));
    qCDebug(lcRecording).noquote() << "Assigned to" << keys.join(QStringLiteral(", "));
    return keys;
}

qulonglong MacroRecordingModel::customDelay() const
{
    return impl().customDelay;
}

void MacroRecordingModel::setCustomDelay(qulonglong delay)
{
    // QML hands an int; the field shows the delay the events will hold.
    const qulonglong value = qulonglong(MacroEventsListModel::heldDelay(qint32(delay)));
    if (value == impl().customDelay)
        return;
    impl().customDelay = value;
    emit customDelayChanged(int(qint32(value)));
}

bool MacroRecordingModel::isValid() const
{
    const auto sub = impl().subproperty.lock();
    return sub && sub->containsMacro(impl().macroId) && sub->isMacroValid(impl().macroId);
}

void MacroRecordingModel::toggleShowPressMacroEventsOnly()
{
    const auto sub = impl().subproperty.lock();
    if (!sub) {
        qCWarning(lcRecording) << "Press-only view not saved: no macros";
        return;
    }
    sub->setShowPressMacroEventsOnly(impl().macroId, !sub->showPressMacroEventsOnly(impl().macroId));
    updateEventsFilter();
}

void MacroRecordingModel::removeInvalidEvents()
{
    const auto sub = impl().subproperty.lock();
    if (!sub || !sub->containsMacro(impl().macroId)) {
        qCWarning(lcRecording) << "Invalid events not removed: no macro" << impl().macroId;
        return;
    }
    sub->removeInvalidMacroEvents(impl().macroId);
}

// Recording ----------------------------------------------------------------

void MacroRecordingModel::startRecording()
{
    if (impl().recordingActive) {
        qCWarning(lcRecording) << "Recording is alrady active.";
        return;
    }
    // Keys held from an earlier recording must not swallow their next press.
    impl().pressedKeys.clear();
    impl().pressedButtons.clear();
    const MacrosDevicesEnum device = recordingDevice();
    impl().mouseCaptured = device == MacrosDevices::All || device == MacrosDevices::Mouse;
    impl().ignoredKeys = 0;
    impl().unrecognizedKeys = 0;
    impl().wheelSteps = 0;
    impl().firstRecordedRow = impl().eventsModel.rowCount();
    if (device == MacrosDevices::All || device == MacrosDevices::Keyboard)
        impl().inputHandler->installKeyboardHook();
    if (impl().mouseCaptured)
        impl().inputHandler->installMouseHook();
    disconnectEventsModel();
    impl().recordingActive = true;
    emit recordingActiveChanged();
    impl().clock->startLimit(RecordingLimit);
    impl().lastEventTime = impl().clock->now();
    emit recordingStarted();
}

void MacroRecordingModel::stopRecording()
{
    if (!impl().recordingActive) {
        qCWarning(lcRecording) << "Stopping inactive recording.";
        return;
    }
    // The capture may read the desktop's input on a way of its own, which
    // the button's click can outrun: what it still holds, that click's
    // press among it, comes in first, or the press dropped below would be
    // the user's last click.
    impl().inputHandler->takePendingInput();
    // What it held may have filled the list, which ends the recording.
    if (!impl().recordingActive)
        return;
    finishRecording(true);
}

void MacroRecordingModel::stopActiveRecording()
{
    if (impl().recordingActive)
        finishRecording(false);
}

void MacroRecordingModel::finishRecording(bool dropTrailingClick)
{
    impl().clock->stopLimit();
    impl().inputHandler->uninstallKeyboardHook();
    impl().inputHandler->uninstallMouseHook();
    const int ignored = std::exchange(impl().ignoredKeys, 0);
    if (ignored)
        qCInfo(lcRecording) << "Keys without a keyboard usage not recorded:" << ignored;
    const int missed = ignored + std::exchange(impl().unrecognizedKeys, 0);
    const int wheelSteps = std::exchange(impl().wheelSteps, 0);
    if (wheelSteps)
        qCInfo(lcRecording) << "Wheel steps not recorded:" << wheelSteps;
    MacroEventsListModel &events = impl().eventsModel;
    // The click on the record button reaches the capture before the button
    // does: its press, or its press and its release.
    if (dropTrailingClick && impl().mouseCaptured) {
        const MacroEvents recorded = events.events();
        const auto button = [&](int row, bool press) {
            return row >= impl().firstRecordedRow && row < recorded.size()
                   && recorded.at(row).recordedDevice() == DeviceProtocol::Macros::RecordedDevice::Mouse
                   && recorded.at(row).isPress() == press;
        };
        const int last = int(recorded.size()) - 1;
        if (button(last, false) && button(last - 1, true) && recorded.at(last).key() == recorded.at(last - 1).key()) {
            events.removeEvent(last);
            events.removeEvent(last - 1);
        } else if (button(last, true)) {
            events.removeEvent(last);
        }
    }
    // Idle before the write, so that the written list reloads the model.
    impl().recordingActive = false;
    const auto sub = impl().subproperty.lock();
    if (sub && sub->containsMacro(impl().macroId))
        sub->setMacroEvents(impl().macroId, events.events());
    else
        qCWarning(lcRecording) << "Recording not saved: no macro" << impl().macroId;
    emit recordingActiveChanged();
    connectEventsModel();
    emit recordingFinished();
    // Else the recording would end as though it held all the user did; by
    // their number, as the log tells them.
    if (missed > 0 && wheelSteps > 0)
        showToast(tr("Some of the keys you pressed and the mouse wheel cannot be recorded and are not in the macro. "
                     "Keys left out: %1, wheel steps: %2.")
                      .arg(missed)
                      .arg(wheelSteps));
    else if (missed > 0)
        showToast(tr("Some of the keys you pressed cannot be recorded and are not in the macro. Left out: %1.")
                      .arg(missed));
    else if (wheelSteps > 0)
        showToast(tr("The mouse wheel cannot be recorded: its steps are not in the macro. Left out: %1.")
                      .arg(wheelSteps));
}

qint64 MacroRecordingModel::currentDelay()
{
    switch (impl().delayMode) {
    case DelayMode::None:
        return 0;
    case DelayMode::Custom:
        return qint64(impl().customDelay);
    case DelayMode::Record:
    default:
        break;
    }
    impl().clock->startLimit(RecordingLimit);
    const auto now = impl().clock->now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - impl().lastEventTime);
    impl().lastEventTime = now;
    return std::clamp<qint64>(elapsed.count(), 0, MacroEventsListModel::MaxDelay);
}

void MacroRecordingModel::addEvent(const Event &event)
{
    MacroEventsListModel &events = impl().eventsModel;
    // Reached already: only a lowered maximum gets here.
    if (events.maxEventsCountReached()) {
        qCWarning(lcRecording) << "Event dropped: maximum of events reached";
        return;
    }
    const qint64 delay = currentDelay();
    qCDebug(lcRecording) << "Add event" << eventKind(event) << "row" << events.rowCount();
    if (events.rowCount() > 0)
        events.updateEventDelay(events.rowCount() - 1, int(delay));
    events.appendEvent(event);
    if (events.maxEventsCountReached()) {
        finishRecording(false);
        showToast(tr("You reach the limit. Maximum events recorded."));
    }
}

void MacroRecordingModel::onKeyboardKeyPressed(DeviceKey::Id pressed, Qt::KeyboardModifiers)
{
    if (!impl().recordingActive)
        return;
    const DeviceKey::Id key = onDevice(pressed, impl().physicalLayout);
    if (!DeviceKey::toHidKey(key)) {
        ++impl().ignoredKeys;
        qCDebug(lcRecording) << "Key left out: it has no keyboard usage";
        return;
    }
    if (impl().pressedKeys.contains(key))
        return;
    impl().pressedKeys.insert(key);
    addEvent(Event{DeviceProtocol::Macros::KeyboardKeyPressEvent{key}});
}

void MacroRecordingModel::onKeyboardKeyReleased(DeviceKey::Id released, Qt::KeyboardModifiers)
{
    if (!impl().recordingActive)
        return;
    const DeviceKey::Id key = onDevice(released, impl().physicalLayout);
    if (!DeviceKey::toHidKey(key))
        return;
    if (!impl().pressedKeys.remove(key))
        return;
    addEvent(Event{DeviceProtocol::Macros::KeyboardKeyReleaseEvent{key}});
}

void MacroRecordingModel::onUnrecognizedKeyPressed()
{
    if (!impl().recordingActive)
        return;
    ++impl().unrecognizedKeys;
    qCDebug(lcRecording) << "Key left out: it is not known";
}

void MacroRecordingModel::onMouseWheelTurned()
{
    // No event: the delay being measured runs on, so that the next event's
    // is the time the user took.
    if (!impl().recordingActive || !impl().mouseCaptured)
        return;
    ++impl().wheelSteps;
    qCDebug(lcRecording) << "Wheel step left out";
}

void MacroRecordingModel::onMouseKeyPressed(DeviceKey::Id button, QPoint)
{
    if (!impl().recordingActive || impl().pressedButtons.contains(button))
        return;
    impl().pressedButtons.insert(button);
    addEvent(Event{DeviceProtocol::Macros::MouseButtonPressEvent{button}});
}

void MacroRecordingModel::onMouseKeyReleased(DeviceKey::Id button, QPoint)
{
    if (!impl().recordingActive || !impl().pressedButtons.remove(button))
        return;
    addEvent(Event{DeviceProtocol::Macros::MouseButtonReleaseEvent{button}});
}

void MacroRecordingModel::onDelayLimitTimeout()
{
    if (!impl().recordingActive)
        return;
    finishRecording(false);
    showToast(tr("The recording is stopped and saved due to the recording time limit."));
}

void MacroRecordingModel::showToast(const QString &message)
{
    const auto toasts = impl().toastsManager.lock();
    if (!toasts) {
        qCWarning(lcRecording) << "Toast notifications manager is not available.";
        return;
    }
    toasts->addToast(ToastNotifications::ToastBuilder().warning().noExpiration().setClosable(true).build(message));
}

} // namespace Ui::Macros
