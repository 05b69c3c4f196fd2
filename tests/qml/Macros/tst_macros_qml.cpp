#include "qml/common/QmlTestSetup.h"

#include "common/TestWait.h"
#include "keys/ids/DeviceKey.h"
#include "keys/ids/VirtualKeyTable.h"
#include "platform/fake/FakeInputCapture.h"
#include "profiles/assignments/MacroAssignmentsController.h"
#include "profiles/controllers/ActiveProfileControllersManager.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsPropertyFactory.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "profiles/properties/macros/MacrosProperty.h"
#include "profiles/properties/macros/MacrosPropertyFactory.h"
#include "services/notifications/ToastNotificationsManager.h"
#include "ui/macros/MacroEventsListModel.h"
#include "ui/macros/MacroListModel.h"
#include "ui/macros/MacroRecordingModel.h"
#include "ui/macros/WindowsInputEventsHandler.h"

#include <QMetaEnum>
#include <QtQuickTest>

#include <memory>
#include <vector>

namespace {

using DeviceProtocol::Macros::Event;

DeviceKey::Id keyNamed(const QString &name)
{
    return DeviceKey::Id(QMetaEnum::fromType<DeviceKey::Id>().keyToValue(name.toLatin1().constData()));
}

bool isMouseButton(DeviceKey::Id key)
{
    return key == DeviceKey::Id::Key_MouseLeftButton || key == DeviceKey::Id::Key_MouseRightButton
           || key == DeviceKey::Id::Key_MouseMiddleButton;
}

// "+Key_A:10": the press of A with 10 ms after it; "-" a release.
std::optional<Event> eventOf(const QString &text)
{
    const QStringList parts = text.mid(1).split(QLatin1Char(':'));
    const DeviceKey::Id key = keyNamed(parts.value(0));
    if (parts.size() != 2 || key == DeviceKey::Id::None)
        return std::nullopt;
    Event event;
    const bool press = text.startsWith(QLatin1Char('+'));
    if (isMouseButton(key))
        event.impl = press ? decltype(event.impl){DeviceProtocol::Macros::MouseButtonPressEvent{key}}
                           : decltype(event.impl){DeviceProtocol::Macros::MouseButtonReleaseEvent{key}};
    else
        event.impl = press ? decltype(event.impl){DeviceProtocol::Macros::KeyboardKeyPressEvent{key}}
                           : decltype(event.impl){DeviceProtocol::Macros::KeyboardKeyReleaseEvent{key}};
    event.delay = parts.value(1).toULongLong();
    return event;
}

QString textOf(const Event &event)
{
    return (event.isPress() ? QStringLiteral("+") : QStringLiteral("-"))
           + QLatin1String(QMetaEnum::fromType<DeviceKey::Id>().valueToKey(int(event.key().value_or(DeviceKey::Id::None))))
           + QLatin1Char(':') + QString::number(event.delay);
}

// An emulated Kestrel with its macros and key bindings in the active
// profile (nothing written to the device: the screens are under test), and
// the macro models bound to it as the core model binds them; the PC's input
// comes from a fake capture.
struct Bench : ProfileTest::EmulatedDeviceProfiles
{
    Bench()
        : EmulatedDeviceProfiles(QStringLiteral("kestrel"))
    {
        Profiles::KeyBindingDataProvider::clearProviders();
        Profiles::KeyBindingDataProvider::registerProviders(manifests->manifests());
        Profiles::MacrosDataProvider::registerProviders(manifests->manifests());
        provider->registerFactory(macrosFactory);
        provider->registerFactory(bindingsFactory);
    }
    ~Bench()
    {
        // The models go first: a device leaving under them is a test of its own.
        recordingModel.reset();
        macroList.reset();
        assignments.reset();
        unplug();
    }

    bool open()
    {
        if (!plugIn(QStringLiteral("Kestrel")))
            return false;
        const auto apc = activeControllers->controller(device);
        if (!apc)
            return false;
        assignments = std::make_shared<Profiles::MacroAssignmentsController>(apc);
        QObject::connect(macroList.get(), &Ui::Macros::MacroListModel::selectedMacroIdChanged, recordingModel.get(),
                         &Ui::Macros::MacroRecordingModel::setSelectedMacroId);
        macroList->setProfileController(apc);
        macroList->setMacroAssignmentsController(assignments);
        recordingModel->setProfileController(apc);
        recordingModel->setMacroAssignmentsController(assignments);
        recordingModel->macroEventsModel()->setVisualLayout(0);
        return macros() != nullptr;
    }

    std::shared_ptr<Profiles::MacrosSubproperty> macros() const
    {
        return first->subproperty<Profiles::MacrosProperty>(device);
    }

