// The index and patch-notes readers on small documents, the choice of the
// package for the program's version, equality, the debug forms and the
// new-version test.

#include "FirmwareTestSupport.h"
#include "foundation/AppVersion.h"
#include "foundation/JsonErrors.h"
#include "services/firmware/McuUpdateInfo.h"

#include <QTest>

#include <functional>

using namespace FwUpdateUtils;
using FirmwareTest::McuType;

Q_DECLARE_METATYPE(FwUpdateUtils::DeviceFwInfo)

namespace {

QJsonObject firmwareObject(const QString &mcu = "Main", const QString &version = "1.13.0")
{
    return QJsonObject {{"mcu", mcu},
                        {"version", version},
                        {"releaseDate", "2026-03-01T10:00:00.123Z"},
                        {"integrity", "aGFzaA=="},
                        {"source", "kestrel-main-1.13.0.bin"},
                        {"releaseNotes", "Faster."}};
}

// A valid index, changed by `edit` before it is written out.
QByteArray document(const std::function<void(QJsonObject &root, QJsonObject &firmware)> &edit = {})
{
    QJsonObject firmware = firmwareObject();
    QJsonObject root;
    if (edit)
        edit(root, firmware);
    if (!root.contains("devices"))
        root.insert("devices", QJsonArray {QJsonObject {{"firmwares", QJsonArray {firmware}}}});
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QJsonArray packages(std::initializer_list<std::pair<const char *, QJsonObject>> list)
{
    QJsonArray result;
    for (const auto &[minimum, firmware] : list) {
        QJsonObject package {{"firmwares", QJsonArray {firmware}}};
        if (minimum)
            package.insert("minimumAppVersion", minimum);
        result.append(package);
    }
    return result;
}

// "min: mcu version source [depends]" per package, or "fails".
QString summary(const QByteArray &bytes)
{
    try {
        const FwPackageInfo info = parseFwPackageInfo(bytes);
        QStringList parts;
        for (const DeviceFwInfo &package : info.devices) {
            QStringList files;
            for (const McuFwInfo &f : package.firmwares) {
                QString text = QStringLiteral("%1 %2 %3")
                                   .arg(QLatin1String(QMetaEnum::fromType<McuType>().valueToKey(int(f.mcu))),
                                        f.version.toString(), f.source);
                if (f.depends)
                    text += QStringLiteral(" depends(%1)").arg(f.depends->size());
                files.append(text);
            }
            parts.append(package.minimumAppVersion.toString() + QStringLiteral(": ") + files.join(QStringLiteral(", ")));
        }
        return parts.join(QStringLiteral(" | "));
    } catch (const FwPackageParsingError &error) {
        return QString::fromLatin1(error.what());
    }
}

FwPackageInfo parsed(const QByteArray &bytes)
{
    return parseFwPackageInfo(bytes);
}

DeviceFwInfo package(const char *minimum, std::initializer_list<std::pair<McuType, const char *>> files)
{
    DeviceFwInfo result {QVersionNumber::fromString(QLatin1String(minimum)), {}};
    for (const auto &[mcu, version] : files) {
        McuFwInfo info;
        info.mcu = mcu;
        info.version = QVersionNumber::fromString(QLatin1String(version));
        result.firmwares.append(info);
    }
    return result;
}

} // namespace

class TestFwPackageInfo : public QObject
{
    Q_OBJECT

private slots:
    void readIndex_data();
    void readIndex();
    void equality();
    void packageFor_data();
    void packageFor();
    void emptyInformationOffersNothing();
    void patchNotes();
    void debugForms();
    void newVersionAvailable_data();
    void newVersionAvailable();
    void descriptors();
};

void TestFwPackageInfo::readIndex_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    const QString fails = QStringLiteral("FwPackageParsingError");
    const QString one = QStringLiteral("0.0.0: Main 1.13.0 kestrel-main-1.13.0.bin");

