// The autostart entry lies in a folder that other programs write too: only a
// regular file of an entry's size is read and written there, and nothing
// else at its place holds the reader or is replaced. A write that cannot
// land leaves the entry as it was.

#include "common/FileSizeLimit.h"
#include "common/LogCapture.h"
#include "platform/XdgAutostartEntry.h"

#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using Platform::IAutostartEntry;
using Platform::XdgAutostartEntry;
using Approval = IAutostartEntry::Approval;

namespace {

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What lies at a path, links not followed: for telling that it was left as it was.
QString kindOf(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("fifo");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    return QStringLiteral("file of %1 bytes").arg(status.st_size);
}

} // namespace

class TestAutostartEntry : public QObject
{
    Q_OBJECT

private slots:
    void whatLiesAtTheEntry_data();
    void whatLiesAtTheEntry();
    void fullDiskKeepsTheEntry_data();
    void fullDiskKeepsTheEntry();
};

void TestAutostartEntry::whatLiesAtTheEntry_data()
{
    QTest::addColumn<QString>("put");
    QTest::addColumn<int>("approval");
    QTest::addColumn<bool>("ours");
    QTest::newRow("nothing") << "nothing" << int(Approval::Missing) << true;
    QTest::newRow("an entry of ours") << "entry" << int(Approval::Disabled) << true;
    QTest::newRow("an entry with CR LF lines") << "crlf" << int(Approval::Disabled) << true;
    QTest::newRow("a link to an entry") << "link" << int(Approval::Disabled) << true;
    QTest::newRow("a FIFO") << "fifo" << int(Approval::Unavailable) << false;
    QTest::newRow("a folder") << "folder" << int(Approval::Unavailable) << false;
    QTest::newRow("a sparse 2 GB file") << "sparse" << int(Approval::Unavailable) << false;
    QTest::newRow("a link to a device") << "device" << int(Approval::Unavailable) << false;
    // Put there while the folder stood open to others: their command is
    // never taken, and a file of the user's their link names never written.
    QTest::newRow("another user's entry") << "stranger's" << int(Approval::Unavailable) << false;
    QTest::newRow("another user's link to the user's file") << "stranger's link" << int(Approval::Unavailable) << false;
}

void TestAutostartEntry::whatLiesAtTheEntry()
{
    QFETCH(QString, put);
    QFETCH(int, approval);
    QFETCH(bool, ours);
    if (put.startsWith(QLatin1String("stranger")) && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    XdgAutostartEntry entry(QStringLiteral("Tavrin"), folder.path());
    const QString path = entry.filePath();
    const QByteArray name = QFile::encodeName(path);
    const QByteArray disabled("[Desktop Entry]\nExec=tavrin --minimize\nHidden=true\n");
    const QString target = folder.filePath(QStringLiteral("elsewhere.desktop"));
    if (put == QLatin1String("entry")) {
        QVERIFY(write(path, disabled));
    } else if (put == QLatin1String("crlf")) {
        QVERIFY(write(path, QByteArray(disabled).replace("\n", "\r\n")));
    } else if (put == QLatin1String("link")) {
        QVERIFY(write(target, disabled));
        QVERIFY(QFile::link(target, path));
    } else if (put == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (put == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (put == QLatin1String("sparse")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(2) << 30));
    } else if (put == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (put.startsWith(QLatin1String("stranger"))) {
        QVERIFY(write(target, "the user's own text\n"));
        QVERIFY(put == QLatin1String("stranger's") ? write(path, disabled) : QFile::link(target, path));
        QCOMPARE(::lchown(name.constData(), 65533, 65533), 0);
    }
    const QString before = kindOf(path);

    LogCapture log("platform.autostart_entry");
    QCOMPARE(int(entry.approval()), approval);
    QCOMPARE(entry.command().has_value(), approval == int(Approval::Disabled));
    QCOMPARE(entry.setApproval(true), ours);
    QCOMPARE(entry.setCommand(QStringLiteral("tavrin --minimize")), ours);
    if (ours) {
        QCOMPARE(entry.approval(), Approval::Enabled);
        QVERIFY(log.messages().isEmpty());
        // A link stays a link: the entry it names is written.
        if (put == QLatin1String("link")) {
            QCOMPARE(kindOf(path), QStringLiteral("link"));
            QVERIFY(read(target).contains("Hidden=false\n"));
        }
        return;
    }
    // Left as it was, said once however often it is met.
    QCOMPARE(kindOf(path), before);
    if (put.startsWith(QLatin1String("stranger")))
        QCOMPARE(read(target), QByteArray("the user's own text\n"));
    QCOMPARE(entry.approval(), Approval::Unavailable);
    QCOMPARE(log.messages().size(), 1);
    QVERIFY2(log.messages().constFirst().startsWith(QStringLiteral("Autostart entry %1 left alone: ").arg(path)),
             qPrintable(log.messages().constFirst()));
}

void TestAutostartEntry::fullDiskKeepsTheEntry_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no entry
    QTest::newRow("an entry") << QByteArray("[Desktop Entry]\nExec=tavrin --minimize\nHidden=true\n");
    QTest::newRow("none") << QByteArray();
}

void TestAutostartEntry::fullDiskKeepsTheEntry()
{
    QFETCH(QByteArray, before);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    XdgAutostartEntry entry(QStringLiteral("Tavrin"), folder.path());
    const QString path = entry.filePath();
    if (!before.isEmpty())
        QVERIFY(write(path, before));
    const QStringList placed = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    {
        LogCapture log("platform.autostart_entry");
        const FileSizeLimit full(8);
        QVERIFY(full.held());
        QVERIFY(!entry.setApproval(true));
        QCOMPARE(log.messages().size(), 1);
        QVERIFY2(log.messages().constFirst().startsWith(QStringLiteral("Cannot write the autostart entry %1 - ").arg(path))
                     && log.messages().constFirst().endsWith(QStringLiteral("File too large")),
                 qPrintable(log.messages().constFirst()));
    }
    QCOMPARE(read(path), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), placed);
    QCOMPARE(entry.approval(), before.isEmpty() ? Approval::Missing : Approval::Disabled);

    // Room again: the entry is written, and the desktop may read it.
    QVERIFY(entry.setCommand(QStringLiteral("tavrin --minimize")));
    QVERIFY(entry.setApproval(true));
    QCOMPARE(entry.approval(), Approval::Enabled);
    QVERIFY(QFileInfo(path).permissions().testFlag(QFileDevice::ReadOther));
}

QTEST_GUILESS_MAIN(TestAutostartEntry)
#include "tst_autostart_entry.moc"
