#include "foundation/SystemPath.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

#include <sys/stat.h>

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

void takeFolderVariablesAsTheSystemDoes()
{
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString given = qEnvironmentVariable(name);
        const QString taken = pathAsTheSystemTakesIt(given);
        if (taken != given)
            qputenv(name, QFile::encodeName(taken));
    }
}

} // namespace CommonUtils