    QTest::newRow("valid") << document() << one;
    QTest::newRow("no JSON") << QByteArray("{\"devices\": [") << fails;
    QTest::newRow("empty input") << QByteArray() << fails;
    QTest::newRow("root is an array") << QByteArray("[1, 2]") << fails;
    QTest::newRow("devices empty, devices_v2 full") << document([](QJsonObject &root, QJsonObject &f) {
        root.insert("devices", QJsonArray());
        root.insert("devices_v2", packages({{"1.0.0", f}}));
    }) << fails;
    QTest::newRow("devices not an array") << document([](QJsonObject &root, QJsonObject &) {
        root.insert("devices", QJsonObject());
    }) << fails;
    QTest::newRow("minimumAppVersion in devices has no effect") << document([](QJsonObject &root, QJsonObject &f) {
        root.insert("devices", packages({{"9.0.0", f}}));
    }) << one;
    QTest::newRow("devices_v2 in file order after devices") << document([](QJsonObject &root, QJsonObject &f) {
        root.insert("devices_v2", packages({{"1.2", firmwareObject("Main", "2.0")}, {"1.0.0", f}}));
    }) << one + " | 1.2: Main 2.0 kestrel-main-1.13.0.bin | 1.0.0: Main 1.13.0 kestrel-main-1.13.0.bin";
    QTest::newRow("devices_v2 not an array is none") << document([](QJsonObject &root, QJsonObject &) {
        root.insert("devices_v2", "many");
    }) << one;
    QTest::newRow("devices_v2 without minimumAppVersion") << document([](QJsonObject &root, QJsonObject &f) {
        root.insert("devices_v2", packages({{nullptr, f}}));
    }) << fails;
    QTest::newRow("minimumAppVersion abc") << document([](QJsonObject &root, QJsonObject &f) {
        root.insert("devices_v2", packages({{"abc", f}}));
    }) << fails;
    QTest::newRow("minimumAppVersion 2.1-rc") << document([](QJsonObject &root, QJsonObject &f) {
        root.insert("devices_v2", packages({{"2.1-rc", f}}));
    }) << one + " | 2.1: Main 1.13.0 kestrel-main-1.13.0.bin";
    QTest::newRow("package not an object") << document([](QJsonObject &root, QJsonObject &) {
        root.insert("devices", QJsonArray {42});
    }) << fails;
    QTest::newRow("firmwares empty") << document([](QJsonObject &root, QJsonObject &) {
        root.insert("devices", QJsonArray {QJsonObject {{"firmwares", QJsonArray()}}});
    }) << fails;
    QTest::newRow("firmware not an object") << document([](QJsonObject &root, QJsonObject &) {
        root.insert("devices", QJsonArray {QJsonObject {{"firmwares", QJsonArray {"Main"}}}});
    }) << fails;
    QTest::newRow("empty releaseNotes") << document([](QJsonObject &, QJsonObject &f) { f.insert("releaseNotes", ""); })
                                        << fails;
    QTest::newRow("version as a number") << document([](QJsonObject &, QJsonObject &f) { f.insert("version", 1.13); })
                                         << fails;
    QTest::newRow("version without a number") << document([](QJsonObject &, QJsonObject &f) { f.insert("version", "v1"); })
                                              << fails;
    QTest::newRow("integrity missing") << document([](QJsonObject &, QJsonObject &f) { f.remove("integrity"); }) << fails;
    QTest::newRow("releaseDate not ISO") << document([](QJsonObject &, QJsonObject &f) {
        f.insert("releaseDate", "1 March 2026");
    }) << fails;
    QTest::newRow("mcu main") << document([](QJsonObject &, QJsonObject &f) { f.insert("mcu", "main"); }) << fails;
    QTest::newRow("mcu with a NUL") << document([](QJsonObject &, QJsonObject &f) {
        f.insert("mcu", QString::fromLatin1("Main\0x", 6));
    }) << fails;
    QTest::newRow("mcu NumpadModule") << document([](QJsonObject &, QJsonObject &f) { f.insert("mcu", "NumpadModule"); })
                                      << "0.0.0: NumpadModule 1.13.0 kestrel-main-1.13.0.bin";
    for (const char *source : {"../x", "a/b", ".", "..", "/etc/passwd"}) {
        QTest::addRow("source %s", source) << document([source](QJsonObject &, QJsonObject &f) {
            f.insert("source", source);
        }) << fails;
    }
    QTest::newRow("source with blanks and dots") << document([](QJsonObject &, QJsonObject &f) {
        f.insert("source", "fw 1..2.bin");
    }) << "0.0.0: Main 1.13.0 fw 1..2.bin";
    QTest::newRow("depends null: present, empty") << document([](QJsonObject &, QJsonObject &f) {
        f.insert("depends", QJsonValue::Null);
    }) << one + " depends(0)";
    QTest::newRow("depends with a non-object inside") << document([](QJsonObject &, QJsonObject &f) {
        f.insert("depends", QJsonObject {{"Kestrel", QJsonObject {{"Main", "1.2.0"}}}, {"Numpad", 7}});
    }) << one + " depends(2)";
    QTest::newRow("depends with an unknown MCU") << document([](QJsonObject &, QJsonObject &f) {
        f.insert("depends", QJsonObject {{"Kestrel", QJsonObject {{"Dock", "1.2.0"}}}});
    }) << fails;
}

