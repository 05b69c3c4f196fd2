// The check of the settings file before the settings library reads it: it
// finds every value the library would decode as a serialized variant, where
// the library finds one (told apart here by a variant that decodes to an
// integer, which no plain INI value gives), and takes out only those lines.

#include "common/LogCapture.h"
#include "common/RenameFlagsRefused.h"
#include "common/SettingsFiles.h"
#include "foundation/Settings.h"
#include "foundation/SettingsFileCheck.h"
#include "foundation/SettingsValues.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
        // Not written back by what the last test changed.
        SettingsTest::waitForWrites();
        QDir folder = QFileInfo(CommonUtils::settingsFilePath()).dir();
        // Links to nothing too.
        const QStringList names =
                folder.entryList({QStringLiteral("Tavrin.ini*")}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : names)
            QVERIFY(folder.remove(name));
        CommonUtils::SettingsStore::settingsFile().reload();
    }

    void foundWhereTheLibraryDecodes_data();
    void foundWhereTheLibraryDecodes();
    void deepVariantTakenOut();
    void eachRefusedOriginalKept_data();
    void eachRefusedOriginalKept();
    void plainFileLeftAlone();
    void changedFileScreenedAtItsNextRead_data();
    void changedFileScreenedAtItsNextRead();
    void endedRunsFoldersRemoved();
    void saveLeftoversRemovedAtStart();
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
    QVERIFY(!CommonUtils::hasSetting(QStringLiteral("language")));
    QCOMPARE(CommonUtils::readSetting(QStringLiteral("Profiles/order")).toStringList(), (QStringList{"a", "b"}));
    CommonUtils::writeSetting(QStringLiteral("language"), QStringLiteral("de"));
    QCOMPARE(CommonUtils::readSetting(QStringLiteral("language")).toString(), QStringLiteral("de"));
}

// A copy of an earlier refusal is never written over, nor a link that
// lies at a name: the original goes to the next free name.
void TestSettingsFileCheck::eachRefusedOriginalKept_data()
{
    QTest::addColumn<QStringList>("files"); // there before, each holding its own name
    QTest::addColumn<QString>("link");      // a link there before, to nothing
    QTest::addColumn<QString>("kept");
    QTest::newRow("first") << QStringList() << QString() << QStringLiteral("Tavrin.ini.refused");
    QTest::newRow("after two") << QStringList{"Tavrin.ini.refused", "Tavrin.ini.refused.2"} << QString()
                               << QStringLiteral("Tavrin.ini.refused.3");
    QTest::newRow("a link to nothing at the first name") << QStringList() << QStringLiteral("Tavrin.ini.refused")
                                                         << QStringLiteral("Tavrin.ini.refused.2");
    QTest::newRow("a link to nothing at the next") << QStringList{"Tavrin.ini.refused"}
                                                   << QStringLiteral("Tavrin.ini.refused.2")
                                                   << QStringLiteral("Tavrin.ini.refused.3");
}

