#include "ui/mimic/MimicLightingModel.h"

#include "common/LogCapture.h"
#include "devices/abstraction/ILightings.h"
#include "devices/adapters/TandemLightingsFeature.h"
#include "rendering/svg/SvgPainterHelper.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "ui/devicelayout/DeviceLayoutModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

using namespace Ui::Mimic;
using DeviceManifest::FeatureId;
using DeviceProtocol::Lightings::LightingMode;

namespace {

// Who listens to the feature's frames; QObject keeps that protected. The
// member is reached through its pointer: the feature is no SignalPeek.
struct SignalPeek : QObject
{
    using QObject::receivers;
};

int frameListeners(DeviceProtocol::ILightings *lightings)
{
    const QObject *object = lightings;
    return (object->*&SignalPeek::receivers)(SIGNAL(frameRendered(QHash<DeviceKey::Id, QColor>)));
}

// The keys and LEDs the rows show: those of the picture with an LED.
QList<DeviceKey::Id> rowKeys(const MimicLightingModel &model, const DeviceProtocol::ILightings &lightings)
{
    // Rows carry no key role: the layout's table tells the keys, the rows'
    // rectangles which is which.
    QList<DeviceKey::Id> keys = model.layoutModel()->keys().keys();
    keys.removeIf([&](DeviceKey::Id key) { return !lightings.hasLed(key); });
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

// The LED preview's model over an emulated Kestrel's lighting feature: its
// rows from the picture, the frames that recolour them, and that frames
// are taken only while someone watches the rows.
class MimicModelTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowThePicture();
    void zonesWithoutAnLedHaveNoRow_data();
    void zonesWithoutAnLedHaveNoRow();
    void framesReachRowsOnlyWhileWatched();
    void frameSignalsChangedRowsInOrder();
    void deviceWithoutLightingEmptiesThePreview();
    void unplugMidUse();
    void previewFollowsTheFramesTheDeviceGets_data();
    void previewFollowsTheFramesTheDeviceGets();
};

void MimicModelTest::rowsFollowThePicture()
{
    ProfileTest::EmulatedDeviceProfiles bench(QStringLiteral("kestrel"));
    QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
    MimicLightingModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setDevice(bench.device);
    const auto lightings = bench.feature<DeviceProtocol::ILightings>(FeatureId::OnDeviceLightings);
    QVERIFY(model.rowCount() > 0);
    QCOMPARE(model.rowCount(), rowKeys(model, *lightings).size());
    QCOMPARE(resets.count(), 1);

    // Every row opaque black until a frame; the roles by name.
    const QHash<int, QByteArray> names = model.roleNames();
    QCOMPARE(names.value(MimicLightingModel::ColorRole), QByteArray("color"));
    QCOMPARE(names.size(), 5);
    bool sawLed = false;
    bool sawKey = false;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        const int type = at.data(MimicLightingModel::DelegateTypeRole).toInt();
        const QVariant data = at.data(MimicLightingModel::DelegateDataRole);
        if (type == MimicDelegate::Svg)
            QVERIFY(data.value<Ui::SvgUtils::SvgPainterHelper *>());
        else
            QVERIFY(!data.toUrl().isEmpty());
        (at.data(MimicLightingModel::IsLedRole).toBool() ? sawLed : sawKey) = true;
        QVERIFY(!at.data(Qt::DisplayRole).isValid());
    }
    QVERIFY(sawKey);
    Q_UNUSED(sawLed);

    // The same device again changes nothing.
    model.setDevice(bench.device);
    QCOMPARE(resets.count(), 1);

    // Custom lighting draws the custom-lighting picture; Off keeps the last one.
    const QList<DeviceKey::Id> general = rowKeys(model, *lightings);
    lightings->setLightingMode(LightingMode::Custom);
    QTRY_COMPARE_WITH_TIMEOUT(lightings->lightingMode(), LightingMode::Custom, 10000);
    const QList<DeviceKey::Id> custom = rowKeys(model, *lightings);
    lightings->setLightingMode(LightingMode::Off);
    QTRY_COMPARE_WITH_TIMEOUT(lightings->lightingMode(), LightingMode::Off, 10000);
    QVERIFY(rowKeys(model, *lightings) == custom);
    lightings->setLightingMode(LightingMode::General);
    QTRY_COMPARE_WITH_TIMEOUT(lightings->lightingMode(), LightingMode::General, 10000);
    QVERIFY(rowKeys(model, *lightings) == general);
}

