#include "services/assets/KeptFolders.h"

#include "foundation/OwnFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace AssetsStorage {

namespace {

struct Table
{
    QMutex mutex;
    // Not kept alive here: a keeper that is gone leaves its pictures to be
    // judged as they are read.
    QHash<QString, std::weak_ptr<const CommonUtils::OwnFolder>> folders;
};

Table &table()
{
    static Table kept;
    return kept;
}

QString folderKey(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void KeptFolders::keep(const QString &path, const std::shared_ptr<const CommonUtils::OwnFolder> &judged)
{
    Table &kept = table();
    const QMutexLocker locker(&kept.mutex);
    std::weak_ptr<const CommonUtils::OwnFolder> &held = kept.folders[folderKey(path)];
    if (judged && *judged)
        held = judged;
}

std::optional<CommonUtils::RegularFileRead> KeptFolders::open(const QString &path, qint64 maxSize, QFile &file)
{
    const QFileInfo info(path);
    std::shared_ptr<const CommonUtils::OwnFolder> judged;
    {
        Table &kept = table();
        const QMutexLocker locker(&kept.mutex);
        const auto found = kept.folders.constFind(folderKey(info.absolutePath()));
        if (found == kept.folders.cend())
            return std::nullopt;
        judged = found->lock();
    }
    if (judged)
        return CommonUtils::openOwnFile(*judged, info.fileName(), maxSize, file);
    return CommonUtils::openOwnFile(path, maxSize, file);
}

} // namespace AssetsStorage
