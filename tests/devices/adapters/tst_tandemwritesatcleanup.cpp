// A clean-up closes a device only once its features' writes have ended: the
// macros, the media dock's debounced config and the bindings asked for just
// before it reach the Kestrel twin, the bindings that wait for their macro
// too, and a device that never answers is given up at the bound, with what
// was cut off in the log, and closed there without waiting for it.

#include "EmulatedDeviceStack.h"
#include "common/LogCapture.h"
#include "devices/adapters/TandemBindingFeature.h"
#include "devices/adapters/TandemLightingsFeature.h"
#include "devices/adapters/TandemMacrosFeature.h"
#include "devices/adapters/TandemMediaDockModuleFeature.h"
#include "devices/adapters/TandemNumpadModuleFeature.h"
#include "protocol/common/TappedWire.h"
#include "protocol/emulation/EmulatorStateFile.h"
#include "protocol/emulation/TandemEmulationFacade.h"
#include "protocol/wire/CommandIds.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>

using namespace DeviceProtocol;
using DeviceManifest::FeatureId;
using DeviceKey::Id;

namespace {

const QString EmulatorLog = QStringLiteral("tandem.emulation_transport");

// What the twin holds, as the emulation's state file has it.
QJsonObject held(const EmulatedDeviceStack &stack)
{
    std::lock_guard lock(*stack.device()->deviceLock());
    return Tandem::EmulatorStateFile::describe(stack.device()->device());
}

QJsonArray heldKeys(const QJsonObject &device)
{
    const QJsonArray layers = device[QStringLiteral("bindings")][QStringLiteral("layers")].toArray();
    for (const QJsonValue &layer : layers) {
        if (layer[QStringLiteral("layer")].toInt() == 0)
            return layer[QStringLiteral("keys")].toArray();
    }
    return {};
}

// The first common-layer key of that kind; null without one.
QJsonObject heldKeyOfKind(const QJsonObject &device, const QString &kind)
{
    for (const QJsonValue &key : heldKeys(device)) {
        if (key[QStringLiteral("kind")].toString() == kind)
            return key.toObject();
    }
    return {};
}

Macros::Macro typedA(int delay)
{
    const QList<Macros::Event> events {Macros::Event {Macros::KeyboardKeyPressEvent {Id::Key_A}, quint64(delay)},
                                       Macros::Event {Macros::KeyboardKeyReleaseEvent {Id::Key_A}, 0}};
    return Macros::Macro {QUuid::createUuid(), QStringLiteral("typed"), Macros::MacroConfig {Macros::PlaybackMode::Once},
                          events};
}

struct Features
{
    explicit Features(EmulatedDeviceStack &stack)
        : macros(stack.feature<TandemMacrosFeature>(FeatureId::Macros))
        , dock(stack.feature<TandemMediaDockModuleFeature>(FeatureId::MediaDock))
        , bindings(stack.feature<TandemBindingFeature>(FeatureId::KeyBinding))
    {
    }
    std::shared_ptr<TandemMacrosFeature> macros;
    std::shared_ptr<TandemMediaDockModuleFeature> dock;
    std::shared_ptr<TandemBindingFeature> bindings;
};

} // namespace

class TandemWritesAtCleanupTest : public QObject
{
    Q_OBJECT

private slots:
    void writesAskedForJustBeforeReachTheDevice_data();
    void writesAskedForJustBeforeReachTheDevice();
    void deviceThatNeverAnswersIsGivenUpAtTheBound();
    void deviceThatNeverAnswersIsClosedAtTheBound();
};

