// The folders the program starts in: its data folder is the user's alone
// whatever the umask, and without a usable XDG_RUNTIME_DIR a private
// fallback keeps one instance per user, or the program refuses to start.
// What lies in the folders that other programs write too does not hold the
// start.

#include "app/ProgramEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(-1);
}

} // namespace

class TestStartFolders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dataFolderIsPrivate_data();
    void dataFolderIsPrivate();
    void fallbackRuntimeFolderKeepsOneInstance();
    void noRuntimeFolderRefusesToStart();
    void foreignAutostartEntryDoesNotHoldTheStart_data();
    void foreignAutostartEntryDoesNotHoldTheStart();

private:
    QString dataFolder() const { return m_home->filePath(QStringLiteral("data/Norvane/Tavrin")); }
    // No XDG_RUNTIME_DIR, and the standard fallback in the temporary folder
    // taken by another local user.
    QProcessEnvironment withoutRuntimeFolder() const;

    std::optional<QTemporaryDir> m_home;
    QProcess m_program;
    QString m_output;
};

void TestStartFolders::initTestCase()
{
    // The usual umask, which leaves new folders readable by everyone.
    ::umask(022);
}

void TestStartFolders::init()
{
    m_home.emplace();
    QVERIFY(m_home->isValid());
    m_output.clear();
}

void TestStartFolders::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        AppTest::terminate(m_program, m_output);
        m_program.kill();
        m_program.waitForFinished();
    }
    if (QTest::currentTestFailed())
        qWarning().noquote() << m_output;
}

QProcessEnvironment TestStartFolders::withoutRuntimeFolder() const
{
    QProcessEnvironment env = AppTest::programEnvironment(m_home->path());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString tmp = m_home->filePath(QStringLiteral("tmp"));
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home->filePath(QStringLiteral("cache")));
    const QString standard = QDir(tmp).filePath(QStringLiteral("runtime-") + qEnvironmentVariable("USER", "root"));
    QDir().mkpath(standard);
    ::chmod(QFile::encodeName(standard).constData(), 0700);
    // Only root can hand it to another user; as anyone else it is the user's own.
    if (::geteuid() == 0 && ::chown(QFile::encodeName(standard).constData(), 65534, 65534) != 0)
        qWarning("cannot give %s away", qPrintable(standard));
    return env;
}

void TestStartFolders::dataFolderIsPrivate_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("fresh start") << false;
    QTest::newRow("a folder of an earlier run, open to all") << true;
}

void TestStartFolders::dataFolderIsPrivate()
{
    QFETCH(bool, existing);
    if (existing) {
        QVERIFY(QDir().mkpath(dataFolder() + QStringLiteral("/profiles")));
        QVERIFY(::chmod(QFile::encodeName(dataFolder()).constData(), 0755) == 0);
    }
    QVERIFY2(AppTest::startWithKeyboard(m_program, AppTest::programEnvironment(m_home->path()), m_output),
             qPrintable(m_output));
    QCOMPARE(modeOf(dataFolder()), mode_t(0700));
    const QFileInfoList logs = QDir(dataFolder() + QStringLiteral("/logs")).entryInfoList(QDir::Files);
    QVERIFY(!logs.isEmpty());
    for (const QFileInfo &log : logs)
        QCOMPARE(modeOf(log.filePath()), mode_t(0600));
    QVERIFY(AppTest::terminate(m_program, m_output));
}

void TestStartFolders::fallbackRuntimeFolderKeepsOneInstance()
{
    const QProcessEnvironment env = withoutRuntimeFolder();
    QVERIFY2(AppTest::startWithKeyboard(m_program, env, m_output), qPrintable(m_output));
    // The second start hands over and ends; the first runs on.
    QProcess second;
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(TAVRIN_PROGRAM), {});
    QVERIFY(second.waitForFinished(20000));
    const QString secondOutput = QString::fromUtf8(second.readAll());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(!secondOutput.contains(QStringLiteral("App started")), qPrintable(secondOutput));
    QCOMPARE(m_program.state(), QProcess::Running);
    // Through the lock in a private folder of this user's.
    const QString fallback = m_home->filePath(QStringLiteral("tmp/tavrin-runtime-%1").arg(::geteuid()));
    QVERIFY(QFile::exists(fallback + QStringLiteral("/Tavrin.lock")));
    QCOMPARE(modeOf(fallback), mode_t(0700));
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(m_program.exitCode(), 0);
}

void TestStartFolders::noRuntimeFolderRefusesToStart()
{
    QProcessEnvironment env = withoutRuntimeFolder();
    // Below a plain file no fallback can be made.
    const QString plain = m_home->filePath(QStringLiteral("plain"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    env.insert(QStringLiteral("TMPDIR"), plain + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), plain + QStringLiteral("/cache"));
    m_program.setProcessEnvironment(env);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(QStringLiteral(TAVRIN_PROGRAM), {QStringLiteral("--emulate"), QStringLiteral("kestrel")});
    QVERIFY(m_program.waitForFinished(20000));
    m_output = QString::fromUtf8(m_program.readAll());
    QCOMPARE(m_program.exitCode(), 1);
    QVERIFY2(m_output.contains(QStringLiteral("Tavrin cannot start: no private runtime folder could be found or made")),
             qPrintable(m_output));
    QVERIFY2(!m_output.contains(QStringLiteral("App started")), qPrintable(m_output));
}

void TestStartFolders::foreignAutostartEntryDoesNotHoldTheStart_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("a FIFO") << true;
    QTest::newRow("a sparse 2 GB file") << false;
}

void TestStartFolders::foreignAutostartEntryDoesNotHoldTheStart()
{
    QFETCH(bool, fifo);
    const QString entry = m_home->filePath(QStringLiteral("config/autostart/Tavrin.desktop"));
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    if (fifo) {
        QCOMPARE(::mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
    } else {
        QFile file(entry);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(2) << 30));
    }
    QVERIFY2(AppTest::startWithKeyboard(m_program, AppTest::programEnvironment(m_home->path()), m_output),
             qPrintable(m_output));
    QCOMPARE(m_output.count(QStringLiteral("Autostart entry %1 left alone").arg(entry)), 1);
    QVERIFY(AppTest::terminate(m_program, m_output));
    QCOMPARE(QFileInfo(entry).size(), fifo ? 0 : qint64(2) << 30);
}

QTEST_GUILESS_MAIN(TestStartFolders)
#include "tst_startfolders.moc"
