// The lightings adapter on the Kestrel and Merlin twins, through factory,
// adapter, feature, emulation transport and emulator: mode, general and
// custom layers written and read back, and the player's frames reaching the
// device.

#include "EmulatedDeviceStack.h"
#include "common/LogCapture.h"
#include "common/ThreadWakeups.h"
#include "devices/adapters/TandemLightingsFeature.h"
#include "protocol/engine/TandemAdapter.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/features/LightingsFeature.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <mutex>

using namespace DeviceProtocol::Lightings;
using DeviceManifest::FeatureId;
using Status = DeviceProtocol::IProtocol::Status;
using TestSupport::waitUntil;

namespace {

const QString EmulatorLog = QStringLiteral("tandem.emulation_transport");

int countOf(const QStringList &lines, const QString &text)
{
    return int(lines.filter(text).size());
}

// The buffered command counts of the device's real-time commits.
QList<int> commits(const LogCapture &log)
{
    static const QRegularExpression pattern(QStringLiteral("Committing realtime updates. Commands buffer count: (\\d+)"));
    QList<int> counts;
    for (const QString &line : log.messages()) {
        const auto match = pattern.match(line);
        if (match.hasMatch())
            counts.append(match.captured(1).toInt());
    }
    return counts;
}

LightingLayer staticLayer(const QColor &color, const QList<DeviceKey::Id> &keys, const QString &name = {})
{
    LightingLayer layer;
    layer.id = QUuid::createUuid();
    layer.effect = LightingEffect::Static;
    layer.color = color;
    layer.brightness = 100;
    layer.name = name;
    layer.assignments = keys;
    return layer;
}

// The layer without what a fresh read gives anew.
LightingLayer withoutId(LightingLayer layer)
{
    layer.id = QUuid();
    return layer;
}

// Between the protocol and the emulated device: while held, the host's
// frames wait here, as on a device slow to answer; released, they go on in
// order.
class HeldWire : public Tandem::Transport
{
public:
    explicit HeldWire(std::shared_ptr<Tandem::TandemEmulationTransport> device)
        : m_device(std::move(device))
    {
        connect(m_device.get(), &Tandem::Transport::frameReceived, this, &Tandem::Transport::frameReceived,
                Qt::DirectConnection);
        connect(m_device.get(), &Tandem::Transport::readFailed, this, &Tandem::Transport::readFailed,
                Qt::DirectConnection);
    }
    quint16 outgoingFrameSize() const override { return m_device->outgoingFrameSize(); }
    quint16 incomingFrameSize() const override { return m_device->incomingFrameSize(); }
    bool isEmulated() const override { return true; }
    Status writeFrame(const QByteArray &frame) override
    {
        std::lock_guard lock(m_lock);
        if (m_holding) {
            m_held.append(frame);
            return Ok;
        }
        return m_device->writeFrame(frame);
    }
    void hold()
    {
        std::lock_guard lock(m_lock);
        m_holding = true;
    }
    void release()
    {
        std::lock_guard lock(m_lock);
        m_holding = false;
        for (const QByteArray &frame : std::as_const(m_held))
            m_device->writeFrame(frame);
        m_held.clear();
    }

private:
    std::shared_ptr<Tandem::TandemEmulationTransport> m_device;
    std::mutex m_lock;
    bool m_holding = false;
    QList<QByteArray> m_held;
};

struct Lit
{
    explicit Lit(const char *model, const EmulatedDeviceStack::ManifestEdit &edit = {},
                 const EmulatedDeviceStack::DescriptionEdit &describe = {})
        : stack(model, edit, [this](std::shared_ptr<Tandem::TandemEmulationTransport> device) {
            wire = std::make_shared<HeldWire>(std::move(device));
            return wire;
        }, describe)
    {
    }
    bool open()
    {
        if (!stack.open())
            return false;
        lightings = stack.feature<TandemLightingsFeature>(FeatureId::OnDeviceLightings);
        return lightings != nullptr;
    }
    QList<DeviceKey::Id> ledKeys(int count) const { return stack.ledKeys(count); }
    // A second adapter on the same device reads what the device holds.
    std::shared_ptr<TandemLightingsFeature> readBack()
    {
        auto fresh = std::make_shared<TandemLightingsFeature>(stack.protocol);
        const auto done = fresh->init();
        if (!EmulatedDeviceStack::settle(done) || done.isCanceled() || done.isResultReadyAt(0) == false)
            return nullptr;
        return fresh;
    }
    bool switchTo(LightingMode mode)
    {
        QSignalSpy changed(lightings.get(), &DeviceProtocol::ILightings::lightingModeChanged);
        lightings->setLightingMode(mode);
        return waitUntil([&] { return changed.count() == 1; });
    }

