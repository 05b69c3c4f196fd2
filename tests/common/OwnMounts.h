#pragma once

// A disk of a test's own, where root meets what a user meets: the test
// function and row run again in a child process with mounts of its own and
// a tmpfs at a folder, which the child can fill or make read-only (root
// writes a file whatever its mode says, not on a full or read-only disk).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTest>

namespace OwnMounts {

// Set in the child.
inline constexpr char kChild[] = "TAVRIN_TEST_OWN_MOUNTS";

inline bool isChild()
{
    return qEnvironmentVariableIsSet(kChild);
}

// True in the child, which goes on with the test. In the test itself false,
// once the child has run `function` with the current row on a tmpfs of
// `size` at `folder` (made where it is missing): its failure fails the test,
// and where no tmpfs can be mounted it is skipped.
inline bool inChild(const char *function, const QString &folder, const QString &size = QStringLiteral("32m"))
{
    if (isChild())
        return true;
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        QTest::qSkip("unshare is missing", __FILE__, __LINE__);
        return false;
    }
    QDir().mkpath(folder);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // 77: no tmpfs of its own can be mounted here.
    child.start(unshare, {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                          QStringLiteral("mount -t tmpfs -o size=\"$1\" tmpfs \"$2\" || exit 77; shift 2; exec \"$@\""),
                          QStringLiteral("sh"), size, folder, QCoreApplication::applicationFilePath(),
                          QString::fromLatin1(function) + QLatin1Char(':') + QString::fromLatin1(QTest::currentDataTag())});
    const bool ended = child.waitForFinished(240000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    if (ended && child.exitCode() == 77)
        QTest::qSkip(qPrintable(QStringLiteral("no tmpfs of its own: ") + output), __FILE__, __LINE__);
    else if (!ended || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        QTest::qFail(qPrintable(QStringLiteral("the child failed: ") + output), __FILE__, __LINE__);
    return false;
}

// Fills the file system `path` lies on with the file `path`, a page at a time.
inline bool fillFileSystem(const QString &path)
{
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return true;
}

} // namespace OwnMounts
