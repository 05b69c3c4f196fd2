#include "common/TestWait.h"
#include "ui/qmlutils/FolderModel.h"
#include "ui/qmlutils/FolderReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using Ui::FolderModel;

namespace {

// What the readers of a test saw: the folders opened and, per thread, the
// entries read there; the readers alive. A reader told to hold waits at its
// first entry off the GUI thread until the gate opens.
struct ReadLog
{
    QMutex mutex;
    QStringList opened;
    QHash<QThread *, int> readOn;
    QString unreadable;
    int alive = 0;
    bool hold = false;
    bool held = false;
    QSemaphore gate;
};

// The file system's reader, noting what it does; the folder named
// unreadable fails to open, as one the user may not read does (the tests
// run as root, who reads every folder).
class LoggingReader : public Ui::FolderReader
{
public:
    explicit LoggingReader(std::shared_ptr<ReadLog> log) : m_log(std::move(log))
    {
        QMutexLocker lock(&m_log->mutex);
        ++m_log->alive;
    }

    ~LoggingReader() override
    {
        QMutexLocker lock(&m_log->mutex);
        --m_log->alive;
    }

    bool open(const QString &path) override
    {
        QMutexLocker lock(&m_log->mutex);
        m_log->opened.append(path);
        return path != m_log->unreadable && m_system.open(path);
    }

    std::optional<QFileInfo> next() override
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            QMutexLocker lock(&m_log->mutex);
            if (m_log->hold && !m_log->held) {
                m_log->held = true;
                lock.unlock();
                m_log->gate.acquire();
            }
        }
        std::optional<QFileInfo> entry = m_system.next();
        if (entry) {
            QMutexLocker lock(&m_log->mutex);
            ++m_log->readOn[QThread::currentThread()];
        }
        return entry;
    }

private:
    std::shared_ptr<ReadLog> m_log;
    Ui::SystemFolderReader m_system;
};

QStringList rowsOf(const FolderModel &model)
{
    QStringList names;
    for (int row = 0; row < model.count(); ++row)
        names.append(model.fileNameAt(row) + (model.isFolderAt(row) ? QStringLiteral("/") : QString()));
    return names;
}

bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

constexpr int LargeFolders = 10;
constexpr int LargeFiles = 99'990;

} // namespace

class TestFolderModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sameRowsAsTheFileSystem_data();
    void sameRowsAsTheFileSystem();
    void largeFolderInSlicesOffTheGuiThread();
    void rowsOfAFolderLeftBehindAreDropped_data();
    void rowsOfAFolderLeftBehindAreDropped();
    void readOnceAChange();
    void unreadableFolder();

private:
    QTemporaryDir m_root;
    QString m_small;
    QString m_medium;
    QString m_large;
    std::shared_ptr<ReadLog> m_log;
};

void TestFolderModel::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Each kind of entry QDir sorts or leaves out.
    m_small = m_root.filePath(QStringLiteral("small"));
    const QDir small(m_small);
    for (const char *folder : {"Alpha", "beta", ".hidden", "Ärger"})
        QVERIFY(small.mkpath(QString::fromUtf8(folder)));
    for (const char *file : {"a.png", "B.PNG", "c.jpg", ".h.png", "notes.txt", "ä.png", "z.PNG", " lead.png", "trail.png "})
        QVERIFY(touch(small.filePath(QString::fromUtf8(file))));
    QVERIFY(QFile::link(small.filePath(QStringLiteral("a.png")), small.filePath(QStringLiteral("link.png"))));
    QVERIFY(QFile::link(small.filePath(QStringLiteral("gone.png")), small.filePath(QStringLiteral("dangling.png"))));
    QVERIFY(QFile::link(small.filePath(QStringLiteral("Alpha")), small.filePath(QStringLiteral("to-alpha"))));
    QCOMPARE(::mkfifo(QFile::encodeName(small.filePath(QStringLiteral("pipe.png"))).constData(), 0600), 0);

    // Just too many to be listed at once: read on a worker.
    m_medium = m_root.filePath(QStringLiteral("medium"));
    QVERIFY(QDir().mkpath(m_medium));
    for (int i = 0; i < 400; ++i)
        QVERIFY(touch(m_medium + QStringLiteral("/m%1.txt").arg(i)));

    // Made once: a hundred thousand entries take a while to write.
    m_large = m_root.filePath(QStringLiteral("large"));
    const QDir large(m_large);
    for (int i = 0; i < LargeFolders; ++i)
        QVERIFY(large.mkpath(QStringLiteral("d%1").arg(i, 2, 10, QLatin1Char('0'))));
    for (int i = 0; i < LargeFiles; ++i)
        QVERIFY(touch(large.filePath(QStringLiteral("f%1.txt").arg(i, 6, 10, QLatin1Char('0')))));
}

void TestFolderModel::init()
{
    m_log = std::make_shared<ReadLog>();
    FolderModel::setReaderFactory([log = m_log] { return std::make_unique<LoggingReader>(log); });
}

