#include "foundation/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QStandardPaths>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Not the product name: the file must not follow it.
        QCoreApplication::setApplicationName(QStringLiteral("SomethingElse"));
    }
    void init() { QFile::remove(CommonUtils::settingsFilePath()); }
    void cleanupTestCase() { QFile::remove(CommonUtils::settingsFilePath()); }

    void pathUsesProductName()
    {
        const QFileInfo file(CommonUtils::settingsFilePath());
        QCOMPARE(file.fileName(), QStringLiteral("Tavrin.ini"));
        QCOMPARE(file.absolutePath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        QCOMPARE(CommonUtils::createSettings().format(), QSettings::IniFormat);
    }

    void writeSettingLandsInGroup()
    {
        CommonUtils::writeSetting("Profiles/order", QStringList { QStringLiteral("a"), QStringLiteral("b") });
        QFile file(CommonUtils::settingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(text.contains("[Profiles]") && text.contains("order=a, b"), text.constData());
        QCOMPARE(CommonUtils::createSettings().value("Profiles/order").toStringList(),
                 (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    }

    void readJsonInvalid_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("array") << QVariant(QStringLiteral("[1,2]"));
        QTest::newRow("number") << QVariant(QStringLiteral("5"));
        QTest::newRow("malformed") << QVariant(QStringLiteral("{\"a\":"));
        QTest::newRow("empty") << QVariant(QString());
    }
    void readJsonInvalid()
    {
        QFETCH(QVariant, stored);
        QVERIFY(!CommonUtils::readJsonSetting("Workarounds/missing").has_value());
        CommonUtils::writeSetting("Workarounds/value", stored);
        QVERIFY(!CommonUtils::readJsonSetting("Workarounds/value").has_value());
    }

    void jsonRoundTrip()
    {
        CommonUtils::writeJsonSetting("Workarounds/empty", QJsonObject());
        QCOMPARE(CommonUtils::createSettings().value("Workarounds/empty").toString(), QStringLiteral("{}"));
        const std::optional<QJsonObject> empty = CommonUtils::readJsonSetting("Workarounds/empty");
        QVERIFY(empty.has_value());
        QVERIFY(empty->isEmpty());

        const QJsonObject object { { QStringLiteral("name"), QStringLiteral("Grüße ✓") },
                                   { QStringLiteral("list"), QJsonArray { 1, 2 } } };
        CommonUtils::writeJsonSetting("Workarounds/falconPairingMapping", object);
        QCOMPARE(CommonUtils::readJsonSetting("Workarounds/falconPairingMapping"), std::optional(object));

        // Pure ASCII is stored as the compact JSON text itself.
        CommonUtils::writeJsonSetting("Workarounds/ascii", QJsonObject { { QStringLiteral("a"), 1 } });
        QCOMPARE(CommonUtils::createSettings().value("Workarounds/ascii").toString(), QStringLiteral("{\"a\":1}"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)

#include "tst_settings.moc"
