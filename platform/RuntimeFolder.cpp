#include "platform/RuntimeFolder.h"

#include "foundation/Logging.h"
#include "foundation/OwnFolder.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <unistd.h>

NV_STATIC_LOGGING_CATEGORY(lcRuntimeFolder, "platform.runtime_folder")

namespace Platform {

namespace {

enum class Loose { Refuse, Tighten };

// Whether `folder`, found or made, is one only this user can enter. What
// is checked (and tightened) is the folder itself, reached without a link
// at its own place (OwnFolder). `why` tells what is wrong otherwise.
bool isPrivate(CommonUtils::OwnFolder folder, Loose loose, QString &why)
{
    if (!folder) {
        why = folder.error();
        return false;
    }
    if ((folder.mode() & 0077) == 0)
        return true;
    if (loose == Loose::Refuse) {
        why = QStringLiteral("it is open to other users");
        return false;
    }
    const mode_t was = folder.mode();
    if (!folder.setMode(0700)) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    qCWarning(lcRuntimeFolder).noquote() << QStringLiteral("Left to this user alone the runtime folder %1, which "
                                                           "was open to others (%2)")
                                                .arg(folder.path())
                                                .arg(was & 07777, 4, 8, QLatin1Char('0'));
    return true;
}

} // namespace

QString runtimeFolder(QStringList *refusals)
{
    const QString given = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString why;
    QStringList refused;
    using CommonUtils::OwnFolder;
    if (!given.isEmpty()
        && isPrivate(OwnFolder::find(given, OwnFolder::OwnPlace::LinkRefused), Loose::Refuse, why))
        return given;
    if (!given.isEmpty()) {
        qCWarning(lcRuntimeFolder).noquote() << "XDG_RUNTIME_DIR" << given << "is no private folder of this user:"
                                             << why;
        refused.append(QStringLiteral("%1 (XDG_RUNTIME_DIR): %2").arg(given, why));
    }

    // The temporary folder first: it is this machine's own where the home
    // may be shared with others.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QStringList fallbacks = {
        QDir(QDir::tempPath()).filePath(QStringLiteral("tavrin-runtime-%1").arg(::geteuid())),
        QDir(cache).filePath(QStringLiteral("tavrin-runtime")),
    };
    QStringList tried;
    for (const QString &candidate : fallbacks) {
        // Made 0700 where missing, the folders above it too; else taken
        // where it is this user's own, and tightened.
        if (isPrivate(OwnFolder::make(candidate, OwnFolder::OwnPlace::LinkRefused), Loose::Tighten, why)) {
            qCDebug(lcRuntimeFolder).noquote() << "Runtime folder" << candidate;
            return candidate;
        }
        qCWarning(lcRuntimeFolder).noquote() << "Cannot use" << candidate << "as the runtime folder:" << why;
        tried.append(candidate);
        refused.append(QStringLiteral("%1: %2").arg(candidate, why));
    }
    qCWarning(lcRuntimeFolder).noquote() << "No private runtime folder: tried" << tried.join(QStringLiteral(", "));
    if (refusals)
        *refusals = refused;
    return {};
}

} // namespace Platform