void TestSettingsFileCheck::eachRefusedOriginalKept()
{
    QFETCH(QStringList, files);
    QFETCH(QString, link);
    QFETCH(QString, kept);
    const QString path = CommonUtils::settingsFilePath();
    const QDir folder = QFileInfo(path).dir();
    for (const QString &name : std::as_const(files))
        QVERIFY(SettingsTest::writeFile(folder.filePath(name), name.toUtf8()));
    // Into a folder that is there: a write through it would land there.
    const QString target = folder.filePath(QStringLiteral("link-target"));
    QFile::remove(target);
    if (!link.isEmpty())
        QVERIFY(QFile::link(target, folder.filePath(link)));
    const QByteArray original = "[G]\na=" + intVariant + "\nb=1\n";
    QVERIFY(SettingsTest::writeFile(path, original));

    LogCapture log("common.settings");
    QVERIFY(CommonUtils::screenSettingsFile());
    QCOMPARE(log.warnings().size(), 1);
    const QString warning = log.warnings().constFirst();
    QVERIFY2(warning.endsWith(QStringLiteral("(the file as it was is kept in %1)").arg(kept)), qPrintable(warning));
    QCOMPARE(contentOf(folder.filePath(kept)), original);
    QCOMPARE(contentOf(path), QByteArray("[G]\n\nb=1\n"));
    for (const QString &name : std::as_const(files))
        QCOMPARE(contentOf(folder.filePath(name)), name.toUtf8());
    if (!link.isEmpty()) {
        QCOMPARE(QFileInfo(folder.filePath(link)).symLinkTarget(), target);
        QVERIFY(!QFileInfo::exists(target));
    }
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

// The file changed while the process runs is screened again at its next
// read or write, as at a start: a write reads the file whole first.
void TestSettingsFileCheck::changedFileScreenedAtItsNextRead_data()
{
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<QString>("warning");  // its start; none: read whole
    QTest::addColumn<QByteArray>("after"); // the file after two writes
    QTest::addColumn<bool>("refused");     // renameat2's flags refused (NFS, eCryptfs, FUSE without rename2)
    const QByteArray written = "[Written]\nfirst=1\nsecond=2\n";
    QTest::newRow("a serialized variant")
        << "[Banner]\nk=" + SettingsTest::nestedVariant(200000) + "\nserverUrl=https://127.0.0.1:9/\n[General]\nlanguage=de\n"
        << QStringLiteral("Settings value \"Banner/k\" refused, read as absent: a serialized variant")
        << "[General]\nlanguage=de\n\n[Banner]\nserverUrl=https://127.0.0.1:9/\n\n" + written << false;
    // Values as long as a text may be, more than the bound together.
    QByteArray large = "[Large]\n";
    const QByteArray value = '"' + QByteArray(CommonUtils::kMaxSettingTextLength, 'a') + "\"\n";
    for (int i = 0; large.size() <= CommonUtils::kMaxSettingsFileSize; ++i)
        large += "v" + QByteArray::number(i) + '=' + value;
    QTest::newRow("larger than the bound")
        << large << QStringLiteral("Settings file %1 refused, read as empty: larger than 8388608 bytes") << written
        << false;
    // The library writes the keys of a group in the order of their names.
    const auto keys = [](qsizetype count) {
        QByteArrayList names;
        for (qsizetype i = 0; i < count; ++i)
            names.append("k" + QByteArray::number(i));
        std::sort(names.begin(), names.end());
        return "[Many]\n" + names.join("=1\n") + "=1\n";
    };
    QTest::newRow("more keys than the bound")
        << keys(CommonUtils::kMaxSettingsFileKeys + 1)
        << QStringLiteral("Settings file %1 refused, read as empty: more than 2000 keys") << written << false;
    QTest::newRow("more keys than the bound, no rename flags")
        << keys(CommonUtils::kMaxSettingsFileKeys + 1)
        << QStringLiteral("Settings file %1 refused, read as empty: more than 2000 keys") << written << true;
    // Read whole, it takes no key more.
    QTest::newRow("as many keys as the bound")
        << keys(CommonUtils::kMaxSettingsFileKeys) << QStringLiteral("Settings file %1 not written: it would hold 2001 keys")
        << keys(CommonUtils::kMaxSettingsFileKeys) << false;
    QTest::newRow("two keys short of the bound") << keys(CommonUtils::kMaxSettingsFileKeys - 2) << QString()
                                                 << "[Many]\n" + keys(CommonUtils::kMaxSettingsFileKeys - 2).sliced(7)
                                                        + '\n' + written
                                                 << false;
}

void TestSettingsFileCheck::changedFileScreenedAtItsNextRead()
{
    QFETCH(QByteArray, changed);
    QFETCH(QString, warning);
    QFETCH(QByteArray, after);
    QFETCH(bool, refused);
    const QString path = CommonUtils::settingsFilePath();
    QVERIFY(SettingsTest::writeFile(path, "[General]\nlanguage=en\n"));
    QVERIFY(CommonUtils::screenSettingsFile());
    QCOMPARE(CommonUtils::readSetting("language").toString(), QStringLiteral("en"));

    QVERIFY(SettingsTest::writeFile(path, changed));
    LogCapture log("common.settings");
    const RenameFlags::Refused fileSystem(refused ? RenameFlags::kFlags : RenameFlags::kNone);
    // Each written apart, as a user's changes come.
    CommonUtils::writeSetting("Written/first", 1);
    SettingsTest::waitForWrites();
    CommonUtils::writeSetting("Written/second", 2);
    QCOMPARE(CommonUtils::readSetting("Written/first").toInt(), 1);
    SettingsTest::waitForWrites();

    const QStringList warnings = log.warnings();
    if (warning.isEmpty()) {
        QCOMPARE(warnings, QStringList());
    } else {
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.constFirst().startsWith(QStringLiteral("common.settings: ")
                                                  + QString(warning).replace(QStringLiteral("%1"), path)),
                 qPrintable(warnings.constFirst().left(300)));
    }
    if (warning.contains(QStringLiteral("refused"))) {
        QVERIFY2(warnings.constFirst().endsWith(QStringLiteral("(the file as it was is kept in Tavrin.ini.refused)")),
                 qPrintable(warnings.constFirst().left(300)));
        QVERIFY(contentOf(path + QStringLiteral(".refused")) == changed);
        if (refused)
            QVERIFY(RenameFlags::refusedCalls > 0);
    } else {
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".refused")));
    }
    // What may be read of it is kept beside the writes.
    QVERIFY(contentOf(path) == after);
}