    std::shared_ptr<HeldWire> wire;
    EmulatedDeviceStack stack;
    std::shared_ptr<TandemLightingsFeature> lightings;
};

// What a frame spy held when the adapter last took a mode. The player
// resumes just before, and its frames reach this thread queued after it, so
// every frame past the count is the new mode's, however early it comes.
struct FramesAtModeChange
{
    FramesAtModeChange(DeviceProtocol::ILightings *lightings, QSignalSpy &frames)
    {
        QObject::connect(lightings, &DeviceProtocol::ILightings::lightingModeChanged, &frames,
                         [this, &frames] { count = frames.count(); });
    }
    qsizetype count = -1;
};

// A wave that changes the picture on every frame.
LightingLayer waveLayer(const QList<DeviceKey::Id> &keys)
{
    LightingLayer layer;
    layer.id = QUuid::createUuid();
    layer.effect = LightingEffect::ColorWave;
    layer.color = Dual {QColor(255, 0, 0), QColor(0, 0, 255)};
    layer.direction = LightingDirection::Left;
    layer.speed = 100;
    layer.brightness = 100;
    layer.assignments = keys;
    return layer;
}

// `count` more lit keys than the model has, after its last LED, in a row
// under its picture.
EmulatedDeviceStack::ManifestEdit withExtraLeds(int count)
{
    return [count](DeviceManifest::Manifest &manifest) {
        auto lighting = manifest.config<FeatureId::OnDeviceLightings>();
        auto layout = manifest.config<FeatureId::DeviceLayout>();
        int lastLed = -1;
        for (int led : std::as_const(lighting->mapping.base))
            lastLed = qMax(lastLed, led);
        for (int i = 0; i < count; ++i) {
            const auto key = DeviceKey::Id(100000 + i);
            lighting->mapping.base.insert(key, lastLed + 1 + i);
            for (auto &purposes : layout->main) {
                for (auto &geometry : purposes)
                    geometry.ledMasks.insert(key, {QUrl(), QRectF(10 * (i % 40), 1000 + 10 * (i / 40), 8, 8)});
            }
        }
        manifest.setConfig<FeatureId::OnDeviceLightings>(*lighting);
        manifest.setConfig<FeatureId::DeviceLayout>(*layout);
    };
}

} // namespace

class TandemLightingsFeatureTest : public QObject
{
    Q_OBJECT

private slots:
    // TAVRIN_TEST_FINISH_HOLD_US widens the window between a request future
    // being marked finished and its continuation running (stress runs only).
    void initTestCase()
    {
        if (const int hold = qEnvironmentVariableIntValue("TAVRIN_TEST_FINISH_HOLD_US"); hold > 0)
            Tandem::TandemAdapter::holdFinishesForTesting(std::chrono::microseconds(hold));
    }
    void initPerModel_data();
    void initPerModel();
    void realtimeAtStartIsRestarted();
    void ledsOfEachModel_data();
    void ledsOfEachModel();
    void generalLayerReadBack_data();
    void generalLayerReadBack();
    void directionlessLayerRepaired();
    void customLayersReadBack();
    void customLayersLocalOnMerlin();
    void customLayersLatestRequestWins();
    void customLayersCapped();
    void refusedLayersStandUntilLayersAreTaken();
    void quickModeSwitchesEndInTheLastOne();
    void generalLayerAskedBackWhileAnotherIsOnItsWay();
    void failedModeSwitchIsAWarning();
    void realtimeFramesReachTheDevice();
    void longFramesCommitOnce();
    void slowDeviceGetsTheNewestFrame();
    void framesStayOffTheDeviceOutsideCustom();
    void generalModeRendersOnlyForAListener();
};

