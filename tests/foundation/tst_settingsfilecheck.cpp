// The check of the settings file before the settings library reads it: it
// finds every value the library would decode as a serialized variant, where
// the library finds one (told apart here by a variant that decodes to an
// integer, which no plain INI value gives), and takes out only those lines.

#include "common/LogCapture.h"
#include "common/SettingsFiles.h"
#include "foundation/Settings.h"
#include "foundation/SettingsFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace {

// "@Variant(...)" of the integer 5, escaped as the library writes it.
const QByteArray intVariant = "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)";

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool holdsInt(const QVariant &value)
{
    if (value.typeId() == QMetaType::Int)
        return true;
    if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList items = value.toList();
        return std::any_of(items.cbegin(), items.cend(), holdsInt);
    }
    return false;
}

} // namespace

class TestSettingsFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir().mkpath(QFileInfo(CommonUtils::settingsFilePath()).path());
    }
    void init()
    {
        QDir folder = QFileInfo(CommonUtils::settingsFilePath()).dir();
        for (const QString &name : folder.entryList({QStringLiteral("Tavrin.ini*")}, QDir::Files | QDir::Hidden))
            QVERIFY(folder.remove(name));
    }

    void foundWhereTheLibraryDecodes_data();
    void foundWhereTheLibraryDecodes();
    void deepVariantTakenOut();
    void eachRefusedOriginalKept();
    void plainFileLeftAlone();
};

void TestSettingsFileCheck::foundWhereTheLibraryDecodes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("refused");
    const QByteArray v = intVariant;
    const QByteArray tail = v.mid(1); // without its "@"
    QTest::newRow("plain") << "[G]\na=" + v + "\nb=text\n" << QStringList{"G/a"};
    QTest::newRow("general group") << "[General]\nk=" + v + "\n" << QStringList{"k"};
    QTest::newRow("before any group") << "k=" + v + "\n[G]\nb=1\n" << QStringList{"k"};
    QTest::newRow("quoted") << "[G]\na=\"" + v + "\"\n" << QStringList{"G/a"};
    QTest::newRow("quoted with a space") << "[G]\na=\" " + v + "\"\n" << QStringList();
    QTest::newRow("spaces before") << "[G]\na =   \t" + v + "\n" << QStringList{"G/a"};
    QTest::newRow("item of a list") << "[G]\na=x, " + v + ", y\n" << QStringList{"G/a"};
    QTest::newRow("comma in quotes") << "[G]\na=\"x, " + v + "\"\n" << QStringList();
    QTest::newRow("escaped @, hex") << "[G]\na=\\x40" + tail + "\n" << QStringList{"G/a"};
    QTest::newRow("escaped @, wrapping hex") << "[G]\na=\\x10040" + tail + "\n" << QStringList{"G/a"};
    QTest::newRow("escaped @, octal") << "[G]\na=\\100" + tail + "\n" << QStringList{"G/a"};
    QTest::newRow("doubled @") << "[G]\na=@" + v + "\n" << QStringList();
    QTest::newRow("date time") << QByteArray("[G]\na=@DateTime(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)\n") << QStringList{"G/a"};
    QTest::newRow("continued line") << "[G]\na=x\\\n, " + v + "\nb=1\n" << QStringList{"G/a"};
    QTest::newRow("quote over lines") << "[G]\na=\"x\nb=" + v + "\"\nc=1\n" << QStringList();
    QTest::newRow("comment line") << "[G]\n;a=" + v + "\nb=1\n" << QStringList();
    QTest::newRow("comment after a value") << "[G]\nb=1 ;" + v + "\n" << QStringList();
    // A comment ends at CR as at LF: what follows the CR is a line of its own.
    QTest::newRow("comment line ended by CR") << "[G]\n;c\rk=" + v + "\nb=1\n" << QStringList{"G/k"};
    QTest::newRow("comment after a value, ended by CR") << "[G]\nb=1 ;c\rk=" + v + "\n" << QStringList{"G/k"};
    QTest::newRow("CRLF and a byte order mark") << "\xef\xbb\xbf[G]\r\na=" + v + "\r\nb=1\r\n" << QStringList{"G/a"};
    QTest::newRow("group named twice") << "[G]\na=1\n[H]\nb=2\n[G]\nc=" + v + "\n" << QStringList{"G/c"};
    QTest::newRow("group line with a value") << "[G=" + v + "]\nb=1\n" << QStringList();
    QTest::newRow("no equals sign") << "[G]\n" + v + "\nb=1\n" << QStringList();
    QTest::newRow("at the end, no newline") << "[G]\nb=1\na=" + v << QStringList{"G/a"};
}

