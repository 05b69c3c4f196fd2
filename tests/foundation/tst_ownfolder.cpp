// The program's own folders: used only where they are this user's, reached
// through no link but one of theirs (or root's) to a folder of theirs, and
// made this user's alone whatever the umask, the folders above them too.
// What is refused is left exactly as it was.

#include "common/FolderListing.h"
#include "foundation/OwnFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using CommonUtils::OwnFolder;
using State = OwnFolder::State;

namespace {

// A local user other than the one the test runs as and than nobody.
constexpr uid_t kStranger = 65533;

bool giveAway(const QString &path)
{
    return ::lchown(QFile::encodeName(path).constData(), kStranger, kStranger) == 0;
}

bool makeFolder(const QString &path, mode_t mode)
{
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

mode_t modeOf(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(-1);
}

} // namespace

class TestOwnFolder : public QObject
{
    Q_OBJECT

private slots:
    void judged_data();
    void judged();
    void namedFoldersClosed();
};

void TestOwnFolder::judged_data()
{
    QTest::addColumn<QString>("put");    // what lies at "a/b" below the test's folder, or on the way to it
    QTest::addColumn<bool>("make");      // made where missing, else only found
    QTest::addColumn<int>("state");      // what it is judged
    QTest::addColumn<QString>("error");  // a part of why it is refused
    QTest::addColumn<bool>("stranger");  // needs a folder or link of another user's

    QTest::newRow("missing, found") << "" << false << int(State::Missing) << "it is missing" << false;
    QTest::newRow("missing, made under umask 0000") << "umask 0000" << true << int(State::Own) << "" << false;
    QTest::newRow("missing, made under umask 0277") << "umask 0277" << true << int(State::Own) << "" << false;
    QTest::newRow("a folder of ours, open to all") << "own 0777" << true << int(State::Own) << "" << false;
    QTest::newRow("a link of ours to a folder of ours") << "link to own" << true << int(State::Own) << "" << false;
    QTest::newRow("a link with .. to a folder of ours") << "relative link" << true << int(State::Own) << "" << false;
    QTest::newRow("a link to nothing, never made through")
        << "dangling link" << true << int(State::NotFolder) << "it is a link to nothing" << false;
    QTest::newRow("a file at its place") << "file" << true << int(State::NotFolder) << "something else is in its place"
                                         << false;
    QTest::newRow("a file on the way") << "file on the way" << true << int(State::NotFolder)
                                       << "something else is in the place of" << false;
    QTest::newRow("links round in a circle") << "loop" << true << int(State::NotFolder) << "go round in a circle"
                                             << false;
    QTest::newRow("made in a folder nobody may write (0555)")
        << "read-only above" << true << int(State::Failed) << "is read-only" << false;
    QTest::newRow("a link at a place that takes none") << "link refused" << false << int(State::OtherUsers)
                                                       << "it is a symbolic link" << false;
    QTest::newRow("a relative path") << "relative" << true << int(State::NotFolder) << "not an absolute path" << false;
    QTest::newRow("another user's folder") << "stranger's" << true << int(State::OtherUsers)
                                           << "it is owned by another user" << true;
    QTest::newRow("another user's folder on the way")
        << "stranger's on the way" << true << int(State::OtherUsers) << "on the way to it is owned by another user"
        << true;
    // Root, the test's user, owns every folder above: the folder is told as
    // one of another user's below one of theirs.
    QTest::newRow("a link of ours to another user's folder")
        << "link to stranger's" << true << int(State::OtherUsers) << "elsewhere on the way to it is owned by another user"
        << true;
    QTest::newRow("another user's link to a folder of ours")
        << "stranger's link" << true << int(State::OtherUsers) << "it is a link of another user's" << true;
    QTest::newRow("another user's link on the way")
        << "stranger's link on the way" << true << int(State::OtherUsers)
        << "it is reached through %1/a, a link of another user's" << true;
}

void TestOwnFolder::judged()
{
    QFETCH(QString, put);
    QFETCH(bool, make);
    QFETCH(int, state);
    QFETCH(QString, error);
    QFETCH(bool, stranger);
    if (stranger && ::geteuid() != 0)
        QSKIP("only root can give a folder or link to another user");
    const QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString a = base.filePath(QStringLiteral("a"));
    const QString path = base.filePath(QStringLiteral("a/b"));
    const QString elsewhere = base.filePath(QStringLiteral("elsewhere"));
    QVERIFY(makeFolder(elsewhere, 0777));
    mode_t umask = 022;
    OwnFolder::OwnPlace place = OwnFolder::OwnPlace::LinkFollowed;
    QString judged = path;
    if (put == u"umask 0000") {
        umask = 0;
    } else if (put == u"umask 0277") {
        umask = 0277;
    } else if (put == u"own 0777") {
        QVERIFY(makeFolder(path, 0777));
    } else if (put == u"link to own") {
        QVERIFY(makeFolder(a, 0700));
        QVERIFY(QFile::link(elsewhere, path));
    } else if (put == u"relative link") {
        QVERIFY(makeFolder(a, 0700));
        QCOMPARE(::symlink("../elsewhere", QFile::encodeName(path).constData()), 0);
    } else if (put == u"dangling link") {
        QVERIFY(makeFolder(a, 0700));
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/gone"), path));
    } else if (put == u"file") {
        QVERIFY(makeFolder(a, 0700));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (put == u"file on the way") {
        QFile file(a);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (put == u"loop") {
        QVERIFY(makeFolder(a, 0700));
        QVERIFY(QFile::link(base.filePath(QStringLiteral("a/c")), path));
        QVERIFY(QFile::link(path, base.filePath(QStringLiteral("a/c"))));
    } else if (put == u"read-only above") {
        QVERIFY(makeFolder(a, 0555));
    } else if (put == u"link refused") {
        QVERIFY(makeFolder(a, 0700));
        QVERIFY(QFile::link(elsewhere, path));
        place = OwnFolder::OwnPlace::LinkRefused;
    } else if (put == u"relative") {
        judged = QStringLiteral("a/b");
    } else if (put == u"stranger's") {
        QVERIFY(makeFolder(path, 0777));
        QVERIFY(giveAway(path));
    } else if (put == u"stranger's on the way") {
        QVERIFY(makeFolder(a, 0777));
        QVERIFY(giveAway(a));
    } else if (put == u"link to stranger's") {
        QVERIFY(giveAway(elsewhere));
        QVERIFY(makeFolder(a, 0700));
        QVERIFY(QFile::link(elsewhere, path));
    } else if (put == u"stranger's link") {
        QVERIFY(makeFolder(a, 0700));
        QVERIFY(QFile::link(elsewhere, path));
        QVERIFY(giveAway(path));
    } else if (put == u"stranger's link on the way") {
        QVERIFY(QFile::link(elsewhere, a));
        QVERIFY(giveAway(a));
        error = error.arg(base.path());
    }
    const QStringList before = TestSupport::folderListing(base.path());

    const mode_t previous = ::umask(umask);
    const OwnFolder folder = make ? OwnFolder::make(judged, place) : OwnFolder::find(judged, place);
    ::umask(previous);
    const QStringList after = TestSupport::folderListing(base.path());
    // Writable again, so that the folder can go.
    if (put == u"read-only above")
        ::chmod(QFile::encodeName(a).constData(), 0700);

    QCOMPARE(int(folder.state()), state);
    QCOMPARE(bool(folder), state == int(State::Own));
    QVERIFY2(folder.error().contains(error), qPrintable(folder.error()));
    QCOMPARE(folder.error().isEmpty(), error.isEmpty());
    if (put.startsWith(u"umask")) {
        // Every folder it made is this user's alone.
        QCOMPARE(modeOf(a), mode_t(0700));
        QCOMPARE(modeOf(path), mode_t(0700));
        QCOMPARE(folder.mode(), mode_t(0700));
        return;
    }
    // Found as it was; a refused one, and all around it, left untouched.
    QCOMPARE(after, before);
    if (put == u"own 0777")
        QCOMPARE(folder.mode(), mode_t(0777));
}

// What an earlier version left open of the folders the program makes is
// closed to others through the folders as judged; a folder the user keeps
// among them, one its user made read-only, another user's folder and all
// below it, and what a link there leads to keep their modes.
void TestOwnFolder::namedFoldersClosed()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    const QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString top = base.filePath(QStringLiteral("Norvane"));
    const QString own = top + QStringLiteral("/Tavrin/profiles");
    const QString users = own + QStringLiteral("/mine");
    const QString readOnly = top + QStringLiteral("/Tavrin/kept");
    const QString theirs = top + QStringLiteral("/Tavrin/theirs");
    const QString elsewhere = base.filePath(QStringLiteral("elsewhere"));
    QVERIFY(makeFolder(users, 0777) && makeFolder(own, 0777) && makeFolder(top + QStringLiteral("/Tavrin"), 0750)
            && makeFolder(top, 0777));
    QVERIFY(makeFolder(readOnly, 0555) && makeFolder(theirs + QStringLiteral("/below"), 0777));
    QVERIFY(::chmod(QFile::encodeName(theirs).constData(), 0777) == 0 && giveAway(theirs));
    QVERIFY(makeFolder(elsewhere, 0777) && QFile::link(elsewhere, top + QStringLiteral("/Tavrin/linked")));

    const OwnFolder folder = OwnFolder::find(top);
    QVERIFY(folder);
    QStringList closed = CommonUtils::closeFolders(
        folder, {QStringLiteral("Tavrin/profiles"), QStringLiteral("Tavrin/kept"), QStringLiteral("Tavrin/theirs/below"),
                 QStringLiteral("Tavrin/linked"), QStringLiteral("Tavrin/missing/below")});
    closed.sort();
    QCOMPARE(closed, (QStringList{top, top + QStringLiteral("/Tavrin"), own}));
    for (const QString &path : std::as_const(closed))
        QCOMPARE(modeOf(path), mode_t(0700));
    QCOMPARE(modeOf(users), mode_t(0777));
    QCOMPARE(modeOf(readOnly), mode_t(0555));
    QCOMPARE(modeOf(theirs), mode_t(0777));
    QCOMPARE(modeOf(theirs + QStringLiteral("/below")), mode_t(0777));
    QCOMPARE(modeOf(elsewhere), mode_t(0777));
}

QTEST_GUILESS_MAIN(TestOwnFolder)
#include "tst_ownfolder.moc"
