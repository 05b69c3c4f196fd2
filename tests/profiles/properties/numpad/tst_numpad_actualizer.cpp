// The numpad actualizer end to end: a Kestrel with its numpad module,
// emulated below the protocol, and the profile collection. Every picture of
// the actualized profile reaches the module when the actualizer starts or
// the module is plugged in, one picture when a key's changes, and only the
// actualized profile is followed.

#include "devices/abstraction/INumpadModule.h"
#include "devices/abstraction/common/Fakes.h"
#include "devices/adapters/TandemNumpadModuleFeature.h"
#include "profiles/properties/common/EmulatedDeviceProfiles.h"
#include "profiles/properties/numpad/NumpadImageConversion.h"
#include "profiles/properties/numpad/NumpadTestPictures.h"
#include "profiles/properties/numpad/NumpadProperty.h"
#include "profiles/properties/numpad/NumpadPropertyActualizer.h"
#include "profiles/properties/numpad/NumpadPropertyFactory.h"
#include "protocol/common/FeatureStacks.h"
#include "protocol/features/NumpadModuleFeature.h"
#include "services/assets/NumpadAssetsStorage.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Profiles;
using namespace Profiles::Numpad;
using DeviceKey::Id;
using TestSupport::waitUntil;

namespace {

using NumpadTest::quadrants;

// A stored asset of the numpad store.
QUrl asset(const QImage &image, const QString &name)
{
    const QString folder = AssetsStorage::NumpadAssetsStorage::storagePath();
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".tvasset");
    if (!image.save(path, "PNG"))
        qFatal("cannot write the fixture");
    return QUrl::fromLocalFile(path);
}

Image custom(const QUrl &source, QRectF crop = QRectF(0, 0, 1, 1))
{
    return Image{CustomImage{source, crop}};
}

Image builtIn(const char *folder, int index)
{
    const QUrl source(QLatin1String(folder) + QString::number(index) + QStringLiteral(".webp"));
    if (folder == kBlackFolder)
        return Image{BlackImage{source}};
    return Image{SolidImage{source}};
}

Id imageKey(int index)
{
    return Id(int(Id::Key_NumpadImage0) + index);
}

class Bench : public ProfileTest::EmulatedDeviceProfiles
{
public:
    Bench()
        : EmulatedDeviceProfiles(QStringLiteral("kestrel"))
    {
        provider->registerFactory(factory);
    }
    ~Bench() { unplug(); }

    bool open()
    {
        if (!plugIn(QStringLiteral("Kestrel")))
            return false;
        numpad = feature<DeviceProtocol::INumpadModule>(DeviceManifest::FeatureId::Numpad);
        if (!numpad)
            return false;
        uploads = std::make_unique<QSignalSpy>(numpad.get(), &DeviceProtocol::INumpadModule::imageChanged);
        return true;
    }

    std::shared_ptr<NumpadSubproperty> sub(const ProfilePtr &profile) { return profile->subproperty<NumpadProperty>(device); }

    void plug(bool attached)
    {
        emulation()->emulateNumpadStateChange(attached ? 1 : 0, attached ? 2 : 0);
    }

    // Everything sent so far has reached the device and come back.
    void settle() { TandemTest::settle(dynamic_cast<Tandem::TandemEmulationTransport *>(tandemProtocol()->transport()), *facade()); }

    QList<Id> uploadedKeys() const
    {
        QList<Id> keys;
        for (const QList<QVariant> &upload : *uploads)
            keys.append(upload.at(0).value<Id>());
        return keys;
    }

    // What the module itself holds for the key, decoded.
    QImage onModule(Id key)
    {
        const auto record = TandemTest::resultOf(
                facade()->numpadModuleFeature()->getImage(*TandemNumpadConversion::toTandemKey(key)));
        return TandemNumpadConversion::fromNumpadImage(record).value_or(QImage());
    }

    std::shared_ptr<NumpadPropertyFactory> factory = std::make_shared<NumpadPropertyFactory>(controllers);
    std::shared_ptr<DeviceProtocol::INumpadModule> numpad;
    std::unique_ptr<QSignalSpy> uploads;
};

QColor at(const QImage &image, double fx, double fy)
{
    return image.pixelColor(int(fx * (image.width() - 1)), int(fy * (image.height() - 1)));
}

} // namespace