void TestFwPackageInfo::readIndex()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(summary(bytes), expected);
}

void TestFwPackageInfo::equality()
{
    const QByteArray withNull = document([](QJsonObject &, QJsonObject &f) { f.insert("depends", QJsonValue::Null); });
    QVERIFY(parsed(document()) == parsed(document()));
    QVERIFY(!(parsed(document()) == parsed(withNull)));
    QVERIFY(parsed(document()).devices.first().firmwares.first().depends == std::nullopt);
    const QByteArray depends = document([](QJsonObject &, QJsonObject &f) {
        f.insert("depends", QJsonObject {{"Kestrel", QJsonObject {{"MediaModule", "1.2"}}}});
    });
    QCOMPARE(parsed(depends).devices.first().firmwares.first().depends->value("Kestrel").value(McuType::MediaModule),
             QVersionNumber(1, 2));
    // 1.2 and 1.2.0 are different versions.
    const QByteArray shorter = document([](QJsonObject &, QJsonObject &f) { f.insert("version", "1.13"); });
    QVERIFY(!(parsed(document()) == parsed(shorter)));
    FwPackageInfo withNotes = parsed(document());
    withNotes.patchNotes.version = QStringLiteral("1.13.0");
    QVERIFY(!(withNotes == parsed(document())));
    QVERIFY(FwPackageInfo() == FwPackageInfo());
}

void TestFwPackageInfo::packageFor_data()
{
    QTest::addColumn<QList<DeviceFwInfo>>("devices");
    QTest::addColumn<QString>("appVersion");
    QTest::addColumn<QString>("mainVersion"); // of the chosen package, "none"

    const QList<DeviceFwInfo> three {package("0.0.0", {{McuType::Main, "1.0"}}), package("1.0.0", {{McuType::Main, "2.0"}}),
                                     package("1.2.0", {{McuType::Main, "3.0"}})};
    QTest::newRow("1.1.2 takes 1.0.0") << three << "1.1.2" << "2.0";
    QTest::newRow("0.9 takes the fallback") << three << "0.9" << "1.0";
    QTest::newRow("1.2.0 takes 1.2.0") << three << "1.2.0" << "3.0";
    QTest::newRow("first of two equal minimums")
        << QList<DeviceFwInfo> {package("0.0.0", {{McuType::Main, "1.0"}}), package("1.0.0", {{McuType::Main, "2.0"}}),
                                package("1.0.0", {{McuType::Main, "2.5"}})}
        << "1.1.2" << "2.0";
    QTest::newRow("first of two fallbacks")
        << QList<DeviceFwInfo> {package("0.0.0", {{McuType::Main, "1.0"}}), package("0.0.0", {{McuType::Main, "1.5"}})}
        << "1.1.2" << "1.0";
    QTest::newRow("all above the program") << QList<DeviceFwInfo> {package("2.0.0", {{McuType::Main, "4.0"}})} << "1.1.2"
                                           << "none";
    QTest::newRow("two files of one MCU: the first")
        << QList<DeviceFwInfo> {package("0.0.0", {{McuType::Main, "1.0"}, {McuType::Main, "9.0"}})} << "1.1.2" << "1.0";
    QTest::newRow("chosen package without the MCU")
        << QList<DeviceFwInfo> {package("0.0.0", {{McuType::Main, "1.0"}}), package("1.0.0", {{McuType::NumpadModule, "2.0"}})}
        << "1.1.2" << "none";
}