void TandemLightingsFeatureTest::initPerModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("readsCustomLayers");
    QTest::newRow("Kestrel") << "kestrel" << true;
    QTest::newRow("Merlin") << "merlin" << false;
}

void TandemLightingsFeatureTest::initPerModel()
{
    QFETCH(QString, model);
    QFETCH(bool, readsCustomLayers);

    LogCapture log({QStringLiteral("future_utils.tasks_sequence")}, true);
    Lit lit(qPrintable(model));
    QVERIFY(lit.open());
    QCOMPARE(lit.stack.protocol->status(), Status::Ok);
    QCOMPARE(lit.lightings->metaObject()->className(), "TandemLightingsFeature");
    QCOMPARE(lit.lightings->lightingMode(), LightingMode::Off);
    QVERIFY(lit.lightings->customLayers().isEmpty());
    QCOMPARE(countOf(log.messages(), QStringLiteral("Init mode")) > 0, true);
    QCOMPARE(countOf(log.messages(), QStringLiteral("Init custom layers")) > 0, readsCustomLayers);
    QCOMPARE(countOf(log.messages(), QStringLiteral("Init lighting player")) > 0, true);
}

void TandemLightingsFeatureTest::ledsOfEachModel_data()
{
    using DeviceKey::Id;
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<Id>>("lit");
    QTest::addColumn<QList<Id>>("unlit");
    // The emulated Kestrel is an ISO one: its backslash has the LED index -1.
    QTest::newRow("Kestrel") << "kestrel" << QList<Id>{Id::Key_NonUsTilde, Id::Key_MediaDockLeft, Id::Led_MediaDockMenu}
                             << QList<Id>{Id::Key_Backslash, Id::Key_Dial, Id::Key_DialRing, Id::Key_DialRotateLeft,
                                          Id::None};
    for (const char *mouse : {"falcon-arc", "falcon-even"}) {
        QTest::newRow(mouse) << mouse << QList<Id>{Id::Key_MouseMiddleButton, Id::Key_MouseDPI}
                             << QList<Id>{Id::Key_MouseLeftButton, Id::Key_MouseRightButton, Id::Key_MouseForward};
    }
}

void TandemLightingsFeatureTest::ledsOfEachModel()
{
    QFETCH(QString, model);
    QFETCH(QList<DeviceKey::Id>, lit);
    QFETCH(QList<DeviceKey::Id>, unlit);
    Lit device(qPrintable(model));
    QVERIFY(device.open());
    for (const DeviceKey::Id key : lit)
        QVERIFY2(device.lightings->hasLed(key), qPrintable(DeviceKey::toString(key)));
    for (const DeviceKey::Id key : unlit)
        QVERIFY2(!device.lightings->hasLed(key), qPrintable(DeviceKey::toString(key)));
}

void TandemLightingsFeatureTest::realtimeAtStartIsRestarted()
{
    Lit lit("kestrel");
    QVERIFY(lit.open());
    QVERIFY(lit.switchTo(LightingMode::Custom));

    LogCapture log({EmulatorLog}, true);
    auto fresh = lit.readBack();
    QVERIFY(fresh);
    QCOMPARE(fresh->lightingMode(), LightingMode::Custom);
    const QStringList sets = log.messages().filter(QStringLiteral("Set lighting mode."));
    QCOMPARE(sets, (QStringList {"Set lighting mode. Mode 1", "Set lighting mode. Mode 3"}));
}

void TandemLightingsFeatureTest::generalLayerReadBack_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("deviceBrightness");
    QTest::newRow("Kestrel") << "kestrel" << 80 << 80;
    // Merlin keeps brightness out of 255 and reads it back as percent.
    QTest::newRow("Merlin 80") << "merlin" << 80 << 204;
    QTest::newRow("Merlin 1") << "merlin" << 1 << 3;
    QTest::newRow("Merlin 50") << "merlin" << 50 << 128;
    QTest::newRow("Merlin 100") << "merlin" << 100 << 255;
}