void TestFolderModel::cleanup()
{
    FolderModel::setReaderFactory(nullptr);
}

// The rows in QDir's own order and choice, hidden entries, sockets and
// dangling links left out, whatever the filters and the mode.
void TestFolderModel::sameRowsAsTheFileSystem_data()
{
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<bool>("showFiles");
    QTest::newRow("every file") << QStringList() << true;
    QTest::newRow("one pattern, any case") << QStringList {QStringLiteral("*.png")} << true;
    QTest::newRow("two patterns") << QStringList {QStringLiteral("*.jpg"), QStringLiteral("n*")} << true;
    QTest::newRow("no match but folders") << QStringList {QStringLiteral("*.zip")} << true;
    QTest::newRow("folders only") << QStringList {QStringLiteral("*.png")} << false;
}

void TestFolderModel::sameRowsAsTheFileSystem()
{
    QFETCH(QStringList, patterns);
    QFETCH(bool, showFiles);
    QDir dir(m_small);
    dir.setNameFilters(patterns);
    QStringList expected;
    const QFileInfoList entries = dir.entryInfoList(QDir::AllDirs | QDir::NoDotAndDotDot | (showFiles ? QDir::Files : QDir::Filters()),
                                                    QDir::DirsFirst | QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo &entry : entries)
        expected.append(entry.fileName() + (entry.isDir() ? QStringLiteral("/") : QString()));

    FolderModel model;
    model.setFolder(QUrl::fromLocalFile(m_small));
    model.setNameFilters(patterns);
    model.setShowFiles(showFiles);
    QCOMPARE(model.count(), 0);
    model.refresh();
    // Listed at once.
    QVERIFY(!model.listing());
    QCOMPARE(rowsOf(model), expected);
    QCOMPARE(model.fileUrlAt(0), QUrl::fromLocalFile(m_small + QStringLiteral("/Alpha")));
}