void TestFwPackageInfo::packageFor()
{
    QFETCH(QList<DeviceFwInfo>, devices);
    QFETCH(QString, appVersion);
    QFETCH(QString, mainVersion);
    const FwPackageInfo info {devices, {}};
    const QVersionNumber app = QVersionNumber::fromString(appVersion);
    const std::optional<QVersionNumber> version = info.mcuFwVersion(McuType::Main, app);
    QCOMPARE(version ? version->toString() : QStringLiteral("none"), mainVersion);
    QCOMPARE(info.mcuFwInfo(McuType::Main, app).has_value(), version.has_value());
}

void TestFwPackageInfo::emptyInformationOffersNothing()
{
    const FwPackageInfo empty;
    QVERIFY(!empty.packageFor(CommonUtils::applicationVersion()));
    for (McuType mcu : {McuType::Main, McuType::MediaModule, McuType::NumpadModule})
        QVERIFY(!empty.mcuFwVersion(mcu, CommonUtils::applicationVersion()));
    // A parsed index always has a fallback that fits.
    QVERIFY(parsed(document()).packageFor(CommonUtils::applicationVersion()));
    QCOMPARE(CommonUtils::applicationVersion(), QVersionNumber(1, 1, 2));
}

void TestFwPackageInfo::patchNotes()
{
    const PatchNotesPackage package = parsePatchNotesPackage(FirmwareTest::notes("1.13.0"));
    QCOMPARE(package.deviceName, QStringLiteral("Kestrel"));
    QCOMPARE(package.version, QStringLiteral("1.13.0"));
    QCOMPARE(package.notes.value(CommonUtils::PatchNotesNs::New).value("en"), QStringList {"Faster."});
    // Missing and non-text members give empty texts.
    const PatchNotesPackage bare = parsePatchNotesPackage("{\"version\": 3}");
    QVERIFY(bare.deviceName.isEmpty() && bare.version.isEmpty() && bare.notes.isEmpty());
    QVERIFY_THROWS_EXCEPTION(FwPackageParsingError, parsePatchNotesPackage("<html>"));
    QVERIFY_THROWS_EXCEPTION(CommonUtils::ValueParsingError,
                             parsePatchNotesPackage("{\"notes\": [{\"noteType\": \"Broken\"}]}"));
    QCOMPARE(QString::fromLatin1(FwPackageParsingError().what()), QStringLiteral("FwPackageParsingError"));
    QCOMPARE(QString::fromLatin1(FwPackageValidationError().what()), QStringLiteral("FwPackageValidationError"));
}