namespace {

struct Case
{
    const char *name;
    std::function<void(const Features &)> write;
    std::function<QJsonValue(const QJsonObject &)> read;
    QJsonValue expected;
};

const QList<Case> &cases()
{
    static const Macros::Macro macro = typedA(1025);
    static const QList<Case> table {
        {"a macro's delay", [](const Features &f) { f.macros->setMacros({macro}); },
         [](const QJsonObject &d) {
             return d[QStringLiteral("macros")][QStringLiteral("list")][0][QStringLiteral("events")][0][QStringLiteral("delay")];
         },
         1025},
        // Within its debounce.
        {"the dock's idle time",
         [](const Features &f) {
             MediaDockModule::Config config = f.dock->config();
             config.activateAfter = std::chrono::seconds(30);
             f.dock->setConfig(config);
         },
         [](const QJsonObject &d) { return d[QStringLiteral("mediaDock")][QStringLiteral("activateAfter")]; }, 30},
        {"an auto-fire rate",
         [](const Features &f) {
             const Bindings::Binding autoFire {Bindings::MouseButtonBinding {Bindings::MouseButtonAction::LeftBtn, false,
                                                                              false, 9}};
             f.bindings->setBindings({{Bindings::BindingLayer::Common, {{Id::Key_A, autoFire}}}});
         },
         [](const QJsonObject &d) { return heldKeyOfKind(d, QStringLiteral("Mouse"))[QStringLiteral("clicksPerSecond")]; },
         9},
        // Their bindings are written once the macros' write has given the
        // macro its device id, one request after the other.
        {"keys bound to a macro written with them",
         [](const Features &f) {
             f.macros->setMacros({macro});
             const Bindings::Binding toMacro {Bindings::MacroBinding {macro.id}};
             f.bindings->setBindings({{Bindings::BindingLayer::Common, {{Id::Key_B, toMacro}, {Id::Key_C, toMacro}}}});
         },
         [](const QJsonObject &d) {
             const QJsonArray keys = heldKeys(d);
             return int(std::count_if(keys.begin(), keys.end(), [](const QJsonValue &key) {
                 return key[QStringLiteral("kind")].toString() == QLatin1String("Macros");
             }));
         },
         2},
    };
    return table;
}

} // namespace

void TandemWritesAtCleanupTest::writesAskedForJustBeforeReachTheDevice_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < cases().size(); ++row)
        QTest::newRow(cases().at(row).name) << row;
}

void TandemWritesAtCleanupTest::writesAskedForJustBeforeReachTheDevice()
{
    QFETCH(int, row);
    const Case &c = cases().at(row);
    EmulatedDeviceStack stack("kestrel");
    QVERIFY(stack.open());
    const Features features(stack);
    QVERIFY(features.macros && features.dock && features.bindings);
    // Nothing waits: no wait.
    QVERIFY(stack.protocol->finishWrites().isFinished());
    LogCapture log({EmulatorLog}, true);
    c.write(features);
    QVERIFY(EmulatedDeviceStack::settle(stack.protocol->deinitAfterWrites()));
    QCOMPARE(c.read(held(stack)), c.expected);
    // The session closed last.
    const QStringList requests = log.messages();
    QVERIFY2(!requests.isEmpty() && requests.last().startsWith(QStringLiteral("Close sesion")),
             qPrintable(requests.join(u'\n')));
}

// The dock's config held on the wire: the first write times out, the one
// asked for behind it is under way at the bound. The session is closed all
// the same, after the bound, and the log names the device, the feature and
// what was cut off.
void TandemWritesAtCleanupTest::deviceThatNeverAnswersIsGivenUpAtTheBound()
{
    std::atomic<bool> silent = false;
    std::shared_ptr<TandemTest::TappedWire> wire;
    EmulatedDeviceStack stack("kestrel", {}, [&](std::shared_ptr<Tandem::TandemEmulationTransport> device) {
        wire = std::make_shared<TandemTest::TappedWire>(std::move(device), [&](const QByteArray &frame) {
            return silent && TandemTest::isRequest(frame, TD_FeatureId_MediaDockModule, TD_MediaDock_Command_SetConfig);
        });
        return wire;
    });
    QVERIFY(stack.open());
    const Features features(stack);
    QVERIFY(features.dock);
    silent = true;
    LogCapture log("tandem_protocol");
    MediaDockModule::Config config = features.dock->config();
    config.activateAfter = std::chrono::seconds(30);
    features.dock->setConfig(config);
    QElapsedTimer clock;
    clock.start();
    const QFuture<std::true_type> closed = stack.protocol->deinitAfterWrites();
    config.activateAfter = std::chrono::seconds(40);
    features.dock->setConfig(config);
    QVERIFY(EmulatedDeviceStack::settle(closed, 20000));
    // Coarse timers may fire up to 5% early.
    QVERIFY2(clock.elapsed() >= ITandemProtocol::WritesBound.count() * 95 / 100, qPrintable(QString::number(clock.elapsed())));
    const QString cut = QStringLiteral("%1 MediaDockModule writes cut off after %2 ms: MediaDockConfig")
                                .arg(stack.protocol->debugName())
                                .arg(ITandemProtocol::WritesBound.count());
    QVERIFY2(log.messages().contains(cut), qPrintable(log.messages().join(u'\n')));
    wire->release();
}

