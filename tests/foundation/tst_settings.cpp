#include "common/LogCapture.h"
#include "common/SettingsFiles.h"
#include "foundation/Settings.h"
#include "foundation/SettingsFormat.h"
#include "foundation/SettingsValues.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRect>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <functional>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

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
        QCOMPARE(CommonUtils::createSettings().format(), CommonUtils::screenedIniFormat());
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

    // The file is written as the settings library writes its own INI format,
    // byte for byte, however it was laid out by hand: both given the same
    // file and the same changes, each by a settings object of its own as the
    // program makes them, and the file changed from outside meanwhile.
    void writtenAsTheLibraryWritesIni()
    {
        const QString folder = QFileInfo(CommonUtils::settingsFilePath()).path();
        const QString library = folder + QStringLiteral("/library.ini");
        const QString ours = folder + QStringLiteral("/ours.ini");
        const auto set = [](const QString &key, const QVariant &value) {
            return [=](QSettings &settings) { settings.setValue(key, value); };
        };
        const auto remove = [](const QString &key) { return [=](QSettings &settings) { settings.remove(key); }; };
        QByteArray manyKeys = "[Banner]\nno equals sign here\n[Many]\n";
        for (int i = 0; i < 500; ++i)
            manyKeys += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        struct Step
        {
            const char *what;
            std::function<void(QSettings &)> change;
            QByteArray replacedBy = {}; // the file's text from outside before the change
        };
        const QList<Step> steps{
            {"a new key in a group", set("Banner/serverUrl", "https://example.invalid/banner")},
            {"a key of the file", set("language", "fr")},
            {"a new group", set("Tutorial/completedTutorials", "{ \"value0\": [ \"Application\", \"a, b\" ] }")},
            {"a new group named before it", set("Actions/volumeMixer", QStringList{"pavucontrol", "--tab=3"})},
            {"a key removed", remove("Profiles/order")},
            {"the key set again", set("Profiles/order", QStringList{"c"})},
            {"the window's four values at once",
             [](QSettings &settings) {
                 const QVariantMap values{{"MainWindow/height", 864}, {"MainWindow/width", 1360},
                                          {"MainWindow/x", 200}, {"MainWindow/y", 200}};
                 for (auto value = values.cbegin(); value != values.cend(); ++value)
                     settings.setValue(value.key(), value.value());
             }},
            {"a text that needs escaping",
             set("Workarounds/falconPairingMapping", QString::fromUtf8("{\"n\":\"Grüße ✓\",\"t\":\"\\\t;=\\x41\"}"))},
            {"a flag", set("autocheckFlag", true)},
            {"typed values", set("Other/rect", QRect(1, 2, 3, 4))},
            {"a key after the file changed", set("MainWindow/y", 20), "[MainWindow]\nx=10\n[General]\nlanguage=it\n"},
            {"a group removed", remove("MainWindow")},
            {"a key of a file laid out by hand", set("Profiles/lastActiveId", "{1}"),
             "; by hand\n[Profiles]\norder = b, a\nlastActiveId={0000}\n\n[General]\nlanguage=de\n[Banner]\n"
             "checkIntervalMinutes=30\nno equals sign here\n"},
            {"a key before the others", set("Banner/a", 1)},
            // Too many keys for the library to keep what it read of the file
            // between two objects: each reads it again.
            {"a larger file laid out by hand, read", [](QSettings &) {}, manyKeys},
            {"a key of it", set("Banner/b", 2)},
            {"a key of it again", set("Banner/c", 3)},
        };
        const QByteArray first = "[Profiles]\norder=b, a\n[General]\nlanguage=de\n";
        QVERIFY(SettingsTest::writeFile(library, first));
        QVERIFY(SettingsTest::writeFile(ours, first));
        for (const Step &step : steps) {
            if (!step.replacedBy.isNull()) {
                QVERIFY(SettingsTest::writeFile(library, step.replacedBy));
                QVERIFY(SettingsTest::writeFile(ours, step.replacedBy));
            }
            {
                QSettings settings(library, QSettings::IniFormat);
                step.change(settings);
            }
            {
                QSettings settings = CommonUtils::createSettings(ours);
                step.change(settings);
                settings.sync();
                QCOMPARE(settings.status(), QSettings::NoError);
            }
            const QByteArray expected = contentOf(library);
            QVERIFY2(contentOf(ours) == expected, qPrintable(QStringLiteral("%1:\n%2\n-- instead of --\n%3")
                                                                  .arg(QLatin1String(step.what),
                                                                       QString::fromUtf8(contentOf(ours)),
                                                                       QString::fromUtf8(expected))));
        }
        QFile::remove(library);
        QFile::remove(ours);
    }

    // Where the file cannot be written, nothing is written over it: the
    // process goes on with a copy of what it read, its changes there, and
    // says so once.
    void unwritableFileLeftAsItWas_data()
    {
        QTest::addColumn<QString>("put");
        QTest::newRow("a folder in its place") << QStringLiteral("folder");
        QTest::newRow("a link into a missing folder") << QStringLiteral("link");
    }
    void unwritableFileLeftAsItWas()
    {
        QFETCH(QString, put);
        // Keys of each row's own: a change that could not be written stays
        // pending with the library, for any later object on the same file.
        const QString group = put + QLatin1Char('/');
        const QString path = CommonUtils::settingsFilePath();
        QVERIFY(SettingsTest::writeFile(path, QStringLiteral("[%1]\nlanguage=en\norder=a, b\n").arg(put).toUtf8()));
        QCOMPARE(CommonUtils::createSettings().value(group + "language").toString(), QStringLiteral("en"));
        QVERIFY(QFile::remove(path));
        const QString gone = QFileInfo(path).path() + QStringLiteral("/gone/Tavrin.ini");
        QVERIFY(put == QStringLiteral("folder") ? QDir().mkdir(path) : QFile::link(gone, path));

        QSignalSpy told(&CommonUtils::SettingsNotices::instance(), &CommonUtils::SettingsNotices::changesNotKept);
        LogCapture log("common.settings");
        CommonUtils::writeSetting(group + "language", QStringLiteral("de"));
        CommonUtils::removeSetting(group + "order");
        CommonUtils::writeSetting(group + "x", 5);
        QCOMPARE(told.size(), 1);
        QCOMPARE(log.warnings().size(), 1);
        QVERIFY2(log.warnings().constFirst().startsWith(QStringLiteral("common.settings: Cannot write the settings file ")
                                                        + path),
                 qPrintable(log.warnings().constFirst()));
        QVERIFY2(log.warnings().constFirst().endsWith(QStringLiteral(": this run goes on with a copy of it, and no "
                                                                     "setting changed from now on is kept")),
                 qPrintable(log.warnings().constFirst()));
        // The run sees what it read and what it changed.
        const QSettings settings = CommonUtils::createSettings();
        QVERIFY(settings.fileName() != path);
        QCOMPARE(settings.value(group + "language").toString(), QStringLiteral("de"));
        QVERIFY(!settings.contains(group + "order"));
        QCOMPARE(settings.value(group + "x").toInt(), 5);
        // What lies in the file's place is as it was.
        if (put == QStringLiteral("folder")) {
            QVERIFY(QFileInfo(path).isDir());
            QVERIFY(QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
            QVERIFY(QDir().rmdir(path));
        } else {
            QCOMPARE(QFileInfo(path).symLinkTarget(), gone);
            QVERIFY(!QFileInfo::exists(QFileInfo(gone).path()));
            QVERIFY(QFile::remove(path));
        }
        CommonUtils::redirectSettings({});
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
        // Twice in the file, within its bound.
        QTest::newRow("a 3 MB list") << QByteArray("a,").repeated(1536 * 1024) << QString() << QString()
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