void MimicModelTest::zonesWithoutAnLedHaveNoRow_data()
{
    using DeviceKey::Id;
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<Id>>("unlit");
    QTest::addColumn<QList<Id>>("lit");
    const QList<Id> buttons{Id::Key_MouseLeftButton, Id::Key_MouseRightButton, Id::Key_MouseForward,
                            Id::Key_MouseBackward, Id::Key_MouseScrollUp, Id::Key_MouseScrollDown};
    // The mice light their wheel and logo only; the Kestrel's dock its
    // buttons and menu LED, not its knob.
    QTest::newRow("Falcon Arc") << "falcon-arc" << "Falcon Arc" << buttons
                                << QList<Id>{Id::Key_MouseMiddleButton, Id::Key_MouseDPI};
    QTest::newRow("Falcon Even") << "falcon-even" << "Falcon Even" << buttons
                                 << QList<Id>{Id::Key_MouseMiddleButton, Id::Key_MouseDPI};
    QTest::newRow("Kestrel and dock") << "kestrel" << "Kestrel"
                                      << QList<Id>{Id::Key_Dial, Id::Key_DialRing, Id::Key_DialRotateLeft,
                                                   Id::Key_DialRotateRight}
                                      << QList<Id>{Id::Key_Escape, Id::Key_MediaDockLeft, Id::Key_PlayPause};
}

// The rows are the picture's zones that have an LED, in every mode's
// picture; a frame that colours the others draws nothing of them.
void MimicModelTest::zonesWithoutAnLedHaveNoRow()
{
    QFETCH(QString, setup);
    QFETCH(QString, model);
    QFETCH(QList<DeviceKey::Id>, unlit);
    QFETCH(QList<DeviceKey::Id>, lit);
    ProfileTest::EmulatedDeviceProfiles bench(setup);
    QVERIFY(bench.plugIn(model));
    const auto lightings = bench.feature<DeviceProtocol::ILightings>(FeatureId::OnDeviceLightings);
    MimicLightingModel mimic;
    mimic.setDevice(bench.device);
    for (const LightingMode mode : {LightingMode::General, LightingMode::Custom}) {
        lightings->setLightingMode(mode);
        QTRY_COMPARE_WITH_TIMEOUT(lightings->lightingMode(), mode, 10000);
        const auto picture = mimic.layoutModel()->keys();
        for (const DeviceKey::Id key : unlit) {
            QVERIFY2(picture.contains(key), qPrintable(DeviceKey::toString(key)));
            QVERIFY2(!lightings->hasLed(key), qPrintable(DeviceKey::toString(key)));
        }
        for (const DeviceKey::Id key : lit)
            QVERIFY2(picture.contains(key) && lightings->hasLed(key), qPrintable(DeviceKey::toString(key)));
        QCOMPARE(mimic.rowCount(), rowKeys(mimic, *lightings).size());
        QVERIFY(mimic.rowCount() < picture.size());
    }
    // Every zone of the picture red: only the rows with an LED are signalled.
    lightings->setLightingMode(LightingMode::Off);
    QTRY_COMPARE_WITH_TIMEOUT(lightings->lightingMode(), LightingMode::Off, 10000);
    QSignalSpy changed(&mimic, &QAbstractItemModel::dataChanged);
    QTRY_VERIFY_WITH_TIMEOUT(mimic.takesFrames(), 10000);
    QHash<DeviceKey::Id, QColor> frame;
    for (const DeviceKey::Id key : mimic.layoutModel()->keys().keys())
        frame.insert(key, QColor(Qt::red));
    changed.clear();
    emit lightings->frameRendered(frame);
    QCOMPARE(changed.count(), mimic.rowCount());
}

