#include "profiles/core/ProfileArchive.h"

#include "foundation/FileUtils.h"
#include "foundation/Logging.h"
#include "foundation/RegularFile.h"
#include "foundation/SaveFile.h"
#include "profiles/core/ProfileDocumentCheck.h"
#include "profiles/core/ProfileIo.h"
#include "services/assets/IAssetsStorage.h"
#include "services/assets/StagedPictures.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <limits>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

NV_DECLARE_LOGGING_CATEGORY(lcProfileIo)

namespace Profiles::Archive {

namespace {

const QString assetsPrefix = QStringLiteral("assets/");

[[noreturn]] void fail(const char *message, IoError::Cause cause = IoError::Cause::Other)
{
    throw IoError(QLatin1String(message), cause);
}

QString folderOf(const QString &propertyName)
{
    if (propertyName == u"MediaDockProperty")
        return QStringLiteral("media_dock");
    if (propertyName == u"NumpadProperty")
        return QStringLiteral("numpad");
    return {};
}

using Replace = std::function<QJsonValue(const QJsonValue &source, const QString &folder)>;

QJsonValue walk(const QJsonValue &value, const QString &folder, const Replace &replace)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == u"source") {
                it.value() = replace(it.value(), folder);
                break;
            }
            it.value() = walk(it.value(), folder, replace);
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = walk(*it, folder, replace);
        return array;
    }
    return value;
}

// Rewrites the "subs" of the image-bearing properties; false when the
// document has no "properties" array.
bool rewrite(QByteArray &document, const Replace &replace)
{
    QJsonObject root = QJsonDocument::fromJson(document).object();
    QJsonObject data = root.value(u"data").toObject();
    const QJsonValue propertiesValue = data.value(u"properties");
    if (!propertiesValue.isArray())
        return false;
    QJsonArray properties = propertiesValue.toArray();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        QJsonObject entry = it->toObject();
        const QString folder = folderOf(entry.value(u"polymorphic_name").toString());
        if (folder.isEmpty())
            continue;
        QJsonObject wrapper = entry.value(u"ptr_wrapper").toObject();
        QJsonObject object = wrapper.value(u"data").toObject();
        object.insert(u"subs", walk(object.value(u"subs"), folder, replace));
        wrapper.insert(u"data", object);
        entry.insert(u"ptr_wrapper", wrapper);
        *it = entry;
    }
    data.insert(u"properties", properties);
    root.insert(u"data", data);
    document = QJsonDocument(root).toJson(QJsonDocument::Compact);
    return true;
}

QByteArray readEntry(QuaZipFile &file, const char *openFailure)
{
    using Cause = IoError::Cause;
    if (!file.open(QIODevice::ReadOnly))
        fail(openFailure, Cause::Damaged);
    // The size in the header is only a claim: one byte more than it is
    // asked for, and an entry that holds another amount is damaged.
    const qint64 claimed = file.usize();
    if (claimed > maxEntrySize)
        fail("Archive entry is too large.", Cause::FileTooLarge);
    if (claimed < 0)
        fail("Failed to read archive entry.", Cause::Damaged);
    const QByteArray bytes = file.read(claimed + 1);
    const bool readOk = file.getZipError() == UNZ_OK && bytes.size() == claimed;
    file.close();
    // Closing a fully read entry checks its CRC.
    if (!readOk || file.getZipError() != UNZ_OK)
        fail("Failed to read archive entry.", Cause::Damaged);
    return bytes;
}

// Why a regular file at `path` is no zip archive, for the user.
IoError::Cause unopenedCause(const QString &path)
{
    QFile file;
    if (!CommonUtils::openRegularFile(path, std::numeric_limits<qint64>::max(), file))
        return IoError::Cause::FileUnreadable;
    const QByteArray head = file.read(kRefusedFileHeadBytes);
    if (file.error() != QFileDevice::NoError)
        return IoError::Cause::FileUnreadable;
    switch (refusedFileKind(head)) {
    case RefusedFileKind::Empty: return IoError::Cause::FileEmpty;
    case RefusedFileKind::Picture: return IoError::Cause::FilePicture;
    // Begun as one, but its end, which lists the entries, is not there.
    case RefusedFileKind::Zip: return IoError::Cause::Damaged;
    case RefusedFileKind::Other: break;
    }
    return IoError::Cause::NotAnExport;
}

} // namespace