// What killed runs of earlier versions left in the temporary folder is
// removed at a start: their private folders, and their scratch files once
// old; those of runs that go on, of another user, links, names that only
// look alike and whatever else is there stay.
void TestSettingsFileCheck::endedRunsFoldersRemoved()
{
    const QDir temp = QDir::temp();
    const QString tag = QString::number(QCoreApplication::applicationPid());
    const auto made = [&](const QString &name, const QString &lock) {
        const QString folder = temp.filePath(name.arg(tag));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        SettingsTest::writeFile(folder + QStringLiteral("/Tavrin.ini"), "[General]\nlanguage=de\n");
        if (lock == QLatin1String("file"))
            SettingsTest::writeFile(folder + QStringLiteral("/run.lock"), {});
        else if (lock == QLatin1String("folder"))
            QDir().mkpath(folder + QStringLiteral("/run.lock/inside"));
        return folder;
    };
    const QString ended = made(QStringLiteral("Tavrin-settings-test%1-ended"), QStringLiteral("file"));
    // Locked before it gets its name: another test's start beside this one
    // removes an ended run's folder.
    const QString running = temp.filePath(QStringLiteral("Tavrin-settings-test%1-running").arg(tag));
    const QString unnamed = made(QStringLiteral("tst_settingsfilecheck-%1-running"), QStringLiteral("file"));
    const int lock = ::open(QFile::encodeName(unnamed + QStringLiteral("/run.lock")).constData(), O_RDONLY);
    QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX) == 0);
    QDir(running).removeRecursively();
    QVERIFY(QDir().rename(unnamed, running));
    const QString unlocked = made(QStringLiteral("Tavrin-settings-test%1-nolock"), {});
    const QString lockFolder = made(QStringLiteral("Tavrin-settings-test%1-lockfolder"), QStringLiteral("folder"));
    const QString otherCase = made(QStringLiteral("tavrin-SETTINGS-test%1-case"), QStringLiteral("file"));
    const QString others = made(QStringLiteral("Tavrin-settings-test%1-others"), QStringLiteral("file"));
    const bool otherUser = ::getuid() == 0 && ::chown(QFile::encodeName(others).constData(), 65534, 65534) == 0;
    const QString linked = temp.filePath(QStringLiteral("Tavrin-settings-test%1-link").arg(tag));
    QFile::remove(linked);
    // An ended run's folder by all else.
    const QString linkedTo = temp.filePath(QStringLiteral("tst_settingsfilecheck-%1-linked").arg(tag));
    QVERIFY(QDir().mkpath(linkedTo));
    QVERIFY(SettingsTest::writeFile(linkedTo + QStringLiteral("/Tavrin.ini"), {}));
    QVERIFY(SettingsTest::writeFile(linkedTo + QStringLiteral("/run.lock"), {}));
    QVERIFY(QFile::link(linkedTo, linked));
    // Scratch files: one a killed run left long ago, one just made.
    const QString oldScratch = temp.filePath(QStringLiteral("Tavrin-settings-text-t%1o.ini").arg(tag));
    const QString oldScratchLock = oldScratch + QStringLiteral(".lock");
    const QString newScratch = temp.filePath(QStringLiteral("Tavrin-settings-text-t%1n.ini").arg(tag));
    for (const QString &scratch : {oldScratch, oldScratchLock, newScratch})
        QVERIFY(SettingsTest::writeFile(scratch, "[General]\nlanguage=de\n"));
    for (const QString &scratch : {oldScratch, oldScratchLock}) {
        QFile file(scratch);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    QVERIFY(CommonUtils::screenSettingsFile());
    QVERIFY(!QFileInfo::exists(ended));
    QVERIFY(!QFileInfo::exists(oldScratch));
    QVERIFY(!QFileInfo::exists(oldScratchLock));
    QVERIFY(QFileInfo::exists(newScratch));
    for (const QString &kept : {running, unlocked, lockFolder, otherCase})
        QVERIFY2(QFileInfo::exists(kept + QStringLiteral("/Tavrin.ini")), qPrintable(kept));
    QVERIFY(QFileInfo(lockFolder + QStringLiteral("/run.lock/inside")).isDir());
    if (otherUser)
        QVERIFY(QFileInfo::exists(others + QStringLiteral("/Tavrin.ini")));
    QVERIFY(QFileInfo(linked).isSymLink());
    QVERIFY(QFileInfo::exists(linkedTo + QStringLiteral("/Tavrin.ini")));
    ::close(lock);
    for (const QString &folder : {running, unlocked, lockFolder, otherCase, others, linkedTo})
        QDir(folder).removeRecursively();
    QFile::remove(linked);
    QFile::remove(newScratch);
}

