#include "foundation/Settings.h"
#include "services/firmware/FwPackageInfo.h"
#include "services/software/SwPackageInfo.h"
#include "ui/core/CoreTestSupport.h"
#include "ui/core/PatchNotesModel.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTest>

using namespace Ui;
using Roles = PatchNotesModel::Roles;
using Type = CommonUtils::PatchNotesNs::PatchNotesType;

namespace {

FwUpdateUtils::FwPackageInfo fwInfo(const QString &deviceName, const QString &version, CommonUtils::PatchNotes notes)
{
    FwUpdateUtils::FwPackageInfo info;
    info.patchNotes = FwUpdateUtils::PatchNotesPackage{deviceName, version, std::move(notes)};
    return info;
}

SwUpdateUtils::SwPackageInfo swInfo(const QString &version, CommonUtils::PatchNotes notes)
{
    SwUpdateUtils::SwPackageInfo info;
    info.patchNotes = SwUpdateUtils::PatchNotesPackage{version, std::move(notes)};
    return info;
}

DeviceManifest::Manifest withProduct(const QString &model, const QString &product)
{
    DeviceManifest::Manifest manifest = CoreTest::manifest(model);
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::FwUpdate> fwUpdate;
    fwUpdate.productName = product;
    manifest.setConfig<DeviceManifest::FeatureId::FwUpdate>(fwUpdate);
    return manifest;
}

void setLanguage(const QString &code)
{
    if (code.isEmpty()) {
        CommonUtils::removeSetting(QStringLiteral("language"));
        return;
    }
    CommonUtils::writeSetting(QStringLiteral("language"), code);
}

struct Bench
{
    Bench()
        : model(devices.sharedList())
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }
    QVariantList column(int role) const { return CoreTest::column(model, role); }

    CoreTest::FakeDevices devices;
    PatchNotesModel model;
    QAbstractItemModelTester tester;
};

} // namespace