QString assetKindFromEntryName(const QString &entryName)
{
    const QStringList parts = entryName.split(u'/');
    return parts.size() == 3 ? parts[1] : QString();
}

ExportedProfileDocument replaceExportedAssets(const QByteArray &document, const StorageLookup &storages)
{
    ExportedProfileDocument result;
    result.document = document;
    const bool ok = rewrite(result.document, [&](const QJsonValue &value, const QString &folder) -> QJsonValue {
        if (!value.isString())
            fail("Failed to replace exported asset, invalid asset value.");
        const QUrl url = QUrl::fromEncoded(value.toString().toUtf8(), QUrl::TolerantMode);
        if (!url.isLocalFile())
            return value;
        const auto storage = storages(folder);
        if (!storage || !storage->contains(url))
            return QString();
        const QString path = url.toLocalFile();
        auto found = result.assets.constFind(path);
        if (found == result.assets.cend())
            found = result.assets.insert(path, assetsPrefix + folder + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces));
        return found.value();
    });
    if (!ok)
        fail("Failed to replace exported assets, invalid profile data.");
    return result;
}

QByteArray replaceImportedAssets(const QByteArray &document, const QHash<QString, QString> &assets)
{
    using Cause = IoError::Cause;
    QByteArray result = document;
    const bool ok = rewrite(result, [&](const QJsonValue &value, const QString &) -> QJsonValue {
        if (!value.isString())
            fail("Failed to replace imported asset, invalid asset value.", Cause::Damaged);
        const QString text = value.toString();
        if (text.startsWith(assetsPrefix)) {
            const auto found = assets.constFind(text);
            if (found == assets.cend())
                fail("Failed to replace imported asset, no replacement available.", Cause::Damaged);
            return found.value();
        }
        if (text.isEmpty() || text.startsWith(u"qrc:"))
            return value;
        // A stranger's archive must not point the program at other files.
        return QString();
    });
    if (!ok)
        fail("Failed to replace imported assets, invalid profile data.", Cause::Damaged);
    return result;
}

void writeArchive(const QString &path, const ExportedProfileDocument &exported)
{
    using Cause = IoError::Cause;
    // Only into a folder the user picked: none is made for it.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        fail("Failed to open target file.", Cause::TargetNotWritable);
    // The archive replaces the file at `path` only once it is whole on disk:
    // a full disk leaves the earlier file as it was and fails the export.
    CommonUtils::SaveFile file(path);
    // Made to be handed on: others may read it, as a plain create lets them,
    // in whatever folder the user picked.
    file.setPermissions(CommonUtils::ReadableByOthers);
    file.setAnyUsersFolder(true);
    // Every write of the archive's goes through the save, which keeps the
    // cause of the first that failed.
    const auto failed = [&](const char *message) {
        fail(message, file.fileReadOnly() ? Cause::FileReadOnly
                      : file.lackedRoom() ? Cause::DiskFull
                                          : Cause::TargetNotWritable);
    };
    {
        QuaZip zip(&file);
        // The archive's end is the save's commit, not a close, which drops it.
        zip.setAutoClose(false);
        if (!zip.open(QuaZip::mdCreate))
            failed("Failed to open target file.");
        QuaZipFile data(&zip);
        // Made from no file, the entry would carry no permissions at all and
        // unpack unreadable; it gets the 0644 the asset entries take from
        // their files.
        QuaZipNewInfo dataInfo(QStringLiteral("data"));
        dataInfo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                | QFileDevice::ReadOther);
        if (!data.open(QIODevice::WriteOnly, dataInfo, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION))
            failed("Failed to open profile data file.");
        if (data.write(exported.document) != exported.document.size() || data.getZipError() != ZIP_OK)
            failed("Failed to write profile data.");
        data.close();
        if (data.getZipError() != ZIP_OK)
            failed("Failed to write profile data.");
        for (auto it = exported.assets.cbegin(); it != exported.assets.cend(); ++it) {
            // A picture of the store, read as a file of the user's folders:
            // only a regular one, and no larger than an import takes back.
            const CommonUtils::RegularFileRead source = CommonUtils::readRegularFile(it.key(), maxEntrySize);
            if (!source || source.data.isEmpty())
                fail("Failed to read asset source file.", Cause::SourceUnreadable);
            QuaZipFile entry(&zip);
            if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(it.value(), it.key()), nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION))
                failed("Failed to open asset data file.");
            if (entry.write(source.data) != source.data.size() || entry.getZipError() != ZIP_OK)
                failed("Failed to write asset data.");
            entry.close();
            if (entry.getZipError() != ZIP_OK)
                failed("Failed to write asset data.");
        }
        zip.close();
        if (zip.getZipError() != ZIP_OK)
            failed("Failed to write target file.");
    }
    if (!file.commit())
        failed("Failed to write target file.");
}

