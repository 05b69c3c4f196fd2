#include "services/assets/StagedPictures.h"

#include "services/assets/IAssetsStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace AssetsStorage {

namespace {

const QLatin1String stagedPrefix(".tvimport-");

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
            if (QFile::rename(staged, kept)) {
                moved.append({staged, kept});
                continue;
            }
            qCWarning(lcAssetsStorage).noquote() << "Imported picture couldn't be put in place:" << kept;
            for (const auto &[back, from] : std::as_const(moved)) {
                if (!QFile::rename(from, back) && !QFile::remove(from))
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
        if (QFile::exists(staged) && !QFile::remove(staged))
            qCWarning(lcAssetsStorage).noquote() << "Staged picture couldn't be removed:" << staged;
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
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!isStagedName(name, extension))
            continue;
        if (QFile::remove(dir.filePath(name))) {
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