    std::shared_ptr<Profiles::MacrosPropertyFactory> macrosFactory =
        std::make_shared<Profiles::MacrosPropertyFactory>(controllers);
    std::shared_ptr<Profiles::KeyBindingsPropertyFactory> bindingsFactory =
        std::make_shared<Profiles::KeyBindingsPropertyFactory>(controllers);
    std::shared_ptr<Profiles::ActiveProfileControllersManager> activeControllers =
        std::make_shared<Profiles::ActiveProfileControllersManager>(&list(), profiles);
    std::shared_ptr<Profiles::MacroAssignmentsController> assignments;
    std::shared_ptr<ToastNotifications::ToastNotificationsManager> toasts =
        std::make_shared<ToastNotifications::ToastNotificationsManager>();
    std::shared_ptr<Platform::FakeInputCapture> capture = std::make_shared<Platform::FakeInputCapture>();
    std::shared_ptr<NativeInputHandler::WindowsInputEventsHandler> input =
        std::make_shared<NativeInputHandler::WindowsInputEventsHandler>(capture);
    std::unique_ptr<Ui::Macros::MacroListModel> macroList = std::make_unique<Ui::Macros::MacroListModel>();
    std::unique_ptr<Ui::Macros::MacroRecordingModel> recordingModel =
        std::make_unique<Ui::Macros::MacroRecordingModel>(toasts, input);
};

} // namespace

// The bench as the macros tests see it.
class MacrosSetup : public TestBench::QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(Ui::Macros::MacroListModel *listModel READ listModel NOTIFY benchChanged)
    Q_PROPERTY(Ui::Macros::MacroRecordingModel *recordingModel READ recordingModel NOTIFY benchChanged)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)

public:
    Ui::Macros::MacroListModel *listModel() const { return m_bench ? m_bench->macroList.get() : nullptr; }
    Ui::Macros::MacroRecordingModel *recordingModel() const { return m_bench ? m_bench->recordingModel.get() : nullptr; }
    QString galleryPath() const { return QStringLiteral(TAVRIN_MACROS_GALLERY_PATH); }

    Q_INVOKABLE QStringList moduleTypes() const { return qmldirTypes(QStringLiteral(":/qt/qml/Nv/Macros/qmldir")); }

    Q_INVOKABLE bool open()
    {
        m_bench = std::make_unique<Bench>();
        const bool opened = m_bench->open();
        emit benchChanged();
        return opened;
    }
    Q_INVOKABLE void close()
    {
        m_bench.reset();
        emit benchChanged();
    }

    Q_INVOKABLE QVariant key(const QString &name) const { return QVariant::fromValue(keyNamed(name)); }
    Q_INVOKABLE QUuid macroId(int row) const { return sub() ? sub()->macroId(row) : QUuid(); }
    Q_INVOKABLE QUuid nullId() const { return {}; }

    // The selected macro's events in the profile, as "+Key_A:10".
    Q_INVOKABLE QStringList eventTexts() const
    {
        QStringList texts;
        if (!sub() || !sub()->containsMacro(selected()))
            return texts;
        for (const Event &event : sub()->macroEvents(selected()))
            texts.append(textOf(event));
        return texts;
    }
    Q_INVOKABLE bool setEvents(const QStringList &texts)
    {
        Profiles::Macros::MacroEvents events;
        for (const QString &text : texts) {
            const auto event = eventOf(text);
            if (!event)
                return false;
            events.append(*event);
        }
        return store(events);
    }
    // As many key presses as the device takes.
    Q_INVOKABLE bool fillEvents()
    {
        if (!sub())
            return false;
        Profiles::Macros::MacroEvents events;
        for (int i = 0; i < sub()->maxEventsCount(); ++i)
            events.append(*eventOf(i % 2 ? QStringLiteral("-Key_A:1") : QStringLiteral("+Key_A:1")));
        return store(events);
    }
    // A value kept in the profile for the macro of `row`.
    Q_INVOKABLE bool setStored(int row, const QString &property, int value)
    {
        if (!sub() || row >= sub()->macrosCount())
            return false;
        if (property == QLatin1String("recordingDevice"))
            sub()->setMacroRecordingDevice(sub()->macroId(row), value);
        else if (property == QLatin1String("playbackMode"))
            sub()->setMacroPlaybackMode(sub()->macroId(row), Profiles::Macros::PlaybackMode(value));
        else
            return false;
        return true;
    }
    // A key of the Kestrel's common layer bound to the macro of `row`.
    Q_INVOKABLE bool bindKey(const QString &keyName, int row)
    {
        const auto bindings = m_bench ? m_bench->first->subproperty<Profiles::KeyBindingsProperty>(m_bench->device)
                                      : nullptr;
        if (!bindings || !sub() || row >= sub()->macrosCount())
            return false;
        bindings->setBinding(DeviceProtocol::Bindings::BindingLayer::Common, keyNamed(keyName),
                             {DeviceProtocol::Bindings::MacroBinding{sub()->macroId(row)}});
        return true;
    }
    // A press and release of the PC's key, as the capture reports them.
    Q_INVOKABLE bool tap(const QString &keyName)
    {
        const DeviceKey::Id key = keyNamed(keyName);
        for (int code = 1; m_bench && code < 256; ++code) {
            if (DeviceKey::fromVirtualKey(code) == key) {
                m_bench->capture->tap(code);
                return true;
            }
        }
        return false;
    }

signals:
    void benchChanged();

private:
    std::shared_ptr<Profiles::MacrosSubproperty> sub() const { return m_bench ? m_bench->macros() : nullptr; }
    QUuid selected() const { return m_bench ? m_bench->macroList->selectedMacroId() : QUuid(); }
    bool store(const Profiles::Macros::MacroEvents &events)
    {
        if (!sub() || !sub()->containsMacro(selected()))
            return false;
        sub()->setMacroEvents(selected(), events);
        return true;
    }

    std::unique_ptr<Bench> m_bench;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_macros_qml, MacrosSetup)
#include "tst_macros_qml.moc"
