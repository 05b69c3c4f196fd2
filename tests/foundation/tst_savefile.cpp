// A save lands whole or leaves its target as it was, whatever step fails,
// and what a killed save left behind is told from a user's own files.

#include "common/FileSizeLimit.h"
#include "foundation/SaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using CommonUtils::SaveFile;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

mode_t modeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(-1);
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void savesWholeWithItsPermissions();
    void linkStaysALink();
    void failedSaveLeavesTheTargetAsItWas_data();
    void failedSaveLeavesTheTargetAsItWas();
    void writtenAtPlacesLikeAnArchive();
    void leftoversRemovedAndNothingElse();
};

void TestSaveFile::savesWholeWithItsPermissions()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A missing folder on the way is made, and made the user's alone.
    const QString path = folder.filePath(QStringLiteral("made/below/Tavrin.ini"));
    QVERIFY(CommonUtils::saveFile(path, "[General]\nlanguage=de\n"));
    QCOMPARE(contents(path), QByteArray("[General]\nlanguage=de\n"));
    QCOMPARE(modeOf(path), mode_t(0600));
    QCOMPARE(modeOf(folder.filePath(QStringLiteral("made"))), mode_t(0700));
    QCOMPARE(modeOf(folder.filePath(QStringLiteral("made/below"))), mode_t(0700));

    // A file replaced keeps its own permissions.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QVERIFY(CommonUtils::saveFile(path, "again"));
    QCOMPARE(contents(path), QByteArray("again"));
    QCOMPARE(modeOf(path), mode_t(0640));
    QCOMPARE(entries(folder.filePath(QStringLiteral("made/below"))), QStringList{QStringLiteral("Tavrin.ini")});

    // Asked for others' read, a new file has it.
    const QString shared = folder.filePath(QStringLiteral("shared.desktop"));
    QVERIFY(CommonUtils::saveFile(shared, "x",
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ReadOther));
    QCOMPARE(modeOf(shared), mode_t(0644));

    // A folder in the file's place is never replaced.
    const QString occupied = folder.filePath(QStringLiteral("occupied"));
    QVERIFY(QDir().mkdir(occupied));
    QVERIFY(put(occupied + QStringLiteral("/inside"), "inside"));
    const CommonUtils::SaveResult refused = CommonUtils::saveFile(occupied, "over a folder");
    QVERIFY(!refused);
    QVERIFY(!refused.lackedRoom);
    QVERIFY(QFileInfo(occupied).isDir());
    QCOMPARE(contents(occupied + QStringLiteral("/inside")), QByteArray("inside"));

    // A file where a folder on the way should be: no folder is taken for made.
    QVERIFY(put(folder.filePath(QStringLiteral("plain")), "plain"));
    QString error;
    QVERIFY(!CommonUtils::makePrivateFolders(folder.filePath(QStringLiteral("plain")), error));
    QVERIFY2(error.contains(QStringLiteral("something else is in its place")), qPrintable(error));
    QVERIFY(!CommonUtils::saveFile(folder.filePath(QStringLiteral("plain/below/file")), "x"));
    QCOMPARE(contents(folder.filePath(QStringLiteral("plain"))), QByteArray("plain"));
}

// A file the user keeps elsewhere and links here (a dotfile folder): the
// link stays, the file it names gets the bytes and keeps its permissions.
void TestSaveFile::linkStaysALink()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir().mkdir(folder.filePath(QStringLiteral("dotfiles"))));
    const QString kept = folder.filePath(QStringLiteral("dotfiles/Tavrin.ini"));
    QVERIFY(put(kept, "old"));
    QCOMPARE(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    QVERIFY(QDir().mkdir(folder.filePath(QStringLiteral("config"))));
    const QString path = folder.filePath(QStringLiteral("config/Tavrin.ini"));
    QCOMPARE(::symlink("../dotfiles/Tavrin.ini", QFile::encodeName(path).constData()), 0);

    QVERIFY(CommonUtils::saveFile(path, "new"));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(contents(kept), QByteArray("new"));
    QCOMPARE(modeOf(kept), mode_t(0640));
    QCOMPARE(entries(folder.filePath(QStringLiteral("config"))), QStringList{QStringLiteral("Tavrin.ini")});
    QCOMPARE(entries(folder.filePath(QStringLiteral("dotfiles"))), QStringList{QStringLiteral("Tavrin.ini")});

    // One to a device is no file to write into: the link itself is replaced.
    const QString device = folder.filePath(QStringLiteral("config/device.ini"));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), device));
    QVERIFY(CommonUtils::saveFile(device, "mine"));
    QVERIFY(!QFileInfo(device).isSymLink());
    QCOMPARE(contents(device), QByteArray("mine"));
}