class tst_PatchNotesModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { setLanguage({}); }

    void emptyBeforeAnyRequest()
    {
        Bench bench;
        QCOMPARE(bench.model.rowCount(), 0);
        QVERIFY(bench.model.isEmpty());
        QCOMPARE(bench.model.deviceName(), QString());
        QCOMPARE(bench.model.version(), QString());
        QVERIFY(!bench.model.isDeviceNotes());
        QVERIFY(!bench.model.data(bench.model.index(0), Roles::NoteTypeNameRole).isValid());
        const QHash<int, QByteArray> roles{
            {257, "noteTypeName"}, {258, "noteContents"}, {259, "noteIcon"}, {260, "noteColor"}};
        QCOMPARE(bench.model.roleNames(), roles);
    }

    void applicationBeforeAnyNotes()
    {
        Bench bench;
        QSignalSpy changed(&bench.model, &PatchNotesModel::notesChanged);
        QSignalSpy resets(&bench.model, &QAbstractItemModel::modelReset);
        bench.model.requestUpdateNotesForApplication();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(resets.size(), 1);
        QVERIFY(bench.model.isEmpty());
        QCOMPARE(bench.model.rowCount(), 0);
        QCOMPARE(bench.model.version(), QString());
    }

    // Rows in type order whatever the file's, each with its table values.
    void rowsInTypeOrder()
    {
        Bench bench;
        bench.model.onAppSwInfoChanged(swInfo(QStringLiteral("1.2.0"),
                                              {{Type::Improved, {{"en", {"Faster start"}}}},
                                               {Type::New, {{"en", {"Tray menu", "Patch notes"}}}}}));
        bench.model.requestUpdateNotesForApplication();
        QVERIFY(!bench.model.isEmpty());
        QVERIFY(!bench.model.isDeviceNotes());
        QCOMPARE(bench.model.version(), QStringLiteral("1.2.0"));
        QCOMPARE(bench.column(Roles::NoteTypeNameRole), (QVariantList{"New", "Improved"}));
        QCOMPARE(bench.column(Roles::NoteContentsRole),
                 (QVariantList{QStringList{"Tray menu", "Patch notes"}, QStringList{"Faster start"}}));
        QCOMPARE(bench.column(Roles::NoteIconRole),
                 (QVariantList{"qrc:/qt/qml/Nv/Style/assets/icons/other/plus.svg",
                               "qrc:/qt/qml/Nv/Style/assets/icons/other/check.svg"}));
        QCOMPARE(bench.column(Roles::NoteColorRole), (QVariantList{QColor(0xEE7F00), QColor(0x3D8DF5)}));
        QVERIFY(!bench.model.data(bench.model.index(0), Qt::DisplayRole).isValid());

        bench.model.onAppSwInfoChanged(swInfo(QStringLiteral("1.2.1"), {{Type::Fixed, {{"en", {}}}}}));
        bench.model.requestUpdateNotesForApplication();
        QCOMPARE(bench.column(Roles::NoteIconRole),
                 QVariantList{"qrc:/qt/qml/Nv/Style/assets/icons/arrows/arrow-narrow-up-right.svg"});
        QCOMPARE(bench.column(Roles::NoteColorRole), QVariantList{QColor(0x16A163)});
        // Only empty lists: still a row, and not empty.
        QVERIFY(!bench.model.isEmpty());
    }

    void languageFallback_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariantList>("contents");
        QTest::newRow("German") << "de" << QVariantList{QStringList{"Neu"}, QStringList{"Behoben"}};
        QTest::newRow("French falls back to English") << "fr" << QVariantList{QStringList{"New"}, QStringList()};
        QTest::newRow("no setting: English") << "" << QVariantList{QStringList{"New"}, QStringList()};
    }

    // The second type has German lines only.
    void languageFallback()
    {
        QFETCH(QString, setting);
        QFETCH(QVariantList, contents);
        Bench bench;
        setLanguage(setting);
        bench.model.onAppSwInfoChanged(swInfo(QStringLiteral("2"), {{Type::New, {{"en", {"New"}}, {"de", {"Neu"}}}},
                                                                    {Type::Fixed, {{"de", {"Behoben"}}}}}));
        bench.model.requestUpdateNotesForApplication();
        QCOMPARE(bench.column(Roles::NoteContentsRole), contents);
        QCOMPARE(bench.model.rowCount(), 2);
    }

    // A selection keeps its copy until the next request.
    void deviceNotesAndSelectionAcrossArrivals()
    {
        Bench bench;
        const DeviceControllerPtr kestrel =
            bench.devices.plug(bench.devices.make(withProduct(QStringLiteral("Kestrel"), QStringLiteral("kestrel"))));
        bench.model.onDeviceFwInfoChanged(QStringLiteral("kestrel"),
                                          fwInfo(QStringLiteral("Kestrel"), "1.10.0", {{Type::New, {{"en", {"A"}}}}}));
        bench.model.onDeviceFwInfoChanged(QStringLiteral("Kestrel"),
                                          fwInfo(QStringLiteral("Other"), "9", {{Type::New, {{"en", {"X"}}}}}));
        QSignalSpy resets(&bench.model, &QAbstractItemModel::modelReset);
        bench.model.requestUpdateNotesForDevice(kestrel->id());
        QVERIFY(bench.model.isDeviceNotes());
        QCOMPARE(bench.model.deviceName(), QStringLiteral("Kestrel"));
        QCOMPARE(bench.model.version(), QStringLiteral("1.10.0"));
        QCOMPARE(bench.column(Roles::NoteContentsRole), QVariantList{QStringList{"A"}});

        bench.model.onDeviceFwInfoChanged(QStringLiteral("kestrel"),
                                          fwInfo(QStringLiteral("Kestrel"), "1.11.0", {{Type::Fixed, {{"en", {"B"}}}}}));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(bench.model.version(), QStringLiteral("1.10.0"));
        bench.model.requestUpdateNotesForDevice(kestrel->id());
        QCOMPARE(bench.model.version(), QStringLiteral("1.11.0"));
        QCOMPARE(bench.column(Roles::NoteTypeNameRole), QVariantList{"Fixed"});
    }

    // No device, no firmware product or no notes: empty notes, the reset ended.
    void deviceRequestWithNothingToShow_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("no such device") << 0;
        QTest::newRow("no firmware update section") << 1;
        QTest::newRow("no notes for its product") << 2;
    }

    void deviceRequestWithNothingToShow()
    {
        QFETCH(int, which);
        Bench bench;
        bench.model.onAppSwInfoChanged(swInfo("1", {{Type::New, {{"en", {"app"}}}}}));
        bench.model.requestUpdateNotesForApplication();
        QCOMPARE(bench.model.rowCount(), 1);
        QUuid id = QUuid::createUuid();
        if (which == 1)
            id = bench.devices.plug(bench.devices.make(CoreTest::manifest("Kestrel")))->id();
        if (which == 2)
            id = bench.devices.plug(bench.devices.make(withProduct("Kestrel", "kestrel")))->id();
        QSignalSpy begun(&bench.model, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy ended(&bench.model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&bench.model, &PatchNotesModel::notesChanged);
        bench.model.requestUpdateNotesForDevice(id);
        QCOMPARE(begun.size(), 1);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(changed.size(), 1);
        QVERIFY(bench.model.isEmpty());
        QCOMPARE(bench.model.rowCount(), 0);
    }

    // One reset, new names and the new setting's lines, no notesChanged.
    void languageChangeResetsOnce()
    {
        Bench bench;
        bench.model.onAppSwInfoChanged(swInfo("1", {{Type::New, {{"en", {"New"}}, {"de", {"Neu"}}}}}));
        bench.model.requestUpdateNotesForApplication();
        QSignalSpy resets(&bench.model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&bench.model, &PatchNotesModel::notesChanged);
        setLanguage(QStringLiteral("de"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(bench.column(Roles::NoteContentsRole), QVariantList{QStringList{"Neu"}});
    }
};

QTEST_GUILESS_MAIN(tst_PatchNotesModel)
#include "tst_patchnotesmodel.moc"