void MimicModelTest::framesReachRowsOnlyWhileWatched()
{
    ProfileTest::EmulatedDeviceProfiles bench(QStringLiteral("kestrel"));
    QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
    const auto lightings = bench.feature<DeviceProtocol::ILightings>(FeatureId::OnDeviceLightings);
    QVERIFY(lightings);
    MimicLightingModel model;
    model.setDevice(bench.device);
    QVERIFY(!model.takesFrames());
    QCOMPARE(frameListeners(lightings.get()), 0);

    {
        // A view's listener: frames come and recolour rows.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QTRY_VERIFY_WITH_TIMEOUT(model.takesFrames(), 10000);
        QCOMPARE(frameListeners(lightings.get()), 1);
        // The keyboard lit red: its frames differ from the rows' black.
        lightings->setGeneralLayer(TandemLightingsFeature::defaultGeneralLayer(Qt::red));
        lightings->setLightingMode(LightingMode::General);
        QVERIFY(changed.wait(10000));
        const QList<int> roles = changed.first().at(2).value<QList<int>>();
        QCOMPARE(roles, QList<int>{MimicLightingModel::ColorRole});
    }
    // The listener went: the model lets the frames go.
    QTRY_VERIFY_WITH_TIMEOUT(!model.takesFrames(), 10000);
    QCOMPARE(frameListeners(lightings.get()), 0);

    // Watched again, then the device changes to none: nothing is taken.
    QSignalSpy again(&model, &QAbstractItemModel::dataChanged);
    QTRY_VERIFY_WITH_TIMEOUT(model.takesFrames(), 10000);
    model.setDevice(nullptr);
    QVERIFY(!model.takesFrames());
    QCOMPARE(frameListeners(lightings.get()), 0);
    QCOMPARE(model.rowCount(), 0);
}

void MimicModelTest::frameSignalsChangedRowsInOrder()
{
    ProfileTest::EmulatedDeviceProfiles bench(QStringLiteral("kestrel"));
    QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
    const auto lightings = bench.feature<DeviceProtocol::ILightings>(FeatureId::OnDeviceLightings);
    MimicLightingModel model;
    model.setDevice(bench.device);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QTRY_VERIFY_WITH_TIMEOUT(model.takesFrames(), 10000);
    // The player's own frames stop: lighting off renders none.
    lightings->setLightingMode(LightingMode::Off);
    QTRY_COMPARE_WITH_TIMEOUT(lightings->lightingMode(), LightingMode::Off, 10000);

    const QList<DeviceKey::Id> keys = rowKeys(model, *lightings);
    QVERIFY(keys.size() > 10);
    // Every row lit: one signal per row.
    QHash<DeviceKey::Id, QColor> frame;
    for (DeviceKey::Id key : keys)
        frame.insert(key, QColor(Qt::red));
    changed.clear();
    emit lightings->frameRendered(frame);
    QCOMPARE(changed.count(), keys.size());

    // The same frame again: nothing.
    changed.clear();
    emit lightings->frameRendered(frame);
    QCOMPARE(changed.count(), 0);

    // Three rows change: three signals, ascending, colour only.
    frame[keys.at(7)] = Qt::green;
    frame[keys.at(2)] = Qt::blue;
    frame[keys.at(9)] = Qt::white;
    changed.clear();
    emit lightings->frameRendered(frame);
    QCOMPARE(changed.count(), 3);
    QList<int> rows;
    for (const QList<QVariant> &signal : std::as_const(changed)) {
        const QModelIndex from = signal.at(0).toModelIndex();
        QCOMPARE(signal.at(1).toModelIndex(), from);
        QCOMPARE(signal.at(2).value<QList<int>>(), QList<int>{MimicLightingModel::ColorRole});
        rows.append(from.row());
    }
    QCOMPARE(rows, (QList<int>{2, 7, 9}));
    QCOMPARE(model.index(7).data(MimicLightingModel::ColorRole).value<QColor>(), QColor(Qt::green));

    // A key the frame leaves out: invalid colour, signalled once.
    frame.remove(keys.at(4));
    frame.insert(DeviceKey::Id::None, Qt::yellow); // a key no row shows
    changed.clear();
    emit lightings->frameRendered(frame);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!model.index(4).data(MimicLightingModel::ColorRole).value<QColor>().isValid());
}

void MimicModelTest::deviceWithoutLightingEmptiesThePreview()
{
    ProfileTest::EmulatedDeviceProfiles bench(QStringLiteral("kestrel"));
    QVERIFY(bench.plugIn(QStringLiteral("Kestrel")));
    MimicLightingModel model;
    model.setDevice(bench.device);
    QVERIFY(model.rowCount() > 0);
    QVERIFY(!model.layoutModel()->images().isEmpty());
    // Nothing of the previous device stays.
    model.setDevice(nullptr);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.layoutModel()->images().isEmpty());
    QVERIFY(model.layoutModel()->keys().isEmpty());
}

