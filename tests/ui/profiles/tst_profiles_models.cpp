#include "profiles/core/common/FakeProperties.h"
#include "profiles/core/common/RecordingToasts.h"
#include "profiles/properties/bindings/BindingsFixtures.h"
#include "ui/core/CoreTestSupport.h"

#include "common/SettingsFiles.h"
#include "profiles/core/ProfileResolvingManager.h"
#include "profiles/core/ProfilesManager.h"
#include "profiles/core/ProfilesOrderController.h"
#include "profiles/properties/bindings/KeyBindingsProperty.h"
#include "profiles/properties/bindings/KeyBindingsPropertyFactory.h"
#include "translations/Translations.h"
#include "ui/profiles/ProfileDevicesListModel.h"
#include "ui/profiles/ProfileDisabledDeviceStateModel.h"
#include "ui/profiles/ProfileModel.h"
#include "ui/profiles/ProfileResolvingModel.h"
#include "ui/profiles/ProfilesListModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
#include <QTranslator>

#include <sys/stat.h>
#include <unistd.h>

using namespace Profiles;
using Ui::Profiles::ProfileDevicesListModel;
using Ui::Profiles::ProfilesListModel;

namespace {

// Device models whose state differs from every profile.
using Differences = QSet<QString>;

class DifferingResolver : public IProfilePropertyResolver
{
public:
    DifferingResolver(DeviceControllerPtr dev, const Differences &differences)
        : m_dev(std::move(dev))
        , m_differences(differences)
    {
    }
    QString propertyName() const override { return u"LightingsProperty"_qs; }
    bool hasConflict(const Profile &) const override { return m_differences.contains(m_dev->modelName()); }
    void importFromDevice(Profile &) override {}

private:
    DeviceControllerPtr m_dev;
    const Differences &m_differences;
};

class DifferingFactory : public ProfileFakes::Factory<ProfileFakes::LightingProperty>
{
public:
    explicit DifferingFactory(const Differences &differences)
        : m_differences(differences)
    {
    }
    std::unique_ptr<IProfilePropertyResolver> createResolver(const DeviceControllerPtr &dev) const override
    {
        return std::make_unique<DifferingResolver>(dev, m_differences);
    }

private:
    const Differences &m_differences;
};

class FakeResolvingDevices : public IDevicesList
{
public:
    QList<DeviceControllerPtr> initializedDevices() const override { return {}; }
};

class DummyProtocol : public Fakes::FakeProtocol
{
public:
    using FakeProtocol::FakeProtocol;
    bool isDummy() const override { return true; }
};

QStringList names(const QAbstractItemModel &model)
{
    QStringList result;
    for (const QVariant &v : CoreTest::column(model, Qt::DisplayRole))
        result << v.toString();
    return result;
}

} // namespace

class TestProfilesModels : public QObject
{
    Q_OBJECT

    Differences differences;
    ProfilePropertyFactoriesProviderPtr provider;
    ProfileIoPtr io;
    std::shared_ptr<ProfileFakes::RecordingToasts> toasts;
    std::shared_ptr<ProfilesManager> manager;
    std::shared_ptr<ProfilesOrderController> order;
    std::unique_ptr<CoreTest::FakeDevices> devices;

    // The profiles named, the first active and default, in this order on screen.
    QList<QUuid> fill(const QStringList &profileNames)
    {
        QList<QUuid> ids;
        for (const QString &name : profileNames) {
            auto p = io->createProfile();
            p->setName(name);
            manager->add(p, false);
            ids << p->id();
        }
        manager->setDefault(ids.first());
        manager->activate(ids.first());
        order = std::make_shared<ProfilesOrderController>(manager.get());
        // The order lists the newest on top; bring the rows to the names' order.
        for (int row = 0; row < ids.size(); ++row) {
            const int at = order->profileIndex(ids.at(row));
            if (at != row)
                order->move(at, row);
        }
        return ids;
    }

