// The runtime folder of the locks: XDG_RUNTIME_DIR where it is a private
// folder of this user, else a fallback made private; never a relative path,
// and in each case one instance keeps the next out.

#include "platform/FlockInstallerLock.h"
#include "platform/LocalSingleInstance.h"
#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Somebody else's: "nobody" owns it. Only root can hand a folder over.
bool giveAway(const QString &path)
{
    return ::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

bool makeFolder(const QString &path, mode_t mode)
{
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// What is wrong with `path` as a private folder of this user; empty if nothing.
QString faultOf(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("not absolute: ") + path;
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing: ") + path;
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("no folder (or a link): ") + path;
    if (status.st_uid != ::geteuid())
        return QStringLiteral("another user's: ") + path;
    if ((status.st_mode & 07777) != 0700)
        return QStringLiteral("mode %1: ").arg(status.st_mode & 07777, 0, 8) + path;
    return {};
}

} // namespace

class TestRuntimeFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void alwaysPrivateAndAbsolute_data();
    void alwaysPrivateAndAbsolute();
    void noneCanBeMade();

private:
    QString tmp() const { return m_dir->filePath(QStringLiteral("tmp")); }
    QString tmpFallback() const { return QDir(tmp()).filePath(QStringLiteral("tavrin-runtime-%1").arg(::geteuid())); }
    QString cacheFallback() const { return m_dir->filePath(QStringLiteral("cache/tavrin-runtime")); }

    std::optional<QTemporaryDir> m_dir;
};

void TestRuntimeFolder::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(tmp()));
    qputenv("TMPDIR", QFile::encodeName(tmp()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("cache"))));
    // What the standard runtime location falls back to, taken by another
    // local user (who may make it in a shared temporary folder).
    const QString standard = QDir(tmp()).filePath(QStringLiteral("runtime-") + qEnvironmentVariable("USER", "root"));
    QVERIFY(makeFolder(standard, 0700));
    giveAway(standard);
}

void TestRuntimeFolder::cleanup()
{
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("TMPDIR");
    qunsetenv("XDG_CACHE_HOME");
    m_dir.reset();
}

void TestRuntimeFolder::alwaysPrivateAndAbsolute_data()
{
    QTest::addColumn<QString>("given");    // XDG_RUNTIME_DIR below the test's folder; empty: unset
    QTest::addColumn<QString>("prepared"); // how it (or the fallback) was left before
    QTest::addColumn<QString>("expected"); // "given", "tmp" or "cache"
    QTest::newRow("usable") << "run" << "private" << "given";
    QTest::newRow("unset") << "" << "" << "tmp";
    QTest::newRow("relative") << "relative" << "relative" << "tmp";
    QTest::newRow("another user's") << "run" << "another user's" << "tmp";
    QTest::newRow("world-writable") << "run" << "world-writable" << "tmp";
    QTest::newRow("open to the group") << "run" << "0750" << "tmp";
    QTest::newRow("a link to a private folder") << "link" << "link" << "tmp";
    QTest::newRow("a plain file") << "file" << "file" << "tmp";
    // The fallbacks themselves, as found from an earlier run or someone else.
    QTest::newRow("fallback of ours left open: tightened") << "" << "tmp 0755" << "tmp";
    QTest::newRow("fallback taken by another user") << "" << "tmp another user's" << "cache";
    QTest::newRow("fallback taken by a link") << "" << "tmp link" << "cache";
}