// What a write killed between naming its file and the replace left beside
// the settings file goes at the next start, logged; a save that still runs
// and the user's own files beside it, of any name, stay.
void TestSettingsFileCheck::saveLeftoversRemovedAtStart()
{
    const QString path = CommonUtils::settingsFilePath();
    const QDir folder = QFileInfo(path).dir();
    QVERIFY(SettingsTest::writeFile(path, "[General]\nlanguage=de\n"));
    const QString left = folder.filePath(QStringLiteral(".Tavrin.ini.tvsave-Ab12Cd"));
    QVERIFY(SettingsTest::writeFile(left, "[General]\nlanguage=fr\n"));
    const QString running = folder.filePath(QStringLiteral(".Tavrin.ini.tvsave-Run123"));
    QVERIFY(SettingsTest::writeFile(running, "[General]\nlanguage=it\n"));
    const int lock = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX) == 0);
    const QStringList users = {QStringLiteral("Tavrin.ini.backup"), QStringLiteral("Tavrin.ini.old"),
                               // As an earlier writer named its file, and as a user may.
                               QStringLiteral("Tavrin.ini.aB3dEf"), QStringLiteral("Tavrin.ini.tvsave-Ab12Cd"),
                               QStringLiteral(".Tavrin.ini.tvsave-Ab12Cde"), QStringLiteral(".Tavrin.ini.tvsave-")};
    for (const QString &user : users)
        QVERIFY(SettingsTest::writeFile(folder.filePath(user), "mine"));

    LogCapture log("common.savefile");
    QVERIFY(CommonUtils::screenSettingsFile());
    QCOMPARE(CommonUtils::readSetting("language").toString(), QStringLiteral("de"));
    QVERIFY(!QFileInfo::exists(left));
    QVERIFY(QFileInfo::exists(running));
    for (const QString &user : users)
        QVERIFY2(contentOf(folder.filePath(user)) == "mine", qPrintable(user));
    QCOMPARE(log.lines(), QStringList{QStringLiteral("common.savefile: Removed the leftover of an interrupted save: ")
                                      + left});
    ::close(lock);
    QFile::remove(running);
    for (const QString &user : users)
        QFile::remove(folder.filePath(user));
}

QTEST_GUILESS_MAIN(TestSettingsFileCheck)

#include "tst_settingsfilecheck.moc"