void TandemLightingsFeatureTest::generalLayerReadBack()
{
    QFETCH(QString, model);
    QFETCH(int, brightness);
    QFETCH(int, deviceBrightness);

    Lit lit(qPrintable(model));
    QVERIFY(lit.open());
    LightingLayer layer;
    layer.effect = LightingEffect::ColorWave;
    layer.color = Dual {QColor(255, 0, 0), QColor(0, 0, 255)};
    layer.direction = LightingDirection::Left;
    layer.speed = 30;
    layer.brightness = brightness;

    QSignalSpy changed(lit.lightings.get(), &DeviceProtocol::ILightings::generalLayerChanged);
    lit.lightings->setGeneralLayer(layer);
    QVERIFY(waitUntil([&] { return changed.count() == 1; }));
    QVERIFY(lit.lightings->generalLayer() == layer);
    // The same layer again sends nothing.
    lit.lightings->setGeneralLayer(layer);
    lit.stack.settle();
    QCOMPARE(changed.count(), 1);

    const auto held = lit.stack.protocol->facade()->lightingsFeature()->getLayerConfig(0);
    QVERIFY(EmulatedDeviceStack::settle(held));
    QCOMPARE(int(held.result().brightness), deviceBrightness);

    auto fresh = lit.readBack();
    QVERIFY(fresh);
    QVERIFY2(fresh->generalLayer() == layer, qPrintable(layerText(fresh->generalLayer())));
}

void TandemLightingsFeatureTest::directionlessLayerRepaired()
{
    // An old profile's wave without a direction goes out with the effect's own.
    Lit lit("kestrel");
    QVERIFY(lit.open());
    LightingLayer wave = staticLayer(Qt::red, lit.ledKeys(3));
    wave.effect = LightingEffect::Matrix;
    wave.speed = 40;
    lit.lightings->setCustomLayers({wave});
    QVERIFY(waitUntil([&] { return lit.lightings->customLayers().size() == 1; }));
    auto fresh = lit.readBack();
    QVERIFY(fresh);
    QCOMPARE(fresh->customLayers().size(), 1);
    QCOMPARE(fresh->customLayers().at(0).direction, LightingDirection::Down);
}

void TandemLightingsFeatureTest::customLayersReadBack()
{
    Lit lit("kestrel");
    QVERIFY(lit.open());
    const QList<DeviceKey::Id> keys = lit.ledKeys(6);
    QCOMPARE(keys.size(), 6);
    LightingLayer wave;
    wave.id = QUuid::createUuid();
    wave.effect = LightingEffect::Tornado;
    wave.color = Gradient {{QColor(255, 0, 0), 0.0}, {QColor(0, 255, 0), 0.5}, {QColor(0, 0, 255), 1.0}};
    wave.direction = LightingDirection::Counterclockwise;
    wave.speed = 70;
    wave.brightness = 60;
    wave.name = QStringLiteral("Wirbel");
    wave.assignments = keys.mid(3);
    LightingLayer unassigned = staticLayer(Qt::white, keys);
    unassigned.effect = LightingEffect::Unassigned;
    const QList<LightingLayer> requested {staticLayer(QColor(10, 20, 30), keys.mid(0, 3), QStringLiteral("Base")),
                                          unassigned, wave};

    LogCapture log({EmulatorLog}, true);
    QSignalSpy changed(lit.lightings.get(), &DeviceProtocol::ILightings::customLayersChanged);
    lit.lightings->setCustomLayers(requested);
    QVERIFY(waitUntil([&] { return changed.count() == 1; }));
    QCOMPARE(lit.lightings->customLayers().size(), 2);
    QCOMPARE(countOf(log.messages(), QStringLiteral("Set layers layout")), 1);

    // Unchanged: nothing more goes out.
    lit.lightings->setCustomLayers(requested);
    lit.stack.settle();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(countOf(log.messages(), QStringLiteral("Set layers layout")), 1);

    auto fresh = lit.readBack();
    QVERIFY(fresh);
    const QList<LightingLayer> read = fresh->customLayers();
    QCOMPARE(read.size(), 2);
    QVERIFY(!read.at(0).id.isNull());
    QVERIFY(read.at(0).id != requested.at(0).id);
    QVERIFY2(withoutId(read.at(0)) == withoutId(requested.at(0)), qPrintable(layerText(read.at(0))));
    QVERIFY2(withoutId(read.at(1)) == withoutId(wave), qPrintable(layerText(read.at(1))));
}