// A device that has stopped answering, and a numpad picture, the dock's
// config and two custom-layer lists asked for just before the clean-up (the
// second list waiting for the first): at the bound some of them are on the
// wire, the others behind them. The clean-up ends at the bound all the same,
// well before what is under way there would time out (each request waits
// 2 s for its answer, the session's close too), and the device is then
// destroyed with those writes still under way.
void TandemWritesAtCleanupTest::deviceThatNeverAnswersIsClosedAtTheBound()
{
    using namespace DeviceProtocol::Lightings;
    std::atomic<bool> silent = false;
    auto stack = std::make_unique<EmulatedDeviceStack>(
        "kestrel", EmulatedDeviceStack::ManifestEdit {}, [&](std::shared_ptr<Tandem::TandemEmulationTransport> device) {
            return std::make_shared<TandemTest::TappedWire>(std::move(device), TandemTest::TappedWire::Pick {},
                                                            [&](const QByteArray &) { return silent.load(); });
        });
    QVERIFY(stack->open());
    const Features features(*stack);
    const auto numpad = stack->feature<TandemNumpadModuleFeature>(FeatureId::Numpad);
    const auto lightings = stack->feature<TandemLightingsFeature>(FeatureId::OnDeviceLightings);
    QVERIFY(features.dock && numpad && lightings);
    silent = true;
    LogCapture log("tandem_protocol");
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    numpad->setImage(Id::Key_NumpadImage0, picture);
    MediaDockModule::Config config = features.dock->config();
    config.activateAfter = std::chrono::seconds(30);
    features.dock->setConfig(config);
    for (const QString &name : {QStringLiteral("first"), QStringLiteral("second")}) {
        LightingLayer layer;
        layer.id = QUuid::createUuid();
        layer.effect = LightingEffect::Static;
        layer.color = QColor(Qt::yellow);
        layer.brightness = 100;
        layer.name = name;
        layer.assignments = {Id::Key_Q, Id::Key_W};
        lightings->setCustomLayers({layer});
    }
    QElapsedTimer clock;
    clock.start();
    const QFuture<std::true_type> closed = stack->protocol->deinitAfterWrites();
    QVERIFY(EmulatedDeviceStack::settle(closed, 20000));
    const qint64 elapsed = clock.elapsed();
    const qint64 bound = ITandemProtocol::WritesBound.count();
    // Coarse timers may fire up to 5% early. The requests sent once the
    // first ones had timed out (at 2 s) would time out at 4 s, the close
    // behind them later still.
    QVERIFY2(elapsed >= bound * 95 / 100 && elapsed < bound + 900, qPrintable(QString::number(elapsed)));
    for (const char *left : {"Lightings writes cut off after %2 ms: custom layers",
                             "NumpadModule writes cut off after %2 ms: NumpadImage{Key_NumpadImage0}"}) {
        const QString cut = (QStringLiteral("%1 ") + QLatin1String(left)).arg(stack->protocol->debugName()).arg(bound);
        QVERIFY2(log.messages().contains(cut), qPrintable(log.messages().join(u'\n')));
    }
    // What was under way fails as the device goes, and nothing else starts.
    stack.reset();
    QCoreApplication::processEvents();
}

QTEST_GUILESS_MAIN(TandemWritesAtCleanupTest)

#include "tst_tandemwritesatcleanup.moc"
