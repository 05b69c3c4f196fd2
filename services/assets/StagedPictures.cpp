#include "services/assets/StagedPictures.h"

#include "services/assets/IAssetsStorage.h"

#include "foundation/EntryRename.h"
#include "foundation/OwnFolder.h"
#include "foundation/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AssetsStorage {

namespace {

const QLatin1String stagedPrefix(".tvimport-");

// From one name to another in the same folder, through that folder as
// judged, never over what is there.
bool renameInFolder(const QString &from, const QString &to)
{
    const CommonUtils::OwnFolder folder = CommonUtils::OwnFolder::find(QDir::cleanPath(QFileInfo(from).absolutePath()));
    if (!folder || QFileInfo(from).absolutePath() != QFileInfo(to).absolutePath())
        return false;
    return CommonUtils::renameNoReplace(folder.descriptor(), QFile::encodeName(QFileInfo(from).fileName()).constData(),
                                        folder.descriptor(), QFile::encodeName(QFileInfo(to).fileName()).constData())
           == 0;
}

// A name stagedPath gives: the prefix, then an asset's or a preview's name
// as a store makes them, a UUID of its own.
bool isStagedName(const QString &name, const QString &extension)
{
    if (!name.startsWith(stagedPrefix))
        return false;
    const QStringView rest = QStringView(name).mid(stagedPrefix.size());
    constexpr qsizetype uuidLength = 36;
    const QStringView uuid = rest.left(uuidLength);
    if (uuid.size() != uuidLength || QUuid::fromString(uuid).toString(QUuid::WithoutBraces) != uuid)
        return false;
    const QStringView tail = rest.mid(uuidLength);
    return tail == QString(QLatin1Char('.') + extension) || tail == QString(QStringLiteral("_preview.") + extension);
}

} // namespace

StagedPictures::StagedPictures() = default;

StagedPictures::~StagedPictures()
{
    discard();
}

QUrl StagedPictures::add(const std::shared_ptr<IAssetsStorage> &store, const QByteArray &data)
{
    if (!store)
        return {};
    const std::optional<IAssetsStorage::Staged> staged = store->stageAsset(data);
    if (!staged)
        return {};
    Entry entry {store, store.get(), staged->url, staged->hash, staged->files};
    if (entry.files.isEmpty())
        return entry.url;
    // Twice in one import: the first one stands for both.
    for (const Entry &earlier : std::as_const(m_entries)) {
        if (earlier.storeId == entry.storeId && earlier.hash == entry.hash) {
            removeFiles(entry);
            return earlier.url;
        }
    }
    m_entries.append(entry);
    return entry.url;
}

bool StagedPictures::commit()
{
    // Every file in place before any store lists one: a failure half way
    // moves back what was moved, and no store has shown any of them.
    QList<std::pair<QString, QString>> moved;
    for (const Entry &entry : std::as_const(m_entries)) {
        for (const auto &[staged, kept] : entry.files) {
            // Never over a file that is there: the name is a new one.
            if (renameInFolder(staged, kept)) {
                moved.append({staged, kept});
                continue;
            }
            qCWarning(lcAssetsStorage).noquote() << "Imported picture couldn't be put in place:" << kept;
            for (const auto &[back, from] : std::as_const(moved)) {
                if (!renameInFolder(from, back) && !CommonUtils::removeOwnFile(from))
                    qCWarning(lcAssetsStorage).noquote() << "Imported picture couldn't be taken back:" << from;
            }
            discard();
            return false;
        }
    }
    for (const Entry &entry : std::as_const(m_entries)) {
        // A store gone by now finds its files at its next start.
        if (const auto store = entry.store.lock())
            store->listImported(entry.url, entry.hash);
    }
    m_entries.clear();
    return true;
}

void StagedPictures::discard()
{
    for (const Entry &entry : std::as_const(m_entries))
        removeFiles(entry);
    m_entries.clear();
}

void StagedPictures::removeFiles(const Entry &entry)
{
    for (const auto &[staged, kept] : entry.files) {
        QString error;
        if (!CommonUtils::removeOwnFile(staged, &error) && !error.isEmpty())
            qCWarning(lcAssetsStorage).noquote() << "Staged picture couldn't be removed:" << staged << "-" << error;
    }
}

QString StagedPictures::stagedPath(const QString &path)
{
    const QFileInfo file(path);
    return file.path() + QLatin1Char('/') + stagedPrefix + file.fileName();
}

int StagedPictures::removeLeftovers(const QString &folder, const QString &extension)
{
    const QDir dir(folder);
    int removed = 0;
    // Through the folder as judged; another user's file by such a name is theirs.
    const CommonUtils::OwnFolder own = CommonUtils::OwnFolder::find(QDir::cleanPath(dir.absolutePath()));
    for (const QString &name : CommonUtils::ownFolderEntries(own)) {
        struct stat status {};
        if (!isStagedName(name, extension)
            || ::fstatat(own.descriptor(), QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0
            || S_ISLNK(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        if (CommonUtils::removeOwnFile(own, name)) {
            ++removed;
            qCInfo(lcAssetsStorage).noquote() << "Removed a picture of an import that did not end:" << dir.filePath(name);
        } else {
            qCWarning(lcAssetsStorage).noquote() << "Cannot remove a picture of an import that did not end:"
                                                 << dir.filePath(name);
        }
    }
    return removed;
}

} // namespace AssetsStorage
