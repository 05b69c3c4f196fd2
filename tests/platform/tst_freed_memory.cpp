// Handing mapped files' pages back: the pages go, what the mapping reads
// stays the same, and a page the process wrote over keeps what it wrote.

#include "platform/FreedMemory.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// The resident size of the mapping starting at `start`, from the system's
// account of this process; -1 when it has none.
qint64 residentKiB(const void *start)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray address = QByteArray::number(quintptr(start), 16) + '-';
    static const QRegularExpression header(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ "));
    bool inside = false;
    // Read whole: the system's files tell no size, so no end ahead of time.
    const QList<QByteArray> lines = smaps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (header.match(QString::fromLatin1(line)).hasMatch())
            inside = line.startsWith(address);
        else if (inside && line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

class TestFreedMemory : public QObject
{
    Q_OBJECT

private slots:
    void mappedFilesPagesGoAndReadTheSame();
};

void TestFreedMemory::mappedFilesPagesGoAndReadTheSame()
{
    // Beside the test, not in a temporary folder that may live in memory.
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/freed-memory-XXXXXX"));
    QVERIFY(folder.isValid());
    struct statfs where = {};
    QVERIFY(::statfs(QFile::encodeName(folder.path()).constData(), &where) == 0);
    if (where.f_type == TMPFS_MAGIC)
        QSKIP("the build folder lives in memory: its files' pages cannot be read back");

    constexpr qsizetype size = 8 << 20;
    QByteArray content(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        content[i] = char(i * 7 + i / 4096);
    QFile file(folder.filePath(QStringLiteral("pages")));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write(content), size);
    QVERIFY(file.flush());
    // Written back, so its pages are clean and can be let go.
    QVERIFY(::fsync(file.handle()) == 0);

    void *mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, file.handle(), 0);
    QVERIFY(mapped != MAP_FAILED);
    auto *bytes = static_cast<char *>(mapped);
    QCOMPARE(QByteArray::fromRawData(bytes, size), content);
    // One page written over: it is the process's own now.
    bytes[4096] = char(~content.at(4096));
    const qint64 before = residentKiB(mapped);
    QVERIFY2(before >= 1024, qPrintable(QStringLiteral("%1 KiB resident once read").arg(before)));

    QVERIFY(Platform::trimMappedFiles());
    const qint64 after = residentKiB(mapped);
    QVERIFY2(after >= 0 && after <= 64, qPrintable(QStringLiteral("%1 of %2 KiB still resident").arg(after).arg(before)));

    QCOMPARE(bytes[4096], char(~content.at(4096)));
    bytes[4096] = content.at(4096);
    QCOMPARE(QByteArray::fromRawData(bytes, size), content);
    ::munmap(mapped, size);
}

QTEST_GUILESS_MAIN(TestFreedMemory)
#include "tst_freed_memory.moc"