void TestSaveFile::failedSaveLeavesTheTargetAsItWas_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("synced");
    // Smaller than any buffer: only the flush or the sync could tell.
    QTest::newRow("100 bytes") << 100 << true;
    QTest::newRow("100 bytes, not synced") << 100 << false;
    QTest::newRow("16000 bytes") << 16000 << true;
    QTest::newRow("a megabyte") << (1 << 20) << true;
}

void TestSaveFile::failedSaveLeavesTheTargetAsItWas()
{
    QFETCH(int, size);
    QFETCH(bool, synced);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("profile.tvprofile"));
    const QByteArray original("{\"data\":{\"name\":\"mine\"}}");
    QVERIFY(put(path, original));
    CommonUtils::SaveResult result;
    {
        const FileSizeLimit limit(64);
        QVERIFY(limit.held());
        result = CommonUtils::saveFile(path, QByteArray(size, 'x'), QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                                       synced);
    }
    QVERIFY(!result);
    QCOMPARE(result.code, EFBIG);
    QVERIFY(result.lackedRoom);
    QVERIFY2(result.error.contains(QStringLiteral("cannot write it")), qPrintable(result.error));
    QCOMPARE(contents(path), original);
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("profile.tvprofile")});

    // Room again: the same save lands.
    QVERIFY(CommonUtils::saveFile(path, QByteArray(size, 'x')));
    QCOMPARE(contents(path), QByteArray(size, 'x'));
}

void TestSaveFile::writtenAtPlacesLikeAnArchive()
{
    // An archive writer goes back to fill in what it wrote before.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("export.zip"));
    SaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(file.write("0000body"), qint64(8));
    QCOMPARE(file.size(), qint64(8));
    QVERIFY(file.seek(0));
    QCOMPARE(file.write("head"), qint64(4));
    QVERIFY(file.seek(8));
    QCOMPARE(file.write("tail"), qint64(4));
    QVERIFY(file.commit());
    QCOMPARE(contents(path), QByteArray("headbodytail"));

    // Closed without a commit, nothing is saved.
    SaveFile dropped(path);
    QVERIFY(dropped.open(QIODevice::WriteOnly));
    QCOMPARE(dropped.write("dropped"), qint64(7));
    dropped.close();
    QVERIFY(!dropped.commit());
    QCOMPARE(contents(path), QByteArray("headbodytail"));
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("export.zip")});
}

void TestSaveFile::leftoversRemovedAndNothingElse()
{
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QStringList users = {QStringLiteral("Tavrin.ini"),        QStringLiteral("Tavrin.ini.backup"),
                               QStringLiteral("Tavrin.ini.old"),    QStringLiteral("Tavrin.ini.Ab12Cd"),
                               QStringLiteral(".Tavrin.ini.swp"),   QStringLiteral("Tavrin.ini.tvsave-Ab12Cd"),
                               QStringLiteral(".tvsave-Ab12Cd"),    QStringLiteral(".Tavrin.ini.tvsave-Ab12Cd.old")};
    for (const QString &name : users)
        QVERIFY(put(folder.filePath(name), name.toUtf8()));
    // Two that killed saves left, one a save still holds, a folder and a link by that name.
    const QString ended = folder.filePath(QStringLiteral(".Tavrin.ini.tvsave-Xy98Zw"));
    const QString endedProfile = folder.filePath(QStringLiteral(".0a1b.tvprofile.tvsave-000000"));
    const QString running = folder.filePath(QStringLiteral(".Tavrin.ini.tvsave-Run123"));
    QVERIFY(put(ended, "full copy"));
    QVERIFY(put(endedProfile, "full copy"));
    QVERIFY(put(running, "being written"));
    QVERIFY(QDir().mkdir(folder.filePath(QStringLiteral(".Tavrin.ini.tvsave-Folder"))));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("Tavrin.ini")), folder.filePath(QStringLiteral(".a.tvsave-Linked"))));
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("tvsave-Xy98Zw$")));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("tvsave-000000$")));
    QCOMPARE(CommonUtils::removeSaveLeftovers(folder.path()), 2);
    ::close(held);

    QStringList kept = users;
    kept << QStringLiteral(".Tavrin.ini.tvsave-Run123") << QStringLiteral(".Tavrin.ini.tvsave-Folder")
         << QStringLiteral(".a.tvsave-Linked");
    kept.sort();
    QCOMPARE(entries(folder.path()), kept);
    for (const QString &name : users)
        QCOMPARE(contents(folder.filePath(name)), name.toUtf8());

    // Its writer gone, the save that ran is one to remove too.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("tvsave-Run123$")));
    QCOMPARE(CommonUtils::removeSaveLeftovers(folder.path()), 1);
}

QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