void TandemLightingsFeatureTest::customLayersLocalOnMerlin()
{
    Lit lit("merlin");
    QVERIFY(lit.open());
    LogCapture log({EmulatorLog}, true);
    QSignalSpy changed(lit.lightings.get(), &DeviceProtocol::ILightings::customLayersChanged);
    const QList<LightingLayer> layers {staticLayer(Qt::red, lit.ledKeys(2))};
    lit.lightings->setCustomLayers(layers);
    QCOMPARE(changed.count(), 1);
    QVERIFY(lit.lightings->customLayers() == layers);
    lit.stack.settle();
    QVERIFY(log.messages().filter(QStringLiteral("layer")).isEmpty());
}

void TandemLightingsFeatureTest::customLayersLatestRequestWins()
{
    Lit lit("kestrel");
    QVERIFY(lit.open());
    const QList<DeviceKey::Id> keys = lit.ledKeys(4);
    const QList<LightingLayer> first {staticLayer(Qt::red, keys.mid(0, 2))};
    const QList<LightingLayer> second {staticLayer(Qt::green, keys.mid(2, 2)), staticLayer(Qt::blue, keys.mid(0, 1))};
    const QList<LightingLayer> third {staticLayer(Qt::yellow, keys)};

    LogCapture log({EmulatorLog}, true);
    {
        // Requests at once: no answer comes in between, however slow the run.
        const Tandem::TandemEmulationTransport::DeliveryHold together(*lit.stack.transport);
        lit.lightings->setCustomLayers(first);
        lit.lightings->setCustomLayers(second);
        lit.lightings->setCustomLayers(third);
    }
    QVERIFY(waitUntil([&] { return lit.lightings->customLayers() == third; }));
    lit.stack.settle();
    QVERIFY(lit.lightings->customLayers() == third);
    // The second request was overtaken while the first was being written.
    QCOMPARE(countOf(log.messages(), QStringLiteral("Set layers layout")), 2);
    auto fresh = lit.readBack();
    QVERIFY(fresh);
    QCOMPARE(fresh->customLayers().size(), 1);
    QVERIFY(withoutId(fresh->customLayers().at(0)) == withoutId(third.at(0)));
}

void TandemLightingsFeatureTest::customLayersCapped()
{
    Lit lit("merlin");
    QVERIFY(lit.open());
    QList<LightingLayer> many;
    for (int i = 0; i < 300; ++i)
        many.append(staticLayer(QColor(i % 256, 0, 0), {}));
    LogCapture log("tandem_protocol.lightings");
    lit.lightings->setCustomLayers(many);
    const QList<LightingLayer> kept = lit.lightings->customLayers();
    QCOMPARE(kept.size(), 255);
    QVERIFY(kept == many.mid(0, 255));
    QCOMPARE(countOf(log.warnings(), QStringLiteral("45 left out")), 1);
}

// A keyboard whose maker gave it room for two layers refuses a layout of
// three: the adapter keeps the layers the keyboard holds and stands refused,
// once however often the layers are refused again and whatever else the
// keyboard takes meanwhile, until a write of the layers is taken.
void TandemLightingsFeatureTest::refusedLayersStandUntilLayersAreTaken()
{
    Lit lit("kestrel", {}, [](EmulatedDeviceDescription &description) { description.lightingLayerCount = 2; });
    QVERIFY(lit.open());
    const QList<DeviceKey::Id> keys = lit.ledKeys(3);
    const QList<LightingLayer> two {staticLayer(Qt::red, keys.mid(0, 1)), staticLayer(Qt::green, keys.mid(1, 1))};
    lit.lightings->setCustomLayers(two);
    QVERIFY(waitUntil([&] { return lit.lightings->customLayers() == two; }));
    QVERIFY(!lit.lightings->hasRefusedWrites());

    LogCapture log("tandem_protocol.lightings");
    QSignalSpy changed(lit.lightings.get(), &DeviceProtocol::ILightings::refusedWritesChanged);
    const auto refusals = [&] { return log.warnings().filter(QStringLiteral("Set custom layers failed")).size(); };
    QList<LightingLayer> three = two;
    three.prepend(staticLayer(Qt::blue, keys.mid(2, 1)));
    lit.lightings->setCustomLayers(three);
    QVERIFY(waitUntil([&] { return changed.count() == 1; }));
    QVERIFY(lit.lightings->hasRefusedWrites());
    QCOMPARE(refusals(), 1);
    QVERIFY(lit.lightings->customLayers() == two);

    three.first().color = QColor(Qt::yellow);
    lit.lightings->setCustomLayers(three);
    QVERIFY(lit.switchTo(LightingMode::General));
    QVERIFY(waitUntil([&] { return refusals() == 2; }));
    lit.stack.settle();
    QCOMPARE(changed.count(), 1);
    QVERIFY(lit.lightings->hasRefusedWrites());
    auto fresh = lit.readBack();
    QVERIFY(fresh);
    QCOMPARE(fresh->customLayers().size(), 2);

    const QList<LightingLayer> one {three.first()};
    lit.lightings->setCustomLayers(one);
    QVERIFY(waitUntil([&] { return changed.count() == 2; }));
    QVERIFY(!lit.lightings->hasRefusedWrites());
    QVERIFY(lit.lightings->customLayers() == one);
}