void MimicModelTest::unplugMidUse()
{
    auto bench = std::make_unique<ProfileTest::EmulatedDeviceProfiles>(QStringLiteral("kestrel"));
    QVERIFY(bench->plugIn(QStringLiteral("Kestrel")));
    MimicLightingModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDevice(bench->device);
    QTRY_VERIFY_WITH_TIMEOUT(model.takesFrames(), 10000);
    bench.reset();
    // The gone device's picture goes with it; frames stop.
    QTRY_VERIFY_WITH_TIMEOUT(!model.takesFrames(), 10000);
    QVERIFY(!model.device());
    model.setDevice(nullptr);
    QCOMPARE(model.rowCount(), 0);
}

void MimicModelTest::previewFollowsTheFramesTheDeviceGets_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("model");
    QTest::newRow("Falcon Arc") << "falcon-arc" << "Falcon Arc";
    QTest::newRow("Falcon Even") << "falcon-even" << "Falcon Even";
    QTest::newRow("Kestrel") << "kestrel" << "Kestrel";
}

// A colour wave over two LEDs in the custom mode: over the same frames of
// the player, the preview changes exactly as often as the device's LEDs
// do. Two bands of a colour each sweep the LEDs, so a frame changes an LED
// only where a band's edge passes it: on two LEDs a few times a second,
// where the player renders 25 frames.
void MimicModelTest::previewFollowsTheFramesTheDeviceGets()
{
    QFETCH(QString, setup);
    QFETCH(QString, model);
    ProfileTest::EmulatedDeviceProfiles bench(setup);
    QVERIFY(bench.plugIn(model));
    const auto lightings = bench.feature<DeviceProtocol::ILightings>(FeatureId::OnDeviceLightings);
    MimicLightingModel preview;
    preview.setDevice(bench.device);
    QSignalSpy changed(&preview, &QAbstractItemModel::dataChanged);
    QTRY_VERIFY_WITH_TIMEOUT(preview.takesFrames(), 10000);
    DeviceProtocol::Lightings::LightingLayer wave;
    wave.id = QUuid::createUuid();
    wave.effect = DeviceProtocol::Lightings::LightingEffect::ColorWave;
    wave.color = DeviceProtocol::Lightings::Dual {QColor(255, 0, 0), QColor(0, 0, 255)};
    wave.direction = DeviceProtocol::Lightings::LightingDirection::Left;
    wave.speed = 50;
    wave.brightness = 100;
    wave.assignments = rowKeys(preview, *lightings).mid(0, 2);
    QCOMPARE(wave.assignments.size(), 2);
    lightings->setCustomLayers({wave});
    lightings->setLightingMode(LightingMode::Custom);
    QTRY_COMPARE_WITH_TIMEOUT(lightings->lightingMode(), LightingMode::Custom, 10000);

    // Counted from after two frames that change nothing, when no write is
    // on its way, to the same again after a hundred frames.
    std::optional<LogCapture> device;
    int frames = 0;
    int shown = 0;
    int quiet = 0;
    bool counted = false;
    qsizetype seen = changed.count();
    // After the preview's own listener: each frame has recoloured its rows.
    const QMetaObject::Connection ticks = connect(lightings.get(), &DeviceProtocol::ILightings::frameRendered, &preview, [&] {
        const bool changes = changed.count() > seen;
        seen = changed.count();
        if (device) {
            ++frames;
            shown += int(changes);
        }
        quiet = changes ? 0 : quiet + 1;
        if (quiet < 2)
            return;
        if (!device)
            device.emplace(QStringList {QStringLiteral("tandem.emulation_transport")}, true);
        else if (frames >= 100)
            counted = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(counted, 30000);
    disconnect(ticks);
    const auto commits = [&] { return int(device->messages().filter(QStringLiteral("Committing realtime updates")).size()); };
    QVERIFY(shown > 0 && shown < frames);
    QTRY_COMPARE_WITH_TIMEOUT(commits(), shown, 10000);
}

QTEST_GUILESS_MAIN(MimicModelTest)
#include "tst_mimic_model.moc"