// A hundred thousand entries: read off the GUI thread, then shown in
// slices, each a short step, the window's events handled between them.
void TestFolderModel::largeFolderInSlicesOffTheGuiThread()
{
    FolderModel model;
    model.setFolder(QUrl::fromLocalFile(m_large));
    QList<int> inserted;
    // The event loop's turns, and the longest time it could not turn.
    int turns = 0;
    QList<int> turnsAtInsert;
    QElapsedTimer sinceTurn;
    qint64 longestStall = 0;
    QTimer ticker;
    ticker.setInterval(0);
    connect(&ticker, &QTimer::timeout, this, [&] {
        ++turns;
        longestStall = std::max(longestStall, sinceTurn.restart());
    });
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
        inserted.append(last - first + 1);
        turnsAtInsert.append(turns);
    });
    ticker.start();
    QElapsedTimer span;
    span.start();
    sinceTurn.start();
    model.refresh();
    QVERIFY(model.listing());
    QCOMPARE(model.count(), 0);
    QSignalSpy done(&model, &FolderModel::listingChanged);
    QVERIFY(done.wait(60000));
    QVERIFY(!model.listing());
    const qint64 whole = span.elapsed();
    ticker.stop();

    QCOMPARE(model.count(), LargeFolders + LargeFiles);
    QCOMPARE(model.fileNameAt(0), QStringLiteral("d00"));
    QCOMPARE(model.fileNameAt(LargeFolders - 1), QStringLiteral("d09"));
    QCOMPARE(model.fileNameAt(LargeFolders), QStringLiteral("f000000.txt"));
    QCOMPARE(model.fileNameAt(50'000), QStringLiteral("f049990.txt"));
    QCOMPARE(model.fileNameAt(model.count() - 1), QStringLiteral("f099989.txt"));
    QVERIFY(model.isFolderAt(LargeFolders - 1) && !model.isFolderAt(LargeFolders));

    // Rows in slices of a few per cent, the loop turning between them.
    QVERIFY2(inserted.size() >= 10, qPrintable(QString::number(inserted.size())));
    for (int i = 0; i < inserted.size(); ++i) {
        QVERIFY2(inserted.at(i) * 20 <= model.count(), qPrintable(QString::number(inserted.at(i))));
        if (i > 0)
            QVERIFY(turnsAtInsert.at(i) > turnsAtInsert.at(i - 1));
    }
    // Nearly every entry read on another thread.
    {
        QMutexLocker lock(&m_log->mutex);
        QCOMPARE(m_log->opened, QStringList {m_large});
        const int onGui = m_log->readOn.value(QThread::currentThread());
        int elsewhere = 0;
        for (auto it = m_log->readOn.cbegin(); it != m_log->readOn.cend(); ++it)
            elsewhere += it.key() == QThread::currentThread() ? 0 : it.value();
        QCOMPARE(onGui + elsewhere, LargeFolders + LargeFiles);
        QVERIFY2(onGui * 100 < elsewhere, qPrintable(QStringLiteral("%1 on the GUI thread").arg(onGui)));
    }
    // No step of the GUI thread near the listing's whole time, as when it
    // read the folder itself.
    QVERIFY2(longestStall * 2 < whole, qPrintable(QStringLiteral("%1 ms of %2 ms").arg(longestStall).arg(whole)));
}

// A folder changed while the last is still read, or once it has been read
// and its rows wait in this thread's queue: only the new one's rows, also
// once the reading left behind has ended.
void TestFolderModel::rowsOfAFolderLeftBehindAreDropped_data()
{
    QTest::addColumn<bool>("posted");
    QTest::newRow("still read") << false;
    QTest::newRow("read and posted") << true;
}

void TestFolderModel::rowsOfAFolderLeftBehindAreDropped()
{
    QFETCH(bool, posted);
    FolderModel model;
    m_log->hold = !posted;
    model.setFolder(QUrl::fromLocalFile(m_medium));
    model.refresh();
    QVERIFY(model.listing());
    const auto read = [&](auto what) {
        QMutexLocker lock(&m_log->mutex);
        return what(*m_log);
    };
    const auto ended = [&] { return read([](const ReadLog &log) { return log.alive; }) == 0; };
    if (posted) {
        // The worker lets its reader go after it has handed its rows over;
        // this thread takes no event meanwhile.
        QVERIFY(TestSupport::waitWithoutEvents(ended));
    } else {
        QTRY_VERIFY(read([](const ReadLog &log) { return log.held; }));
    }
    model.setFolder(QUrl::fromLocalFile(m_small));
    QVERIFY(!model.listing());
    const QStringList small = rowsOf(model);
    QVERIFY(small.contains(QStringLiteral("a.png")));
    if (!posted) {
        m_log->gate.release();
        QTRY_VERIFY(ended());
    }
    // What it handed over before it ended has been posted by then.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(rowsOf(model), small);
    QVERIFY(!model.listing());
}

// Every change is read once; nothing is read before the first refresh.
void TestFolderModel::readOnceAChange()
{
    FolderModel model;
    const QUrl alpha = QUrl::fromLocalFile(m_small + QStringLiteral("/Alpha"));
    model.setFolder(QUrl::fromLocalFile(m_small));
    model.setNameFilters({QStringLiteral("*.png")});
    QCOMPARE(m_log->opened, QStringList());
    QSignalSpy moved(&model, &FolderModel::folderChanged);
    // A dialog opening on another folder than the shown one.
    model.refreshAt(alpha);
    QCOMPARE(m_log->opened, QStringList {alpha.toLocalFile()});
    QCOMPARE(moved.count(), 1);
    // And again on the shown one.
    model.refreshAt(alpha);
    QCOMPARE(m_log->opened.size(), 2);
    QCOMPARE(moved.count(), 1);
    model.setNameFilters({QStringLiteral("*.jpg")});
    QCOMPARE(m_log->opened.size(), 3);
    model.setFolder(QUrl::fromLocalFile(m_small));
    QCOMPARE(m_log->opened.size(), 4);
    QCOMPARE(rowsOf(model).last(), QStringLiteral("c.jpg"));
}

// A folder that cannot be read is told from an empty one: one the reader
// may not open, and one gone since it was shown.
void TestFolderModel::unreadableFolder()
{
    const QString locked = m_root.filePath(QStringLiteral("locked"));
    const QString gone = m_root.filePath(QStringLiteral("gone"));
    const QString empty = m_root.filePath(QStringLiteral("empty"));
    for (const QString &path : {locked, gone, empty})
        QVERIFY(QDir().mkpath(path));
    QVERIFY(touch(locked + QStringLiteral("/inside.txt")));
    m_log->unreadable = locked;

    FolderModel model;
    QSignalSpy readable(&model, &FolderModel::readableChanged);
    model.refreshAt(QUrl::fromLocalFile(empty));
    QVERIFY(model.readable());
    QVERIFY(model.canRead(QUrl::fromLocalFile(empty)));
    QCOMPARE(model.count(), 0);

    model.setFolder(QUrl::fromLocalFile(locked));
    QVERIFY(!model.readable());
    QCOMPARE(model.count(), 0);
    QVERIFY(!model.listing());
    QVERIFY(!model.canRead(QUrl::fromLocalFile(locked)));
    QCOMPARE(model.kindOf(QUrl::fromLocalFile(locked + QStringLiteral("/inside.txt"))), FolderModel::File);

    model.setFolder(QUrl::fromLocalFile(gone));
    QVERIFY(model.readable());
    QVERIFY(QDir(gone).removeRecursively());
    model.refresh();
    QVERIFY(!model.readable());
    QVERIFY(!model.canRead(QUrl::fromLocalFile(gone)));

    model.setFolder(QUrl::fromLocalFile(m_small));
    QVERIFY(model.readable());
    QVERIFY(model.count() > 0);
    QCOMPARE(readable.count(), 4);
}

QTEST_GUILESS_MAIN(TestFolderModel)
#include "tst_foldermodel.moc"
