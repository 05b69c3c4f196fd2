// What lies at a path in the user's folders is read only where it is a
// regular file within the reader's bound, and nothing at that place can hold
// the reader: a FIFO with no writer, a folder or a sparse file far beyond the
// bound are told at once.

#include "foundation/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using CommonUtils::RegularFileRead;

class TestRegularFile : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyARegularFileWithinItsBound_data();
    void readsOnlyARegularFileWithinItsBound();
    void identityTellsAChange();
};

void TestRegularFile::readsOnlyARegularFileWithinItsBound_data()
{
    QTest::addColumn<QString>("put");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("a file") << "file" << int(RegularFileRead::Status::Read) << QByteArray("[General]\nlanguage=de\n");
    QTest::newRow("an empty file") << "empty" << int(RegularFileRead::Status::Read) << QByteArray("");
    QTest::newRow("a file at the bound") << "bound" << int(RegularFileRead::Status::Read) << QByteArray(64, 'a');
    QTest::newRow("a link to a file") << "link" << int(RegularFileRead::Status::Read) << QByteArray("linked");
    QTest::newRow("nothing") << "nothing" << int(RegularFileRead::Status::Missing) << QByteArray();
    QTest::newRow("a link to nothing") << "dangling" << int(RegularFileRead::Status::Missing) << QByteArray();
    QTest::newRow("a FIFO") << "fifo" << int(RegularFileRead::Status::NotRegular) << QByteArray();
    QTest::newRow("a folder") << "folder" << int(RegularFileRead::Status::NotRegular) << QByteArray();
    QTest::newRow("one byte past the bound") << "past" << int(RegularFileRead::Status::TooLarge) << QByteArray();
    QTest::newRow("a sparse 2 GB file") << "sparse" << int(RegularFileRead::Status::TooLarge) << QByteArray();
    QTest::newRow("a device") << "device" << int(RegularFileRead::Status::NotRegular) << QByteArray();
}

void TestRegularFile::readsOnlyARegularFileWithinItsBound()
{
    QFETCH(QString, put);
    QFETCH(int, status);
    QFETCH(QByteArray, data);
    constexpr qint64 bound = 64;
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString path = folder.filePath(QStringLiteral("entry"));
    const QByteArray name = QFile::encodeName(path);
    const auto write = [](const QString &at, const QByteArray &bytes) {
        QFile file(at);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    if (put == QLatin1String("file") || put == QLatin1String("empty") || put == QLatin1String("bound")) {
        QVERIFY(write(path, data));
    } else if (put == QLatin1String("link")) {
        QVERIFY(write(folder.filePath(QStringLiteral("target")), data));
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("target")), path));
    } else if (put == QLatin1String("dangling")) {
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone")), path));
    } else if (put == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (put == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (put == QLatin1String("past")) {
        QVERIFY(write(path, QByteArray(bound + 1, 'a')));
    } else if (put == QLatin1String("sparse")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(2) << 30));
    } else if (put == QLatin1String("device")) {
        path = QStringLiteral("/dev/zero");
    }

    const RegularFileRead read = CommonUtils::readRegularFile(path, bound);
    QCOMPARE(int(read.status), status);
    QCOMPARE(read.data, data);
    QCOMPARE(read.error.isEmpty(), read.status == RegularFileRead::Status::Read);
    QCOMPARE(bool(read), read.status == RegularFileRead::Status::Read);
    const RegularFileRead seen = CommonUtils::statRegularFile(path);
    const bool regular = status == int(RegularFileRead::Status::Read) || status == int(RegularFileRead::Status::TooLarge);
    QCOMPARE(bool(seen), regular);
    if (regular)
        QCOMPARE(seen.identity, read.identity);
}

// The same file again reads with the same identity; one written in its
// place, even of the same size and bytes, with another.
void TestRegularFile::identityTellsAChange()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tavrin.ini"));
    const auto replace = [&](const QByteArray &bytes) {
        const QString next = path + QStringLiteral(".next");
        QFile file(next);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
               && ::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0;
    };
    QVERIFY(replace("a=1\n"));
    const RegularFileRead first = CommonUtils::readRegularFile(path, 1024);
    QVERIFY(first);
    QCOMPARE(CommonUtils::readRegularFile(path, 1024).identity, first.identity);
    QVERIFY(replace("a=1\n"));
    QVERIFY(CommonUtils::statRegularFile(path).identity != first.identity);
}

QTEST_GUILESS_MAIN(TestRegularFile)

#include "tst_regularfile.moc"