QByteArray readArchive(const QString &path, const StorageLookup &storages, AssetsStorage::StagedPictures &pictures)
{
    using Cause = IoError::Cause;
    // Whatever the user picked: a FIFO would hold this pool thread, and the
    // profiles' end waits for it.
    if (!CommonUtils::statRegularFile(path))
        fail("Failed to open target file.", Cause::FileUnreadable);
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        fail("Failed to open target file.", unopenedCause(path));
    // No export holds more: an archive of something else.
    if (zip.getEntriesCount() > maxEntries)
        fail("Archive has too many entries.", Cause::TooManyEntries);
    QByteArray document;
    bool hasDocument = false;
    QHash<QString, QString> assets;
    QuaZipFile file(&zip);
    // The document first, the last "data" entry winning: one that is refused
    // stages none of the archive's pictures.
    int entries = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        if (++entries > maxEntries)
            fail("Archive has too many entries.", Cause::TooManyEntries);
        if (zip.getCurrentFileName() == u"data") {
            document = readEntry(file, "Failed to open profile data file.");
            hasDocument = true;
        }
    }
    if (zip.getZipError() != UNZ_OK)
        fail("Failed to read archive entry.", Cause::Damaged);
    if (!hasDocument)
        fail("Archive holds no profile data.", Cause::NoProfileInArchive);
    if (const QString refusal = documentRefusal(std::string_view(document.constData(), std::size_t(document.size())));
        !refusal.isEmpty()) {
        qCWarning(lcProfileIo).noquote() << "Failed to load profile:" << refusal;
        fail("Failed to read imported profile.", Cause::Damaged);
    }
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        // Names only select what an entry is; they are never paths here.
        const QString name = zip.getCurrentFileName();
        if (name.startsWith(assetsPrefix)) {
            const QString kind = assetKindFromEntryName(name);
            if (kind.isEmpty())
                fail("Invalid internal structure.", Cause::Damaged);
            const auto storage = storages(kind);
            if (!storage)
                fail("Assets storage is not available.", Cause::Damaged);
            const QByteArray bytes = readEntry(file, "Failed to open asset file.");
            const QUrl url = pictures.add(storage, bytes);
            // Bytes no store's picture, or a store that could not take them.
            if (url.isEmpty())
                fail("Failed to import asset.",
                     storage->isReady() && storage->dataHash(bytes).isEmpty() ? Cause::Damaged : Cause::PicturesNotStored);
            assets.insert(name, url.toString(QUrl::FullyEncoded));
        }
    }
    if (zip.getZipError() != UNZ_OK)
        fail("Failed to read archive entry.", Cause::Damaged);
    zip.close();
    return replaceImportedAssets(document, assets);
}

} // namespace Profiles::Archive
