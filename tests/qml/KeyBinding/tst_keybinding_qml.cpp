#include "qml/common/CatalogueSwitch.h"
#include "qml/common/MessageRecorder.h"
#include "qml/common/QmlTestSetup.h"
#include "ui/keybinding/KeyBindingEnums.h"

#include "../../ui/keybinding/KeyBindingBench.h"

#include "keys/ids/DeviceKey.h"

#include <QMetaEnum>
#include <QtQuickTest>

#include <memory>
#include <optional>

// The key-binding screen's models over emulated devices of the shipped
// models, as the program makes them, and what those devices hold.
class KeyBindingSetup : public TestBench::QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(Ui::KeyBinding::KeyBindingMode::EnumType macrosMode READ macrosMode CONSTANT)
    Q_PROPERTY(Ui::KeyBinding::BindingFunction::EnumType disable READ disable CONSTANT)
    Q_PROPERTY(Ui::KeyBinding::KeyBindingModel *keyBindingModel READ keyBindingModel NOTIFY benchChanged)
    Q_PROPERTY(Ui::Macros::MacroListModel *macroListModel READ macroListModel NOTIFY benchChanged)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)

public:
    Ui::KeyBinding::KeyBindingModeEnum macrosMode() const { return Ui::KeyBinding::KeyBindingMode::Macros; }
    Ui::KeyBinding::BindingFunctionEnum disable() const { return Ui::KeyBinding::BindingFunction::Disable; }
    Ui::KeyBinding::KeyBindingModel *keyBindingModel() const { return m_bench ? &m_bench->model : nullptr; }
    Ui::Macros::MacroListModel *macroListModel() const { return m_bench ? m_bench->macroList.get() : nullptr; }

    QString galleryPath() const { return QStringLiteral(TAVRIN_KEYBINDING_GALLERY_PATH); }

    // The program's catalogue of `language`, the documents translated again.
    Q_INVOKABLE bool useLanguage(const QString &language)
    {
        return m_engine && m_catalogue.use(language, m_engine);
    }

    // Plugs the Kestrel and the Falcon Arc in and shows the named one.
    Q_INVOKABLE bool open(const QString &shown)
    {
        m_bench = std::make_unique<KeyBindingTest::Bench>();
        m_bench->audioOutputs = {{"alsa_output.pci.analog", QStringLiteral("Speakers")},
                                 {"bluez_sink.1", QStringLiteral("Headset")}};
        if (!m_bench->open())
            return false;
        m_bench->show(shown == QLatin1String("Kestrel") ? m_bench->kestrel : m_bench->falcon);
        emit benchChanged();
        return true;
    }
    Q_INVOKABLE void close()
    {
        m_bench.reset();
        emit benchChanged();
    }
    // The device gone while the screen shows it, as an unplug does.
    Q_INVOKABLE void unplug()
    {
        if (!m_bench)
            return;
        m_bench->show(nullptr);
        m_bench->actualizers.clear();
        m_bench->unplug();
    }

    // A key's identifier by its name ("Key_A").
    Q_INVOKABLE QVariant key(const QString &name) const
    {
        return QVariant::fromValue(
            DeviceKey::Id(QMetaEnum::fromType<DeviceKey::Id>().keyToValue(name.toLatin1().constData())));
    }

    // A standard key with modifier bits stored for the Kestrel's key on
    // its common layer, as a profile may hold it.
    Q_INVOKABLE bool bindStandardKey(const QString &keyName, const QString &remapName, int modifiers)
    {
        const auto sub = m_bench ? m_bench->bindings(m_bench->kestrel) : nullptr;
        if (!sub)
            return false;
        sub->setBinding(DeviceProtocol::Bindings::BindingLayer::Common, key(keyName).value<DeviceKey::Id>(),
                        {DeviceProtocol::Bindings::StandardKeyBinding{
                            key(remapName).value<DeviceKey::Id>(),
                            DeviceProtocol::Bindings::Modifiers::fromInt(modifiers)}});
        return true;
    }

    // A macro more in the first profile for the named device, once the
    // device holds it: a binding to it is written only then.
    Q_INVOKABLE bool createMacro(const QString &device)
    {
        if (!m_bench)
            return false;
        const DeviceControllerPtr dev = device == QLatin1String("Kestrel") ? m_bench->kestrel : m_bench->falcon;
        const auto macros = m_bench->first->subproperty<Profiles::MacrosProperty>(dev);
        if (!macros)
            return false;
        const int before = m_bench->heldMacros(dev);
        macros->createMacro();
        return TestSupport::waitUntil([&] { return m_bench->heldMacros(dev) > before; }, 15000);
    }

    // The warnings and criticals logged from now until stopMessages().
    Q_INVOKABLE void clearMessages()
    {
        m_messages.reset();
        m_messages.emplace();
        m_messages->clear();
    }
    Q_INVOKABLE int messages(const QString &pattern) const { return m_messages ? m_messages->count(pattern) : 0; }
    Q_INVOKABLE void stopMessages() { m_messages.reset(); }

    // What the named device holds: one text per bound key.
    Q_INVOKABLE QStringList held(const QString &device) const
    {
        QStringList texts;
        if (!m_bench)
            return texts;
        const auto actions =
            m_bench->held(device == QLatin1String("Kestrel") ? m_bench->kestrel : m_bench->falcon);
        for (const Tandem::Action &action : actions)
            texts.append(action.toString());
        texts.sort();
        return texts;
    }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_engine = engine;
        QmlTestSetup::qmlEngineAvailable(engine);
    }

signals:
    void benchChanged();

private:
    std::unique_ptr<KeyBindingTest::Bench> m_bench;
    QQmlEngine *m_engine = nullptr;
    TestBench::CatalogueSwitch m_catalogue;
    // Recording only while a test asks: the test log's own handler, which
    // it passes messages on to, is gone once the tests have run.
    std::optional<TestBench::MessageRecorder> m_messages;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_keybinding_qml, KeyBindingSetup)
#include "tst_keybinding_qml.moc"