void TandemLightingsFeatureTest::quickModeSwitchesEndInTheLastOne()
{
    Lit lit("kestrel");
    QVERIFY(lit.open());
    QVERIFY(lit.switchTo(LightingMode::General));

    LogCapture log({EmulatorLog}, true);
    QSignalSpy changed(lit.lightings.get(), &DeviceProtocol::ILightings::lightingModeChanged);
    lit.lightings->setLightingMode(LightingMode::Custom);
    lit.lightings->setLightingMode(LightingMode::General);
    QVERIFY(waitUntil([&] { return changed.count() == 2; }));
    lit.stack.settle();
    QCOMPARE(lit.lightings->lightingMode(), LightingMode::General);
    QCOMPARE(log.messages().filter(QStringLiteral("Set lighting mode.")),
             (QStringList {"Set lighting mode. Mode 3", "Set lighting mode. Mode 1"}));
    // The same mode once more is dropped.
    lit.lightings->setLightingMode(LightingMode::General);
    lit.stack.settle();
    QCOMPARE(changed.count(), 2);
}

// A quick switch of profiles and back: the layer the device holds, asked
// for again while another is on its way, is written after it.
void TandemLightingsFeatureTest::generalLayerAskedBackWhileAnotherIsOnItsWay()
{
    Lit lit("kestrel");
    QVERIFY(lit.open());
    const LightingLayer held = staticLayer(QColor(0, 170, 255), {});
    QSignalSpy changed(lit.lightings.get(), &DeviceProtocol::ILightings::generalLayerChanged);
    lit.lightings->setGeneralLayer(held);
    QVERIFY(waitUntil([&] { return changed.count() == 1; }));

    LogCapture log({QStringLiteral("tandem_protocol.lightings")}, true);
    LightingLayer other = held;
    other.color = QColor(Qt::red);
    {
        const Tandem::TandemEmulationTransport::DeliveryHold together(*lit.stack.transport);
        lit.lightings->setGeneralLayer(other);
        lit.lightings->setGeneralLayer(held);
        // Each once, however often asked.
        lit.lightings->setGeneralLayer(held);
    }
    QVERIFY(waitUntil([&] { return changed.count() == 3; }));
    lit.stack.settle();
    QVERIFY(lit.lightings->generalLayer() == held);
    QCOMPARE(countOf(log.messages(), QStringLiteral("Set general layer:")), 2);
    auto fresh = lit.readBack();
    QVERIFY(fresh);
    QVERIFY2(withoutId(fresh->generalLayer()) == withoutId(held), qPrintable(layerText(fresh->generalLayer())));
}

void TandemLightingsFeatureTest::failedModeSwitchIsAWarning()
{
    Lit lit("kestrel");
    QVERIFY(lit.open());
    LogCapture log("tandem_protocol.lightings");
    QSignalSpy changed(lit.lightings.get(), &DeviceProtocol::ILightings::lightingModeChanged);
    QSignalSpy frames(lit.lightings.get(), &DeviceProtocol::ILightings::frameRendered);
    const FramesAtModeChange atSwitch(lit.lightings.get(), frames);

    // The switch goes unanswered until it times out.
    lit.wire->hold();
    lit.lightings->setLightingMode(LightingMode::General);
    const bool failed = waitUntil([&] { return !log.warnings().filter(QStringLiteral("failed:")).isEmpty(); }, 6000);
    lit.wire->release();
    QVERIFY(failed);
    QCOMPARE(log.warnings().filter(QStringLiteral("Set lighting mode")).size(), 1);

    // The device may have switched all the same: the adapter follows the
    // request, and the player runs again: the still general layer once more.
    QCOMPARE(lit.lightings->lightingMode(), LightingMode::General);
    QCOMPARE(changed.count(), 1);
    QVERIFY(atSwitch.count >= 0);
    QVERIFY(waitUntil([&] { return frames.count() > atSwitch.count; }));
}