void TestFwPackageInfo::debugForms()
{
    const FwPackageInfo info = parsed(document([](QJsonObject &root, QJsonObject &f) {
        root.insert("devices_v2", packages({{"1.1.0", f}}));
    }));
    QString text;
    QDebug(&text) << info.devices.first().firmwares.first();
    QCOMPARE(text, QStringLiteral("McuFwInfo{Main; v1.13.0; integrity: aGFzaA==; source: kestrel-main-1.13.0.bin} "));
    text.clear();
    QDebug(&text) << info.devices.first();
    QCOMPARE(text, QStringLiteral("DeviceFwInfo{QList(McuFwInfo{Main; v1.13.0; integrity: aGFzaA==; source: "
                                  "kestrel-main-1.13.0.bin})} "));
    text.clear();
    QDebug(&text) << info;
    const QString file = QStringLiteral("McuFwInfo{Main; v1.13.0; integrity: aGFzaA==; source: kestrel-main-1.13.0.bin}");
    QCOMPARE(text, QStringLiteral("\nFallback package:\n    %1\n>= 1.1.0:\n    %1 ").arg(file));

    text.clear();
    QDebug(&text) << McuUpdateInfo {"Kestrel", FirmwareTest::DeviceType::Keyboard, McuType::MediaModule,
                                    QVersionNumber(1, 2), std::nullopt};
    QCOMPARE(text, QStringLiteral("McuUpdateInfo{\"Kestrel\"; \"MediaModule\"; current: \"1.2\"; available: null} "));
    text.clear();
    QDebug(&text) << McuUpdateInfo {"Kestrel", FirmwareTest::DeviceType::Keyboard, McuType::Main, QVersionNumber(1, 2),
                                    QVersionNumber(1, 3)};
    QCOMPARE(text, QStringLiteral("McuUpdateInfo{\"Kestrel\"; \"Main\"; current: \"1.2\"; available: \"1.3\"} "));
}

void TestFwPackageInfo::newVersionAvailable_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("available"); // empty: none
    QTest::addColumn<bool>("newer");
    QTest::newRow("newer") << "1.12.0" << "1.13.0" << true;
    QTest::newRow("equal") << "1.12.0" << "1.12.0" << false;
    QTest::newRow("older") << "1.12.0" << "1.11.9" << false;
    QTest::newRow("none") << "1.12.0" << "" << false;
    QTest::newRow("1.2.0 over 1.2") << "1.2" << "1.2.0" << true;
}

void TestFwPackageInfo::newVersionAvailable()
{
    QFETCH(QString, current);
    QFETCH(QString, available);
    QFETCH(bool, newer);
    const McuUpdateInfo info {"Kestrel", FirmwareTest::DeviceType::Keyboard, McuType::Main,
                              QVersionNumber::fromString(current),
                              available.isEmpty() ? std::nullopt : std::optional(QVersionNumber::fromString(available))};
    QCOMPARE(isNewVersionAvailable(info), newer);
    const McuUpdateInfo same {"Kestrel", FirmwareTest::DeviceType::Keyboard, McuType::NumpadModule, QVersionNumber(1),
                              QVersionNumber(1)};
    QCOMPARE(isNewVersionAvailable(QList<McuUpdateInfo> {same, info}), newer);
    QVERIFY(!isNewVersionAvailable(QList<McuUpdateInfo> {}));
}

void TestFwPackageInfo::descriptors()
{
    const PackageDescriptor a {"Kestrel", McuType::Main};
    QVERIFY(a == (PackageDescriptor {"Kestrel", McuType::Main}));
    QVERIFY(!(a == PackageDescriptor {"Kestrel", McuType::NumpadModule}));
    QVERIFY(!(a == PackageDescriptor {"Merlin", McuType::Main}));
    QCOMPARE(qHash(a, 7), qHashMulti(7, QStringLiteral("Kestrel"), 0));
    QHash<PackageDescriptor, int> files {{a, 1}, {{"Kestrel", McuType::MediaModule}, 2}};
    QCOMPARE(files.value(PackageDescriptor {"Kestrel", McuType::MediaModule}), 2);
}

QTEST_GUILESS_MAIN(TestFwPackageInfo)
#include "tst_fwpackageinfo.moc"
