#include "foundation/SystemPath.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace CommonUtils {

namespace {

// Where the existing `path` leads, its links resolved; empty where it leads
// nowhere.
QByteArray resolved(const QByteArray &path)
{
    char *real = ::realpath(path.isEmpty() ? "/" : path.constData(), nullptr);
    if (!real)
        return {};
    const QByteArray found(real);
    std::free(real);
    return found;
}

// The folder above `path` (absolute, cleaned).
QByteArray above(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// This user's home in the password database; empty where it names none,
// or no absolute path.
QString homeOfThisUser()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry {};
    passwd *found = nullptr;
    while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE
           && buffer.size() < (1U << 20))
        buffer.resize(buffer.size() * 2);
    if (!found || !found->pw_dir)
        return {};
    const QString home = QFile::decodeName(found->pw_dir);
    return QDir::isAbsolutePath(home) ? home : QString();
}

} // namespace

QString pathAsTheSystemTakesIt(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return path;
    QByteArray taken = "/";
    for (const QByteArray &part : QFile::encodeName(path).split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            // Up from where a link leads; from anything else, to the folder
            // its name is in, which the text names already.
            struct stat status {};
            const bool link = ::lstat(taken.constData(), &status) == 0 && S_ISLNK(status.st_mode);
            const QByteArray real = link ? resolved(taken) : QByteArray();
            taken = above(real.isEmpty() ? taken : real);
            continue;
        }
        taken += (taken.endsWith('/') ? "" : "/") + part;
    }
    const QString result = QFile::decodeName(taken);
    // Unchanged where the text's own cleaning means the same folder.
    return result == QDir::cleanPath(path) ? path : result;
}

QStringList takeFolderVariablesAsTheSystemDoes()
{
    QStringList replaced;
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString given = qEnvironmentVariable(name);
        if (!given.isEmpty() && QDir::isRelativePath(given)) {
            QString instead;
            QString said = QStringLiteral("its default in its place");
            if (qstrcmp(name, "HOME") == 0) {
                instead = homeOfThisUser();
                said = instead.isEmpty() ? QStringLiteral("the password database names no home either")
                                         : QStringLiteral("the home %1 of the password database in its place")
                                                   .arg(instead);
            }
            if (instead.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, QFile::encodeName(instead));
            replaced.append(QStringLiteral("%1 is \"%2\", no absolute path, and is ignored: %3")
                                .arg(QLatin1String(name), given, said));
        }
        const QString current = qEnvironmentVariable(name);
        const QString taken = pathAsTheSystemTakesIt(current);
        if (taken != current)
            qputenv(name, QFile::encodeName(taken));
    }
    return replaced;
}

} // namespace CommonUtils