void TestRuntimeFolder::alwaysPrivateAndAbsolute()
{
    QFETCH(QString, given);
    QFETCH(QString, prepared);
    QFETCH(QString, expected);
    const QString run = m_dir->filePath(given);
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(makeFolder(elsewhere, 0700));
    if (prepared == u"private") {
        QVERIFY(makeFolder(run, 0700));
    } else if (prepared == u"another user's") {
        QVERIFY(makeFolder(run, 0700));
        if (!giveAway(run))
            QSKIP("only root can give a folder to another user");
    } else if (prepared == u"world-writable") {
        QVERIFY(makeFolder(run, 0777));
    } else if (prepared == u"0750") {
        QVERIFY(makeFolder(run, 0750));
    } else if (prepared == u"link") {
        QVERIFY(QFile::link(elsewhere, run));
    } else if (prepared == u"file") {
        QFile file(run);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (prepared == u"tmp 0755") {
        QVERIFY(makeFolder(tmpFallback(), 0755));
    } else if (prepared == u"tmp another user's") {
        QVERIFY(makeFolder(tmpFallback(), 0700));
        if (!giveAway(tmpFallback()))
            QSKIP("only root can give a folder to another user");
    } else if (prepared == u"tmp link") {
        QVERIFY(QFile::link(elsewhere, tmpFallback()));
    }
    if (prepared == u"relative")
        qputenv("XDG_RUNTIME_DIR", "relative/run");
    else if (!given.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
    else
        qunsetenv("XDG_RUNTIME_DIR");

    const QString folder = expected == u"given" ? run : expected == u"tmp" ? tmpFallback() : cacheFallback();
    const QString lock = Platform::FlockInstallerLock().filePaths().constLast();
    QCOMPARE(lock, QDir(folder).filePath(QStringLiteral("Tavrin-installer.lock")));
    QCOMPARE(faultOf(QFileInfo(lock).path()), QString());
    QCOMPARE(Platform::runtimeFolder(), folder);
    // What a link pointed to is left as it was.
    QCOMPARE(faultOf(elsewhere), QString());

    // One start runs, the next hands over to it.
    const auto first = Platform::createSingleInstance(QString(), folder, QStringLiteral("Tavrin"));
    QCOMPARE(first->claim(1000ms, {}), Platform::ISingleInstance::Claim::Primary);
    const auto second = Platform::createSingleInstance(QString(), folder, QStringLiteral("Tavrin"));
    QCOMPARE(second->claim(1000ms, {}), Platform::ISingleInstance::Claim::HandedOver);
}

void TestRuntimeFolder::noneCanBeMade()
{
    // Below a plain file nothing can be made, not even by root.
    const QString plain = m_dir->filePath(QStringLiteral("plain"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(plain + QStringLiteral("/tmp")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(plain + QStringLiteral("/cache")));
    const auto expectRefusals = [] {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Cannot use .*tavrin-runtime-\\d+ as the runtime folder: ")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Cannot use .*/cache/tavrin-runtime as the runtime folder: ")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No private runtime folder: tried ")));
    };
    expectRefusals();
    QStringList refusals;
    QCOMPARE(Platform::runtimeFolder(&refusals), QString());
    QCOMPARE(refusals.size(), 2);
    QVERIFY2(refusals.at(0).contains(QStringLiteral("tavrin-runtime-")) && refusals.at(1).startsWith(plain),
             qPrintable(refusals.join(u'\n')));

    // No lock anywhere, above all not in the working folder.
    expectRefusals();
    Platform::FlockInstallerLock lock(plain + QStringLiteral("/data"), Platform::runtimeFolder());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot open the installer lock .*/plain/data/")));
    QVERIFY(!lock.isHeld());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot open the installer lock .*/plain/data/")));
    QVERIFY(!lock.take());
    const auto instance = Platform::createSingleInstance(plain + QStringLiteral("/data"), QString(), QStringLiteral("Tavrin"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot hold the instance lock .*/plain/data/")));
    QTest::ignoreMessage(QtWarningMsg, "No folder to tell whether Tavrin runs already");
    QCOMPARE(instance->claim(1000ms, {}), Platform::ISingleInstance::Claim::NoPlace);
    QCOMPARE(instance->refusals().size(), 1);
    QVERIFY(!QFile::exists(QStringLiteral("Tavrin-installer.lock")) && !QFile::exists(QStringLiteral("Tavrin.lock")));
}

QTEST_GUILESS_MAIN(TestRuntimeFolder)
#include "tst_runtime_folder.moc"