class TestNumpadActualizer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(AssetsStorage::NumpadAssetsStorage::storagePath()).removeRecursively();
    }

    void writesEveryPictureThenEachChange()
    {
        Bench bench;
        QVERIFY(bench.open());
        QVERIFY(bench.numpad->isConnected());
        const auto sub = bench.sub(bench.first);
        sub->setImage(imageKey(0), custom(asset(quadrants(300, 300), QStringLiteral("square"))));
        sub->setImage(imageKey(1), custom(asset(quadrants(400, 200), QStringLiteral("wide"))));
        sub->setImage(imageKey(2), custom(asset(quadrants(240, 240), QStringLiteral("quarter")), QRectF(0.5, 0.5, 0.5, 0.5)));
        const QUrl removed = asset(quadrants(10, 10), QStringLiteral("removed"));
        sub->setImage(imageKey(3), custom(removed));
        QVERIFY(QFile::remove(removed.toLocalFile()));

        const auto actualizer = bench.factory->createActualizer(bench.device);
        QVERIFY(actualizer);
        // A removed asset is a null picture, which the module keeps out; the
        // others all arrive.
        QVERIFY(waitUntil([&] { return bench.uploads->count() == 7; }));
        QVERIFY(!bench.uploadedKeys().contains(imageKey(3)));
        QVERIFY(bench.numpad->image(imageKey(3)).isNull());

        const QImage square = bench.numpad->image(imageKey(0));
        QCOMPARE(square.size(), QSize(120, 120));
        // A quarter turn clockwise: the left column of the picture is the top row now.
        QCOMPARE(at(square, 0.1, 0.1), QColor(Qt::blue));
        QCOMPARE(at(square, 0.9, 0.1), QColor(Qt::red));
        QCOMPARE(at(square, 0.9, 0.9), QColor(Qt::green));
        // A wide picture whole: its middle, the key square.
        QCOMPARE(bench.numpad->image(imageKey(1)).size(), QSize(120, 120));
        QCOMPARE(at(bench.numpad->image(imageKey(2)), 0.2, 0.8), QColor(Qt::yellow));
        QCOMPARE(bench.numpad->image(imageKey(2)).size(), QSize(120, 120));
        for (int i = 4; i < 8; ++i)
            QCOMPARE(bench.numpad->image(imageKey(i)), toDeviceImage(NumpadSubproperty::defaultImages().value(imageKey(i))));
        // The module holds them, not only the adapter.
        QCOMPARE(bench.onModule(imageKey(1)).size(), QSize(120, 120));
        QCOMPARE(bench.onModule(imageKey(5)).size(), QSize(120, 120));

        // One key changed: that key alone.
        bench.uploads->clear();
        sub->setImage(imageKey(5), builtIn(kBlackFolder, 9));
        QVERIFY(waitUntil([&] { return bench.uploads->count() == 1; }));
        QVERIFY(bench.uploadedKeys() == QList<Id>{imageKey(5)});
        QCOMPARE(bench.numpad->image(imageKey(5)), toDeviceImage(builtIn(kBlackFolder, 9)));
        // Everything again: nothing new reaches the module.
        actualizer->actualize();
        bench.settle();
        QCOMPARE(bench.uploads->count(), 1);
    }

    void detachedModuleGetsEveryPictureWhenPlugged()
    {
        Bench bench;
        QVERIFY(bench.open());
        bench.plug(false);
        QVERIFY(waitUntil([&] { return !bench.numpad->isConnected(); }));
        const auto actualizer = bench.factory->createActualizer(bench.device);
        bench.sub(bench.first)->setImage(imageKey(6), custom(asset(quadrants(64, 64), QStringLiteral("late"))));
        actualizer->actualize();
        bench.settle();
        QCOMPARE(bench.uploads->count(), 0);

        bench.plug(true);
        QVERIFY(waitUntil([&] { return bench.uploads->count() == 8; }));
        const QList<Id> uploaded = bench.uploadedKeys();
        QVERIFY(QSet<Id>(uploaded.cbegin(), uploaded.cend()) == NumpadSubproperty::supportedKeys());
        QCOMPARE(bench.numpad->image(imageKey(6)), toDeviceImage(bench.sub(bench.first)->image(imageKey(6))));
        // Unplugging writes nothing.
        bench.plug(false);
        QVERIFY(waitUntil([&] { return !bench.numpad->isConnected(); }));
        bench.settle();
        QCOMPARE(bench.uploads->count(), 8);
    }

    void followsTheActualizedProfile()
    {
        Bench bench;
        QVERIFY(bench.open());
        bench.sub(bench.first)->setImage(imageKey(0), custom(asset(quadrants(300, 300), QStringLiteral("first"))));
        const auto actualizer = bench.factory->createActualizer(bench.device);
        QVERIFY(waitUntil([&] { return bench.uploads->count() == 8; }));
        const QImage firstPicture = bench.numpad->image(imageKey(0));

        bench.uploads->clear();
        bench.profiles->activate(bench.second->id());
        // Only the key that differs is sent again.
        QVERIFY(waitUntil([&] { return bench.uploads->count() == 1; }));
        QCOMPARE(bench.numpad->image(imageKey(0)), toDeviceImage(NumpadSubproperty::defaultImages().value(imageKey(0))));

        bench.uploads->clear();
        bench.sub(bench.first)->setImage(imageKey(1), builtIn(kBlackFolder, 1));
        bench.settle();
        QCOMPARE(bench.uploads->count(), 0);
        bench.sub(bench.second)->setImage(imageKey(1), builtIn(kBlackFolder, 2));
        QVERIFY(waitUntil([&] { return bench.uploads->count() == 1; }));
        bench.settle();
        QVERIFY(bench.uploadedKeys() == QList<Id>{imageKey(1)});

        // Back to the first: its pictures, changes made meanwhile included.
        bench.uploads->clear();
        bench.profiles->activate(bench.first->id());
        QVERIFY(waitUntil([&] { return bench.uploads->count() == 2; }));
        QCOMPARE(bench.numpad->image(imageKey(0)), firstPicture);
        QCOMPARE(bench.numpad->image(imageKey(1)), toDeviceImage(builtIn(kBlackFolder, 1)));
    }
};