void TandemLightingsFeatureTest::realtimeFramesReachTheDevice()
{
    Lit lit("kestrel");
    QVERIFY(lit.open());
    const QList<DeviceKey::Id> keys = lit.ledKeys(155);
    lit.lightings->setCustomLayers({staticLayer(Qt::red, keys)});
    QVERIFY(waitUntil([&] { return lit.lightings->customLayers().size() == 1; }));

    LogCapture log({EmulatorLog}, true);
    QSignalSpy frames(lit.lightings.get(), &DeviceProtocol::ILightings::frameRendered);
    QVERIFY(lit.switchTo(LightingMode::Custom));
    QVERIFY(waitUntil([&] { return !commits(log).isEmpty(); }));
    int lit_ = 0;
    QVERIFY(waitUntil([&] {
        if (frames.isEmpty())
            return false;
        const auto frame = frames.last().at(0).value<QHash<DeviceKey::Id, QColor>>();
        lit_ = 0;
        for (DeviceKey::Id key : keys)
            lit_ += frame.value(key) == QColor(Qt::red) ? 1 : 0;
        return lit_ > 0;
    }));
    // Every LED of the scene in the first write (the unlit ones black),
    {
        QStringList counts;
        for (int c : commits(log))
            counts << QString::number(c);
        QVERIFY2(commits(log).first() >= lit_, qPrintable(QStringLiteral("lit %1; commits %2; frames %3").arg(lit_).arg(counts.join(u',')).arg(frames.count())));
    }
    // then nothing for a still picture: the same frame again, for a listener
    // that comes, writes nothing. (A frame drawn before the switch may have
    // gone out before the picture.)
    lit.stack.settle();
    const qsizetype written = commits(log).size();
    QSignalSpy again(lit.lightings.get(), &DeviceProtocol::ILightings::frameRendered);
    QVERIFY(waitUntil([&] { return !again.isEmpty(); }));
    lit.stack.settle();
    QCOMPARE(commits(log).size(), written);
}

void TandemLightingsFeatureTest::longFramesCommitOnce()
{
    // The first custom frame writes every LED of the scene, here more than
    // one update holds: several updates go out, and one commit after them.
    Lit lit("kestrel", withExtraLeds(200));
    QVERIFY(lit.open());
    LogCapture log({EmulatorLog}, true);
    QSignalSpy frames(lit.lightings.get(), &DeviceProtocol::ILightings::frameRendered);
    QVERIFY(lit.switchTo(LightingMode::Custom));
    QVERIFY(waitUntil([&] { return !commits(log).isEmpty(); }));
    // Dark throughout: the same frame again, for a listener that comes, and
    // no other write.
    QVERIFY(waitUntil([&] { return !frames.isEmpty(); }));
    QSignalSpy again(lit.lightings.get(), &DeviceProtocol::ILightings::frameRendered);
    QVERIFY(waitUntil([&] { return !again.isEmpty(); }));
    lit.stack.settle();
    QCOMPARE(commits(log).size(), 1);
    QVERIFY2(commits(log).first() > 255, qPrintable(QString::number(commits(log).first())));
    QVERIFY(log.warnings().isEmpty());
}

