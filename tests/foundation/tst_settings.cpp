#include "common/LogCapture.h"
#include "common/SettingsFiles.h"
#include "foundation/Settings.h"
#include "foundation/SettingsValues.h"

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

    // What a hand-edited or planted file may hold where the program stores a
    // text or a document: refused with one warning, read as absent.
    void refusedValues_data()
    {
        QTest::addColumn<QByteArray>("stored"); // the value as the file spells it
        QTest::addColumn<QString>("text");      // what the text reader gives, null for nothing
        QTest::addColumn<QString>("document");  // what the document reader gives
        QTest::addColumn<QString>("textReason"); // of the warning, where the text reader refuses
        QTest::addColumn<QString>("documentReason");
        const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
        const QString type = QStringLiteral("a value of the type %1, not a text");
        QTest::newRow("absent") << QByteArray() << QString() << QString() << QString() << QString();
        QTest::newRow("a text") << QByteArray("\\\"{}\\\"") << "\"{}\"" << "\"{}\"" << QString() << QString();
        QTest::newRow("a list") << QByteArray("[1, 2]") << QString() << "[1, 2]" << type.arg("QStringList") << QString();
        QTest::newRow("a typed value") << QByteArray("@Rect(1 2 3 4)") << QString() << QString() << type.arg("QRect")
                                       << type.arg("QRect");
        QTest::newRow("a NUL") << QByteArray("\"[]\\0[\"") << QString() << QString() << "it holds a NUL character"
                               << "it holds a NUL character";
        QTest::newRow("too long") << "\"" + QByteArray(CommonUtils::kMaxSettingTextLength + 1, 'a') + "\"" << QString()
                                  << QString() << "longer than 1048576 characters" << "longer than 1048576 characters";
        QTest::newRow("a 5 MB list") << QByteArray("a,").repeated(2560 * 1024) << QString() << QString()
                                     << type.arg("QStringList") << "longer than 1048576 characters";
        QTest::newRow("nested deep") << deep << QString::fromLatin1(deep) << QString() << QString()
                                     << "Nested deeper than 64 levels at byte 64";
    }
    void refusedValues()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        QFETCH(QString, document);
        QFETCH(QString, textReason);
        QFETCH(QString, documentReason);
        // Keys of each row's own: a refusal is logged once in a run.
        static int row = 0;
        ++row;
        const QString textKey = QStringLiteral("G/text%1").arg(row);
        const QString documentKey = QStringLiteral("G/document%1").arg(row);
        QByteArray file = "[G]\n";
        if (!stored.isNull())
            file += QStringLiteral("text%1=").arg(row).toLatin1() + stored + QStringLiteral("\ndocument%1=").arg(row).toLatin1()
                    + stored + "\n";
        QVERIFY(SettingsTest::writeFile(CommonUtils::settingsFilePath(), file));
        // Each refusal once, however often the value is read.
        const auto expectWarning = [](const LogCapture &log, const QString &key, const QString &reason) {
            const QStringList warnings = log.warnings();
            QCOMPARE(warnings.size(), reason.isEmpty() ? 0 : 1);
            if (!reason.isEmpty())
                QCOMPARE(warnings.first(), QStringLiteral("common.settings: Settings value \"%1\" refused, read as "
                                                          "absent: %2")
                                               .arg(key, reason));
        };
        {
            LogCapture log("common.settings");
            const std::optional<QString> read = CommonUtils::readTextSetting(textKey);
            QCOMPARE(read.has_value(), !text.isNull());
            QCOMPARE(read.value_or(QString()), text);
            (void)CommonUtils::readTextSetting(textKey);
            expectWarning(log, textKey, textReason);
        }
        LogCapture log("common.settings");
        QString refusedText;
        const std::optional<QString> read = CommonUtils::readDocumentSetting(documentKey, &refusedText);
        QCOMPARE(read.has_value(), !document.isNull());
        QCOMPARE(read.value_or(QString()), document);
        (void)CommonUtils::readDocumentSetting(documentKey);
        expectWarning(log, documentKey, documentReason);
        // A refused text is handed back, to be kept; a value of another type has none.
        QCOMPARE(refusedText.isEmpty(), documentReason.isEmpty() || documentReason.contains("type"));
        // The JSON setting is read the same way.
        QCOMPARE(CommonUtils::readJsonSetting(documentKey).has_value(), false);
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