// A device whose protocol lacks the numpad its manifest lists.
class TestNumpadActualizerWithoutFeature : public QObject
{
    Q_OBJECT

private slots:
    void skipsWithAWarning()
    {
        QStandardPaths::setTestModeEnabled(true);
        auto manifest = Fakes::manifest(QStringLiteral("Kestrel"));
        DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceLayout> layout;
        layout.modules.insert(DeviceProtocol::DeviceLayout::ModuleId::Numpad, {});
        manifest.setConfig<DeviceManifest::FeatureId::DeviceLayout>(layout);
        const auto device = DeviceController::create(std::make_shared<Fakes::FakeProtocol>(manifest));
        auto provider = std::make_shared<ProfilePropertyFactoriesProvider>();
        const auto factory = std::make_shared<NumpadPropertyFactory>(nullptr);
        provider->registerFactory(factory);
        QVERIFY(factory->supportsProperty(manifest));
        QVERIFY(!factory->createResolver(device));
        auto io = std::make_shared<ProfileIo>(provider, nullptr, nullptr);
        auto profiles = std::make_shared<ProfilesManager>(provider, io, nullptr,
                                                          std::make_shared<ProfileFakes::RecordingToasts>());
        const ProfilePtr profile = io->createProfile();
        profiles->add(profile, true);
        const auto controller = std::make_shared<ActualizedProfileController>(device, profiles);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has no numpad feature, images not actualized"));
        NumpadPropertyActualizer actualizer(device, controller);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has no numpad feature, images not written"));
        actualizer.actualize();
        profile->subproperty<NumpadProperty>(device)->setImage(imageKey(2), NumpadSubproperty::defaultImage(ImageType::Black));
    }

    void onlyTheModulesOwnKeysAreWritten()
    {
        QStandardPaths::setTestModeEnabled(true);
        auto manifest = Fakes::manifest(QStringLiteral("Kestrel"));
        DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceLayout> layout;
        layout.modules.insert(DeviceProtocol::DeviceLayout::ModuleId::Numpad, {});
        manifest.setConfig<DeviceManifest::FeatureId::DeviceLayout>(layout);
        const auto protocol = std::make_shared<Fakes::FakeProtocol>(manifest);
        // A module that offers six of the eight keys.
        class SixKeys : public Fakes::FakeNumpad
        {
        public:
            using FakeNumpad::FakeNumpad;
            QSet<DeviceKey::Id> imageKeys() const override
            {
                QSet<DeviceKey::Id> keys = FakeNumpad::imageKeys();
                keys.remove(Id::Key_NumpadImage6);
                keys.remove(Id::Key_NumpadImage7);
                return keys;
            }
        };
        const auto numpad = std::make_shared<SixKeys>(protocol);
        numpad->attach(DeviceProtocol::NumpadModule::Position::Right);
        protocol->addFeature(numpad);
        const auto device = DeviceController::create(protocol);
        auto provider = std::make_shared<ProfilePropertyFactoriesProvider>();
        provider->registerFactory(std::make_shared<NumpadPropertyFactory>(nullptr));
        auto io = std::make_shared<ProfileIo>(provider, nullptr, nullptr);
        auto profiles = std::make_shared<ProfilesManager>(provider, io, nullptr,
                                                          std::make_shared<ProfileFakes::RecordingToasts>());
        const ProfilePtr profile = io->createProfile();
        profiles->add(profile, true);
        const auto controller = std::make_shared<ActualizedProfileController>(device, profiles);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no image key Key_NumpadImage6"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no image key Key_NumpadImage7"));
        NumpadPropertyActualizer actualizer(device, controller);
        QCOMPARE(numpad->written.size(), 6);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no image key Key_NumpadImage7"));
        profile->subproperty<NumpadProperty>(device)->setImage(imageKey(7), NumpadSubproperty::defaultImage(ImageType::Black));
        QCOMPARE(numpad->written.size(), 6);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestNumpadActualizer endToEnd;
    TestNumpadActualizerWithoutFeature withoutFeature;
    return QTest::qExec(&endToEnd, argc, argv) | QTest::qExec(&withoutFeature, argc, argv);
}

#include "tst_numpad_actualizer.moc"