void TestSettingsFileCheck::foundWhereTheLibraryDecodes()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, refused);
    const QString path = QDir::temp().filePath(QStringLiteral("tst_settingsfilecheck-%1.ini")
                                                   .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')));
    QVERIFY(SettingsTest::writeFile(path, text));
    // What the library makes of the file: the keys it decoded a variant for.
    QStringList decoded;
    QVariantMap values;
    {
        const QSettings settings(path, QSettings::IniFormat);
        for (const QString &key : settings.allKeys()) {
            values.insert(key, settings.value(key));
            if (holdsInt(values.value(key)))
                decoded.append(key);
        }
    }
    decoded.sort();
    QCOMPARE(decoded, refused);

    const QList<CommonUtils::RefusedSettingsLine> lines = CommonUtils::refusedSettingsLines(text);
    QStringList found;
    for (const CommonUtils::RefusedSettingsLine &line : lines)
        found.append(line.key);
    found.sort();
    QCOMPARE(found, refused);
    // Without them nothing is left to find, and every other value reads as before.
    const QByteArray kept = CommonUtils::withoutLines(text, lines);
    QVERIFY(CommonUtils::refusedSettingsLines(kept).isEmpty());
    QVERIFY(SettingsTest::writeFile(path, kept));
    for (const QString &key : refused)
        values.remove(key);
    QVariantMap after;
    {
        const QSettings settings(path, QSettings::IniFormat);
        for (const QString &key : settings.allKeys())
            after.insert(key, settings.value(key));
    }
    QFile::remove(path);
    QCOMPARE(after, values);
}

// A list nested far deeper than the stack holds: the library would end the
// program reading it, or writing any other value.
void TestSettingsFileCheck::deepVariantTakenOut()
{
    const QByteArray before = "[General]\nlanguage=" + SettingsTest::nestedVariant(200000) + "\n[Profiles]\norder=a, b\n";
    QVERIFY(SettingsTest::writeFile(CommonUtils::settingsFilePath(), before));
    LogCapture log("common.settings");
    QVERIFY(CommonUtils::screenSettingsFile());
    QCOMPARE(log.warnings(),
             QStringList{"common.settings: Settings value \"language\" refused, read as absent: a serialized variant, "
                         "which the program never writes (the file as it was is kept in Tavrin.ini.refused)"});
    QCOMPARE(contentOf(CommonUtils::settingsFilePath() + QStringLiteral(".refused")), before);
    QVERIFY(!CommonUtils::createSettings().contains(QStringLiteral("language")));
    QCOMPARE(CommonUtils::createSettings().value(QStringLiteral("Profiles/order")).toStringList(),
             (QStringList{"a", "b"}));
    CommonUtils::writeSetting(QStringLiteral("language"), QStringLiteral("de"));
    QCOMPARE(CommonUtils::createSettings().value(QStringLiteral("language")).toString(), QStringLiteral("de"));
}

// A copy of an earlier refusal is never written over.
void TestSettingsFileCheck::eachRefusedOriginalKept()
{
    const QString path = CommonUtils::settingsFilePath();
    const QList<QByteArray> originals = {"[G]\na=" + intVariant + "\n", "[G]\nb=" + intVariant + "\n",
                                         "[H]\nc=" + intVariant + "\n"};
    const QStringList names = {QStringLiteral("Tavrin.ini.refused"), QStringLiteral("Tavrin.ini.refused.2"),
                               QStringLiteral("Tavrin.ini.refused.3")};
    for (qsizetype i = 0; i < originals.size(); ++i) {
        QVERIFY(SettingsTest::writeFile(path, originals.at(i)));
        LogCapture log("common.settings");
        QVERIFY(CommonUtils::screenSettingsFile());
        QCOMPARE(log.warnings().size(), 1);
        const QString warning = log.warnings().constFirst();
        QVERIFY2(warning.endsWith(QStringLiteral("(the file as it was is kept in %1)").arg(names.at(i))),
                 qPrintable(warning));
    }
    const QDir folder = QFileInfo(path).dir();
    QCOMPARE(folder.entryList({QStringLiteral("Tavrin.ini.*")}, QDir::Files | QDir::Hidden), names);
    for (qsizetype i = 0; i < originals.size(); ++i)
        QCOMPARE(contentOf(folder.filePath(names.at(i))), originals.at(i));
    QVERIFY(CommonUtils::refusedSettingsLines(contentOf(path)).isEmpty());
}

void TestSettingsFileCheck::plainFileLeftAlone()
{
    QVERIFY(CommonUtils::screenSettingsFile()); // no file at all
    const QByteArray text = "[General]\nlanguage=en\n[Tutorial]\ncompletedTutorials=\"{ \\\"value0\\\": [] }\"\n";
    QVERIFY(SettingsTest::writeFile(CommonUtils::settingsFilePath(), text));
    const QDateTime modified = QFileInfo(CommonUtils::settingsFilePath()).lastModified();
    LogCapture log("common.settings");
    QVERIFY(CommonUtils::screenSettingsFile());
    QVERIFY(log.lines().isEmpty());
    QCOMPARE(contentOf(CommonUtils::settingsFilePath()), text);
    QCOMPARE(QFileInfo(CommonUtils::settingsFilePath()).lastModified(), modified);
    QVERIFY(!QFile::exists(CommonUtils::settingsFilePath() + QStringLiteral(".refused")));
}

QTEST_GUILESS_MAIN(TestSettingsFileCheck)

#include "tst_settingsfilecheck.moc"