    DeviceControllerPtr plug(const QString &model, const QString &serial,
                             DeviceProtocol::DeviceInfo::DeviceType type = DeviceProtocol::DeviceInfo::DeviceType::Keyboard)
    {
        auto protocol = devices->make(CoreTest::manifest(model, type));
        protocol->setSerialNumber(serial);
        return devices->plug(protocol);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qRegisterMetaType<ProfileResolvingManager::ConflictInfo>();
    }

    void init()
    {
        // Not written back by what the last test changed.
        SettingsTest::waitForWrites();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        differences.clear();
        provider = std::make_shared<ProfilePropertyFactoriesProvider>();
        provider->registerFactory(std::make_shared<DifferingFactory>(differences));
        io = std::make_shared<ProfileIo>(provider, nullptr, nullptr);
        toasts = std::make_shared<ProfileFakes::RecordingToasts>();
        manager = std::make_shared<ProfilesManager>(provider, io, nullptr, toasts);
        devices = std::make_unique<CoreTest::FakeDevices>();
    }

    void cleanup()
    {
        order.reset();
        devices.reset();
        QThreadPool::globalInstance()->waitForDone();
    }

    void listShowsTheOrderAndItsRoles()
    {
        const QList<QUuid> ids = fill({u"A"_qs, u"B"_qs});
        ProfilesListModel model(manager, order, &devices->list());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(names(model), (QStringList{u"A"_qs, u"B"_qs}));
        QCOMPARE(model.activeProfileIndex(), 0);
        QCOMPARE(model.activeProfileModel()->name(), u"A"_qs);
        QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{0, "profileName"}, {257, "profileId"}}));
        QCOMPARE(model.data(model.index(1), 257).metaType(), QMetaType::fromType<QUuid>());
        QCOMPARE(model.data(model.index(1), 257).toUuid(), ids.at(1));
        QCOMPARE(model.profileIndex(ids.at(1)), 1);
        QCOMPARE(model.profileIndex(QUuid()), -1);
        QCOMPARE(model.profileIndex(QUuid::createUuid()), -1);
        QCOMPARE(model.exportNameFilters(), QStringList{u"Tavrin Profiles (*.tvprofile)"_qs});
        QCOMPARE(model.importNameFilters(), QStringList{u"Tavrin Profiles (*.tvprofile *.webtvprofile)"_qs});
        QCOMPARE(model.maxProfileNameLength(), 25);

        // A name change touches its own row's name only.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        manager->profile(ids.at(1))->setName(u"Bee"_qs);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{Qt::DisplayRole});
        // The name it already has is no change.
        changed.clear();
        model.renameProfile(ids.at(1), u"Bee"_qs);
        QCOMPARE(changed.count(), 0);
    }

    void createImportAndRemoveFollowTheActiveRow()
    {
        const QList<QUuid> ids = fill({u"A"_qs, u"B"_qs});
        ProfilesListModel model(manager, order, &devices->list());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy index(&model, &ProfilesListModel::activeProfileIndexChanged);
        QSignalSpy activeId(&model, &ProfilesListModel::activeProfileIdChanged);

        // A new profile on top, made active.
        model.createProfile();
        QCOMPARE(model.rowCount(), 3);
        const QUuid created = model.data(model.index(0), 257).toUuid();
        QCOMPARE(model.activeProfileId(), created);
        QCOMPARE(model.activeProfileIndex(), 0);
        QCOMPARE(index.count(), 2); // 0 -> 1 (row above), then 1 -> 0
        QCOMPARE(activeId.count(), 1);

        // Removing the active one: the default becomes active before the row goes.
        QStringList events;
        connect(&model, &ProfilesListModel::activeProfileIdChanged, this, [&] { events << u"active"_qs; });
        connect(&model, &QAbstractItemModel::rowsRemoved, this, [&] { events << u"removed"_qs; });
        model.removeProfile(created);
        QCOMPARE(events, (QStringList{u"active"_qs, u"removed"_qs}));
        QCOMPARE(model.activeProfileId(), ids.at(0));
        QCOMPARE(model.activeProfileIndex(), 0);

        // An exported profile imported back: a new row on top, the active
        // stays. The export's file is a bare path, as Qt's own dialog gives
        // a typed name.
        QTemporaryDir dir;
        const QUrl file = QUrl::fromLocalFile(dir.filePath(u"B.tvprofile"_qs));
        model.exportProfile(ids.at(1), QUrl(file.toLocalFile()));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file.toLocalFile()), 15000);
        model.importProfile(file);
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, 15000);
        QCOMPARE(model.activeProfileId(), ids.at(0));
        QCOMPARE(model.activeProfileIndex(), 1);
    }

    // What an imported profile would open or run is listed as the key-binding
    // screens name it: the binding by its name, the key as the connected
    // keyboard of that model labels it (none connected: the key's own name),
    // the layer by its tab.
    void importedActionsNamedAsTheScreensNameThem_data()
    {
        using DeviceProtocol::DeviceLayout::VisualLayout;
        QTest::addColumn<int>("layout"); // of the connected Kestrel; Unspecified: none
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        const auto lines = [](const QString &z, const QString &bracket) {
            return QStringList{u"Open URL \"https://example.org/%1\" on "_qs + z + u" (Kestrel, Remap)"_qs,
                               u"Windows Shortcut: Browser on Image Key 1 (Kestrel, Remap)"_qs,
                               u"Open File / Start Application \"/usr/bin/a b\" on "_qs + bracket
                                   + u" (Kestrel, Fn Layer)"_qs};
        };
        QTest::newRow("DE") << int(VisualLayout::DE) << "en" << lines(u"Y"_qs, QString(QChar(0x00DC)));
        QTest::newRow("FR") << int(VisualLayout::FR) << "en" << lines(u"W"_qs, QString(QChar(0x00A8)));
        QTest::newRow("NO") << int(VisualLayout::NO) << "en" << lines(u"Z"_qs, QString(QChar(0x00C5)));
        QTest::newRow("US") << int(VisualLayout::US) << "en" << lines(u"Z"_qs, u"["_qs);
        QTest::newRow("UK") << int(VisualLayout::UK) << "en" << lines(u"Z"_qs, u"["_qs);
        QTest::newRow("none connected") << int(VisualLayout::Unspecified) << "en" << lines(u"Z"_qs, u"["_qs);
        QTest::newRow("German") << int(VisualLayout::DE) << "de"
                                << QStringList{u"URL \u00F6ffnen \"https://example.org/%1\" auf Y (Kestrel, Neu belegen)"_qs,
                                               u"Windows-Tastenkombination: Browser auf Bildtaste 1 (Kestrel, Neu belegen)"_qs,
                                               u"Datei \u00F6ffnen / Anwendung starten \"/usr/bin/a b\" auf \u00DC (Kestrel, Fn-Layer)"_qs};
    }
    void importedActionsNamedAsTheScreensNameThem()
    {
        using namespace DeviceProtocol::Bindings;
        using DeviceProtocol::DeviceLayout::VisualLayout;
        QFETCH(int, layout);
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        QTranslator translator;
        if (language != u"en"_qs) {
            QVERIFY(Translations::loadCatalogue(translator, QLocale(language)));
            QCoreApplication::installTranslator(&translator);
        }
        const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

        BindingsTest::Model kestrel;
        kestrel.keys = {DeviceKey::Id::Key_Z, DeviceKey::Id::Key_BracketLeft, DeviceKey::Id::Key_NumpadImage0};
        DeviceManifest::Manifest manifest = BindingsTest::manifest(kestrel);
        Profiles::KeyBindingDataProvider::clearProviders();
        Profiles::KeyBindingDataProvider::registerProviders({manifest});
        provider->registerFactory(std::make_shared<KeyBindingsPropertyFactory>(nullptr));
        const QList<QUuid> ids = fill({u"A"_qs});
        ProfilesListModel model(manager, order, &devices->list());

        if (layout != int(VisualLayout::Unspecified)) {
            DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceLayout> pictures;
            DeviceManifest::LayoutGeometry geometry;
            for (const VisualLayout visual : {VisualLayout::US, VisualLayout::DE, VisualLayout::UK, VisualLayout::FR,
                                              VisualLayout::NO})
                geometry.layoutImages.insert(visual, u":/layout.svg"_qs);
            pictures.main[DeviceProtocol::DeviceLayout::PhysicalLayout::ISO][DeviceProtocol::DeviceLayout::Default] =
                geometry;
            DeviceManifest::Manifest withPictures = CoreTest::manifest(u"Kestrel"_qs);
            withPictures.setConfig<DeviceManifest::FeatureId::DeviceLayout>(pictures);
            const auto protocol = devices->make(withPictures);
            devices->add<Fakes::FakeDeviceLayout>(protocol)->setLayouts(
                DeviceProtocol::DeviceLayout::PhysicalLayout::ISO, VisualLayout(layout));
            protocol->setSerialNumber(u"SN-K"_qs);
            QVERIFY(devices->plug(protocol));
        }

        const auto imported = io->createProfile();
        imported->setName(u"Stranger's"_qs);
        const auto sub = imported->property<KeyBindingsProperty>(manifest)->keyBindings(u"Kestrel"_qs);
        // A placeholder in a link is shown as it stands.
        sub->setBinding(BindingLayer::Common, DeviceKey::Id::Key_Z, Binding{OpenBrowserBinding{u"https://example.org/%1"_qs}});
        sub->setBinding(BindingLayer::Common, DeviceKey::Id::Key_NumpadImage0,
                        Binding{WindowsShortcutBinding{WindowsShortcutAction::InternetBrowser}});
        sub->setBinding(BindingLayer::Fn1, DeviceKey::Id::Key_BracketLeft, Binding{OpenFileBinding{u"/usr/bin/a b"_qs}});
        sub->setBinding(BindingLayer::Fn1, DeviceKey::Id::Key_Z, Binding{MediaBinding{MediaAction::Mute, {}}});
        manager->add(imported, false);
        QSignalSpy shown(&model, &ProfilesListModel::profileImported);
        emit manager->profileImported(imported->id(), imported->externalActions());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(1).toString(), u"Stranger's"_qs);
        QCOMPARE(shown.at(0).at(2).toStringList(), expected);
        QVERIFY(manager->activeProfileId() == ids.first());
        Profiles::KeyBindingDataProvider::clearProviders();
    }

    void moves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("activeRow");
        QTest::newRow("first to the end") << 0 << 3 << QStringList{u"B"_qs, u"C"_qs, u"A"_qs} << 2;
        QTest::newRow("last to the top") << 2 << 0 << QStringList{u"C"_qs, u"A"_qs, u"B"_qs} << 1;
        QTest::newRow("onto its own place") << 1 << 2 << QStringList{u"A"_qs, u"B"_qs, u"C"_qs} << 0;
        QTest::newRow("same index") << 1 << 1 << QStringList{u"A"_qs, u"B"_qs, u"C"_qs} << 0;
        QTest::newRow("out of range") << 0 << 4 << QStringList{u"A"_qs, u"B"_qs, u"C"_qs} << 0;
        QTest::newRow("negative") << -1 << 1 << QStringList{u"A"_qs, u"B"_qs, u"C"_qs} << 0;
    }

    void moves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, expected);
        QFETCH(int, activeRow);
        fill({u"A"_qs, u"B"_qs, u"C"_qs});
        ProfilesListModel model(manager, order, &devices->list());
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy orderMoved(order.get(), &ProfilesOrderController::profileMoved);
        const bool moves = expected != QStringList{u"A"_qs, u"B"_qs, u"C"_qs};
        if (!moves && (to > 3 || from < 0))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Moving refused"_qs));
        model.moveProfile(from, to);
        QCOMPARE(names(model), expected);
        QCOMPARE(model.activeProfileIndex(), activeRow);
        QCOMPARE(moved.count(), moves ? 1 : 0);
        // No movement reaches the order at all.
        QCOMPARE(orderMoved.count(), moves ? 1 : 0);
    }

    void callsTheServicesWouldRefuseOnlyWarn()
    {
        const QList<QUuid> ids = fill({u"A"_qs, u"B"_qs});
        ProfilesListModel model(manager, order, &devices->list());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Exporting refused, not a local file"_qs));
        model.exportProfile(ids.at(1), QUrl(u"https://example.org/B.tvprofile"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Importing refused, not a local file"_qs));
        model.importProfile(QUrl());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Removing refused"_qs));
        model.removeProfile(ids.at(0)); // the default
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Renaming refused"_qs));
        model.renameProfile(ids.at(1), u"  "_qs);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Activating refused"_qs));
        model.activateProfile(QUuid::createUuid());
        QCOMPARE(names(model), (QStringList{u"A"_qs, u"B"_qs}));
        QVERIFY(toasts->toasts.isEmpty());
    }

    void activeProfileModelFollowsLinksAndDefault()
    {
        const QList<QUuid> ids = fill({u"A"_qs, u"B"_qs});
        ProfilesListModel list(manager, order, &devices->list());
        Ui::Profiles::ProfileModel &model = *list.activeProfileModel();
        const QUrl app = QUrl::fromLocalFile(u"/usr/bin/app"_qs);
        QCOMPARE(model.linkedProfileName(app), QString());
        QCOMPARE(model.linkedProfileName(QUrl()), QString());
        QVERIFY(!model.isAppLinked(QUrl()));
        QVERIFY(model.isDefault());

        QSignalSpy link(&model, &Ui::Profiles::ProfileModel::linkedAppPathChanged);
        manager->setLinkedApp(ids.at(1), app);
        QCOMPARE(link.count(), 0);
        // Linked by another profile already: refused, nothing announced.
        model.setLinkedAppPath(app);
        QCOMPARE(model.linkedAppPath(), QUrl());
        QCOMPARE(link.count(), 0);
        QCOMPARE(model.linkedProfileName(app), u"B"_qs);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Linking refused, not a local file"_qs));
        model.setLinkedAppPath(QUrl(u"https://example.org/app"_qs));
        QCOMPARE(link.count(), 0);

        const QUrl own = QUrl::fromLocalFile(u"/usr/bin/own"_qs);
        model.setLinkedAppPath(own);
        QCOMPARE(link.count(), 1);
        QCOMPARE(model.linkedProfileName(own), u"A"_qs);
        model.setLinkedAppPath(QUrl());
        QCOMPARE(link.count(), 2);
        model.setLinkedAppPath(QUrl());
        QCOMPARE(link.count(), 2);

        // Re-targeted: the new profile's values, the old one's signals no more.
        QSignalSpy name(&model, &Ui::Profiles::ProfileModel::nameChanged);
        QSignalSpy isDefault(&model, &Ui::Profiles::ProfileModel::isDefaultChanged);
        list.activateProfile(ids.at(1));
        QCOMPARE(model.name(), u"B"_qs);
        QCOMPARE(model.linkedAppPath(), app);
        QCOMPARE(isDefault.count(), 1);
        QVERIFY(!model.isDefault());
        name.clear();
        manager->profile(ids.at(0))->setName(u"Old"_qs);
        QCOMPARE(name.count(), 0);

        model.makeDefault();
        QVERIFY(model.isDefault());
        QCOMPARE(isDefault.count(), 2);
        model.makeDefault();
        QCOMPARE(isDefault.count(), 2);
    }

    // A picked file is told by its first bytes: an ELF image, a "#!" line,
    // or neither; a FIFO is never opened (it would wait for a writer).
    void linkTargetOfAPickedFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QFile::Permissions>("permissions");
        QTest::addColumn<int>("target");
        const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner;
        const QFile::Permissions runnable = readable | QFile::ExeOwner;
        using M = Ui::Profiles::ProfileModel;
        QTest::newRow("program") << QByteArray("\x7f" "ELF\x02\x01", 6) << runnable << int(M::Program);
        QTest::newRow("program not marked executable") << QByteArray("\x7f" "ELF") << readable << int(M::Program);
        QTest::newRow("script") << QByteArray("#!/bin/sh\nexec game\n") << runnable << int(M::Script);
        QTest::newRow("script of its mark alone") << QByteArray("#!") << readable << int(M::Script);
        QTest::newRow("text") << QByteArray("echo game\n") << runnable << int(M::NotAProgram);
        QTest::newRow("ELF cut short") << QByteArray("\x7f" "EL") << runnable << int(M::NotAProgram);
        QTest::newRow("empty") << QByteArray() << runnable << int(M::NotAProgram);
        QTest::newRow("unreadable") << QByteArray("#!/bin/sh\n") << QFile::Permissions(QFile::WriteOwner)
                                    << int(M::Unreadable);
        QTest::newRow("runnable, not readable") << QByteArray("\x7f" "ELF")
                                                << QFile::Permissions(QFile::ExeOwner) << int(M::Program);
    }
    void linkTargetOfAPickedFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QFile::Permissions, permissions);
        QFETCH(int, target);
        if (!permissions.testFlag(QFile::ReadOwner) && ::geteuid() == 0)
            QSKIP("root reads every file");
        const Ui::Profiles::ProfileModel model(manager, &devices->list());
        QTemporaryDir dir;
        QFile file(dir.filePath(u"picked"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();
        QVERIFY(file.setPermissions(permissions));
        QCOMPARE(int(model.linkTargetOf(QUrl::fromLocalFile(file.fileName()))), target);
    }

    void linkTargetOfWhatIsNoFile()
    {
        const Ui::Profiles::ProfileModel model(manager, &devices->list());
        QTemporaryDir dir;
        const QString fifo = dir.filePath(u"fifo"_qs);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0700), 0);
        for (const QUrl &url : {QUrl::fromLocalFile(fifo), QUrl::fromLocalFile(dir.path()),
                                QUrl::fromLocalFile(dir.filePath(u"missing"_qs)), QUrl(u"https://example.org/game"_qs),
                                QUrl()})
            QCOMPARE(model.linkTargetOf(url), Ui::Profiles::ProfileModel::NotAProgram);
    }

    void devicesListShowsListedDevicesOnly()
    {
        fill({u"A"_qs});
        const DeviceControllerPtr kb = plug(u"Kestrel"_qs, u"K1"_qs);
        plug(u"Dongle"_qs, u"D1"_qs, DeviceProtocol::DeviceInfo::DeviceType::Dongle);
        auto dummy = std::make_shared<DummyProtocol>(CoreTest::manifest(u"Dummy"_qs));
        dummy->addFeature(std::make_shared<DeviceProtocol::IDeviceInfo>(dummy));
        dummy->setSerialNumber(u"X1"_qs);
        devices->plug(dummy);
        // Listed but not yet up.
        auto late = devices->make(CoreTest::manifest(u"Falcon"_qs, DeviceProtocol::DeviceInfo::DeviceType::Mouse));
        late->setSerialNumber(u"F1"_qs);
        devices->source.add(late);

        ProfilesListModel list(manager, order, &devices->list());
        ProfileDevicesListModel &model = *list.activeProfileModel()->profileDevicesModel();
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(names(model), QStringList{u"Kestrel"_qs});
        QCOMPARE(model.roleNames().value(260), QByteArrayLiteral("deviceDisabled"));
        devices->source.initialize(late);
        QCOMPARE(names(model), (QStringList{u"Kestrel"_qs, u"Falcon"_qs}));

        // The switch goes to the profile; its change comes back as one row's change.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(1), true, 260));
        QVERIFY(manager->profile(list.activeProfileId())->isDeviceDisabled(u"F1"_qs));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{260});
        QCOMPARE(model.data(model.index(1), 260).toBool(), true);
        QVERIFY(model.setData(model.index(1), true, 260));
        QCOMPARE(changed.count(), 1);
        // A serial number without a row changes nothing.
        manager->profile(list.activeProfileId())->setDeviceDisabled(u"gone"_qs, true);
        QCOMPARE(changed.count(), 1);

        // A language change re-announces the type names only, in one go.
        changed.clear();
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &languageChange);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{257});

        // Unplugged: the row goes; a device that never was one removes nothing.
        devices->unplug(late);
        QCOMPARE(names(model), QStringList{u"Kestrel"_qs});
        QCOMPARE(model.data(model.index(0), 259).toUrl(), QUrl(u"qrc:/manifests/kestrel/selector.svg"_qs));
        Q_UNUSED(kb);
    }

    // Named as the names say, rows listed before included; without a name
    // the model name stands.
    void devicesListTakesTheGivenNames()
    {
        fill({u"A"_qs});
        const DeviceControllerPtr first = plug(u"Kestrel"_qs, u"K1"_qs);
        ProfilesListModel list(manager, order, &devices->list());
        ProfileDevicesListModel &model = *list.activeProfileModel()->profileDevicesModel();
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const Global::DeviceId firstId = first->id();
        model.setDeviceNames([firstId](const Global::DeviceId &id) {
            return id == firstId ? u"Kestrel (2)"_qs : QString();
        });
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{Qt::DisplayRole});
        plug(u"Kestrel"_qs, u"K2"_qs);
        QCOMPARE(names(model), (QStringList{u"Kestrel (2)"_qs, u"Kestrel"_qs}));
    }

    void disabledState()
    {
        const QList<QUuid> ids = fill({u"A"_qs, u"B"_qs, u"C"_qs});
        const DeviceControllerPtr kb = plug(u"Kestrel"_qs, u"K1"_qs);
        const DeviceControllerPtr other = plug(u"Falcon"_qs, u"F1"_qs);
        manager->profile(ids.at(1))->setDeviceDisabled(u"K1"_qs, true);
        manager->profile(ids.at(2))->setDeviceDisabled(u"K1"_qs, true);

        Ui::Profiles::ProfileDisabledDeviceStateModel model(manager);
        QSignalSpy changed(&model, &Ui::Profiles::ProfileDisabledDeviceStateModel::isDisabledChanged);
        struct Step
        {
            const char *what;
            std::function<void()> act;
            bool disabled;
            int emitted;
        };
        const QList<Step> steps{
            {"no device", [] {}, false, 0},
            {"shown, included", [&] { model.setDevice(kb); }, false, 0},
            {"switched to a profile that leaves it out", [&] { manager->activate(ids.at(1)); }, true, 1},
            {"between two that leave it out", [&] { manager->activate(ids.at(2)); }, true, 1},
            {"same device again", [&] { model.setDevice(kb); }, true, 1},
            {"another serial in the active profile", [&] { manager->profile(ids.at(2))->setDeviceDisabled(u"F1"_qs, true); }, true, 1},
            {"a profile that is not active", [&] { manager->profile(ids.at(1))->setDeviceDisabled(u"K1"_qs, false); }, true, 1},
            {"another device shown", [&] { model.setDevice(other); }, true, 1},
            {"back to the first", [&] { model.setDevice(kb); }, true, 1},
            {"included from the list", [&] { manager->profile(ids.at(2))->setDeviceDisabled(u"K1"_qs, false); }, false, 2},
            {"left out again", [&] { manager->profile(ids.at(2))->setDeviceDisabled(u"K1"_qs, true); }, true, 3},
            {"made default re-enables it", [&] { manager->setDefault(ids.at(2)); }, false, 4},
            {"no device", [&] { model.setDevice(nullptr); }, false, 4},
        };
        for (const Step &step : steps) {
            step.act();
            QVERIFY2(model.isDisabled() == step.disabled, step.what);
            QVERIFY2(changed.count() == step.emitted, step.what);
        }
    }

    void resolvingShowsTheHeadConflict()
    {
        fill({u"A"_qs});
        differences = {u"Kestrel"_qs, u"Falcon"_qs, u"Kestrel Twin"_qs};
        FakeResolvingDevices resolvingDevices;
        auto resolving = std::make_shared<ProfileResolvingManager>(&resolvingDevices, manager, provider);
        Ui::Profiles::ProfileResolvingModel model(resolving);
        CoreTest::SignalOrder order(&model);
        QVERIFY(!model.hasConflict());
        QVERIFY(order.names.isEmpty());

        auto device = [&](const QString &name, DeviceProtocol::DeviceInfo::DeviceType type) {
            auto protocol = devices->make(Fakes::manifest(name, type));
            return DeviceController::create(protocol);
        };
        const auto kb = device(u"Kestrel"_qs, DeviceProtocol::DeviceInfo::DeviceType::Keyboard);
        emit resolvingDevices.deviceInitialized(kb);
        QCOMPARE(order.names, (QStringList{u"deviceNameChanged"_qs, u"hasConflictChanged"_qs, u"deviceTypeChanged"_qs}));
        QCOMPARE(model.deviceName(), u"Kestrel"_qs);
        QCOMPARE(model.deviceType(), Ui::DeviceType::Keyboard);

        // A second keyboard of the same name: resolving the head shows no change.
        emit resolvingDevices.deviceInitialized(device(u"Kestrel"_qs, DeviceProtocol::DeviceInfo::DeviceType::Keyboard));
        emit resolvingDevices.deviceInitialized(device(u"Falcon"_qs, DeviceProtocol::DeviceInfo::DeviceType::Mouse));
        order.names.clear();
        model.apply(false);
        QVERIFY(order.names.isEmpty());
        QVERIFY(model.hasConflict());
        model.ignore(false);
        QCOMPARE(order.names, (QStringList{u"deviceNameChanged"_qs, u"deviceTypeChanged"_qs}));
        QCOMPARE(model.deviceType(), Ui::DeviceType::Mouse);

        // Remembered: the queue empties and later devices never reach the model.
        emit resolvingDevices.deviceInitialized(device(u"Kestrel Twin"_qs, DeviceProtocol::DeviceInfo::DeviceType::Keyboard));
        order.names.clear();
        model.import(true);
        QCOMPARE(order.names, (QStringList{u"deviceNameChanged"_qs, u"hasConflictChanged"_qs, u"deviceTypeChanged"_qs}));
        QVERIFY(!model.hasConflict());
        QCOMPARE(model.deviceName(), QString());
        QCOMPARE(model.deviceType(), Ui::DeviceType::None);
        order.names.clear();
        emit resolvingDevices.deviceInitialized(device(u"Falcon"_qs, DeviceProtocol::DeviceInfo::DeviceType::Mouse));
        QVERIFY(order.names.isEmpty());

        // A choice with nothing pending (the device gone at the click) only warns.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^No conflict to resolve"_qs));
        model.apply(false);
        resolving->resetRememberedAction();
    }

    void unpluggedHeadDeviceEmptiesTheModel()
    {
        fill({u"A"_qs});
        differences = {u"Kestrel"_qs};
        FakeResolvingDevices resolvingDevices;
        auto resolving = std::make_shared<ProfileResolvingManager>(&resolvingDevices, manager, provider);
        Ui::Profiles::ProfileResolvingModel model(resolving);
        const auto kb = DeviceController::create(devices->make(Fakes::manifest(u"Kestrel"_qs)));
        emit resolvingDevices.deviceInitialized(kb);
        QVERIFY(model.hasConflict());
        emit resolvingDevices.deviceRemoved(kb);
        QVERIFY(!model.hasConflict());
        QCOMPARE(model.deviceName(), QString());
    }
};

QTEST_GUILESS_MAIN(TestProfilesModels)
#include "tst_profiles_models.moc"
