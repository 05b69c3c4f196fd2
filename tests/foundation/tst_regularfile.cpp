// What lies at a path in the user's folders is read only where it is a
// regular file within the reader's bound, and nothing at that place can hold
// the reader: a FIFO with no writer, a folder or a sparse file far beyond the
// bound are told at once.

#include "foundation/OwnFolder.h"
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
    void ownFileOnly_data();
    void ownFileOnly();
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

void TestRegularFile::ownFileOnly_data()
{
    QTest::addColumn<QString>("put");   // what lies at "config/entry"
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("removed"); // removeOwnFile takes it away
    QTest::addColumn<bool>("stranger");
    using Status = RegularFileRead::Status;
    QTest::newRow("the user's file") << "own" << int(Status::Read) << true << false;
    QTest::newRow("the user's link to a file of theirs elsewhere") << "own link" << int(Status::Read) << true << false;
    QTest::newRow("the user's link into a missing folder") << "dangling" << int(Status::Missing) << true << false;
    QTest::newRow("another user's file") << "stranger's" << int(Status::OtherUsers) << false << true;
    QTest::newRow("another user's link to the user's file") << "stranger's link" << int(Status::OtherUsers) << false
                                                            << true;
    QTest::newRow("the user's link to another user's file") << "link to stranger's" << int(Status::OtherUsers) << true
                                                            << true;
    QTest::newRow("the user's link into another user's folder") << "link into stranger's" << int(Status::OtherUsers)
                                                                << true << true;
}

// A file of the program's own folders is taken only where it is the user's
// own, or their link leads to one in a folder of theirs: anything of
// another user's there is neither read nor followed, and never removed.
void TestRegularFile::ownFileOnly()
{
    QFETCH(QString, put);
    QFETCH(int, status);
    QFETCH(bool, removed);
    QFETCH(bool, stranger);
    if (stranger && ::geteuid() != 0)
        QSKIP("only root can give a file or folder to another user");
    const QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString config = base.filePath(QStringLiteral("config"));
    const QString dotfiles = base.filePath(QStringLiteral("dotfiles"));
    QVERIFY(QDir().mkdir(config) && QDir().mkdir(dotfiles));
    const QString path = config + QStringLiteral("/entry");
    const QString target = dotfiles + QStringLiteral("/entry");
    const auto write = [](const QString &at, const QByteArray &bytes) {
        QFile file(at);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const auto giveAway = [](const QString &at) {
        return ::lchown(QFile::encodeName(at).constData(), 65533, 65533) == 0;
    };
    QVERIFY(write(target, "kept"));
    if (put == u"own" || put == u"stranger's") {
        QVERIFY(write(path, "kept"));
    } else if (put == u"dangling") {
        QVERIFY(QFile::link(base.filePath(QStringLiteral("gone/entry")), path));
    } else if (put == u"link into stranger's") {
        QVERIFY(giveAway(dotfiles));
        QVERIFY(QFile::link(target, path));
    } else {
        QVERIFY(QFile::link(target, path));
    }
    if (put == u"stranger's" || put == u"stranger's link")
        QVERIFY(giveAway(path));
    if (put == u"link to stranger's")
        QVERIFY(giveAway(target));

    const CommonUtils::OwnFolder folder = CommonUtils::OwnFolder::find(config);
    QVERIFY(folder && folder.descriptor() >= 0);
    const RegularFileRead read = CommonUtils::readOwnFile(folder, QStringLiteral("entry"), 64);
    QCOMPARE(int(read.status), status);
    QCOMPARE(read.data, status == int(RegularFileRead::Status::Read) ? QByteArray("kept") : QByteArray());
    QCOMPARE(int(CommonUtils::readOwnFile(path, 64).status), status);
    QCOMPARE(int(CommonUtils::statOwnFile(path).status), status);
    QFile opened;
    QCOMPARE(int(CommonUtils::openOwnFile(path, 64, opened).status), status);
    QCOMPARE(opened.isOpen(), status == int(RegularFileRead::Status::Read));
    opened.close();

    // Only the entry itself goes, never what a link names.
    QCOMPARE(CommonUtils::removeOwnFile(path), removed);
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
    QVERIFY(QFileInfo::exists(target));
}

QTEST_GUILESS_MAIN(TestRegularFile)

#include "tst_regularfile.moc"