void TandemLightingsFeatureTest::slowDeviceGetsTheNewestFrame()
{
    Lit lit("kestrel");
    QVERIFY(lit.open());
    lit.lightings->setCustomLayers({waveLayer(lit.ledKeys(155))});
    QVERIFY(waitUntil([&] { return lit.lightings->customLayers().size() == 1; }));

    LogCapture log({EmulatorLog}, true);
    QSignalSpy frames(lit.lightings.get(), &DeviceProtocol::ILightings::frameRendered);
    QVERIFY(lit.switchTo(LightingMode::Custom));
    QVERIFY(waitUntil([&] { return commits(log).size() >= 2; }));

    // The device stops answering for a dozen frames. (A write going on
    // when the hold begins ends before it; the device commits in its turn.)
    lit.wire->hold();
    const qsizetype before = commits(log).size();
    const qsizetype rendered = frames.count();
    QVERIFY(waitUntil([&] { return frames.count() >= rendered + 12; }));
    QCOMPARE(commits(log).size(), before);

    // Then the write in flight ends, the newest frame follows it, and the
    // frames in between are never sent: every frame drawn since adds one
    // write at most. (Frames reach the spy as they reach the adapter.)
    const qsizetype atRelease = frames.count();
    lit.wire->release();
    QVERIFY(waitUntil([&] { return commits(log).size() >= before + 2; }));
    const qsizetype sent = commits(log).size() - before;
    const qsizetype drawn = frames.count() - atRelease;
    QVERIFY2(sent <= 2 + drawn, qPrintable(QStringLiteral("%1 writes for %2 frames").arg(sent).arg(drawn)));
}

void TandemLightingsFeatureTest::framesStayOffTheDeviceOutsideCustom()
{
    Lit lit("kestrel");
    QVERIFY(lit.open());
    LogCapture log({EmulatorLog}, true);
    QSignalSpy frames(lit.lightings.get(), &DeviceProtocol::ILightings::frameRendered);
    QVERIFY(lit.switchTo(LightingMode::General));
    QVERIFY(waitUntil([&] { return frames.count() >= 1; }));
    lit.stack.settle();
    QVERIFY(commits(log).isEmpty());
    QVERIFY(log.messages().filter(QStringLiteral("Realtime")).isEmpty());

    // Without lightings the player shows the keys dark; the device, handed
    // to the system, gets nothing.
    const FramesAtModeChange atSwitch(lit.lightings.get(), frames);
    QVERIFY(lit.switchTo(LightingMode::DynamicLighting));
    QVERIFY(waitUntil([&] { return frames.count() > atSwitch.count; }));
    lit.stack.settle();
    for (const QColor &color : frames.last().at(0).value<QHash<DeviceKey::Id, QColor>>())
        QCOMPARE(color, QColor(Qt::black));
    QVERIFY(commits(log).isEmpty());
}

// In the general mode the device plays the layer itself: without a listener
// of the frames the player sleeps, without waking; a listener gets a frame at
// once, of the still general layer only one, and once it has gone the player
// sleeps still.
void TandemLightingsFeatureTest::generalModeRendersOnlyForAListener()
{
    LogCapture log(QStringList {QStringLiteral("lightings.player")}, true);
    const QList<qint64> earlier = TestSupport::threadsNamed(QStringLiteral("LightingPlayer"));
    Lit lit("kestrel");
    QVERIFY(lit.open());
    QVERIFY(lit.switchTo(LightingMode::General));
    const auto idle = [&] {
        const QStringList lines = log.messages();
        return !lines.isEmpty() && lines.last() == QStringLiteral("Idle");
    };
    QVERIFY(waitUntil(idle));
    const auto player = TestSupport::newThreadNamed(QStringLiteral("LightingPlayer"), earlier);
    QVERIFY(player);
    QCOMPARE(TestSupport::wakeUpsWhileIdle({*player}), 0);

    QElapsedTimer sinceAsked;
    sinceAsked.start();
    auto frames = std::make_unique<QSignalSpy>(lit.lightings.get(), &DeviceProtocol::ILightings::frameRendered);
    QVERIFY(frames->wait(5000));
    qInfo() << "first frame" << sinceAsked.elapsed() << "ms after a listener came";
    QCOMPARE(log.messages().filter(QStringLiteral("Playing")).size(), 1);
    QVERIFY(waitUntil(idle));
    QCOMPARE(TestSupport::wakeUpsWhileIdle({*player}), 0);
    QCOMPARE(frames->count(), 1);

    frames.reset();
    QVERIFY(TestSupport::waitUntilAsleep(*player));
}

QTEST_GUILESS_MAIN(TandemLightingsFeatureTest)
#include "tst_tandemlightingsfeature.moc"
