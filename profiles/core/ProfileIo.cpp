#include "profiles/core/ProfileIo.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/RegularFile.h"
#include "foundation/SaveFile.h"
#include "foundation/SerialTasks.h"
#include "foundation/ThreadUtils.h"
#include "profiles/core/ProfileArchive.h"
#include "profiles/core/ProfileDocumentCheck.h"
#include "profiles/core/ProfileSerialization.h"
#include "services/assets/IAssetsStorage.h"
#include "services/assets/StagedPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureInterface>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <atomic>
#include <cerrno>
#include <functional>
#include <sstream>

NV_LOGGING_CATEGORY(lcProfileIo, "profile.io")

namespace Profiles {

IoError::IoError(QLatin1String message, Cause cause, const QString &detail)
    : m_text(message.data(), message.size())
    , m_cause(cause)
{
    if (detail.isEmpty())
        return;
    if (m_text.endsWith('.'))
        m_text.chop(1);
    m_text += ": " + detail.toUtf8();
}

IoError::IoError(Cause cause, const QString &text)
    : m_text(text.toUtf8())
    , m_cause(cause)
{
}

IoError::~IoError() = default;

const char *IoError::what() const noexcept
{
    return m_text.constData();
}

void IoError::raise() const
{
    throw *this;
}

IoError *IoError::clone() const
{
    return new IoError(*this);
}

IoError::Cause IoError::cause() const
{
    return m_cause;
}

bool IoError::noRoomOnDisk() const
{
    return m_noRoom;
}

void IoError::setNoRoomOnDisk(bool noRoom)
{
    m_noRoom = noRoom;
}

namespace {

cereal::JSONOutputArchive::Options archiveOptions()
{
    return cereal::JSONOutputArchive::Options(324, cereal::JSONOutputArchive::Options::IndentChar::space, 0);
}

std::string writeDocument(const Profile &profile)
{
    std::ostringstream stream;
    {
        cereal::JSONOutputArchive archive(stream, archiveOptions());
        archive(cereal::make_nvp("data", profile));
    }
    return std::move(stream).str();
}

void readDocument(Profile &profile, std::string document)
{
    // Before the archive parses a byte: its parser and pointer reader are
    // not safe on what this refuses.
    if (const QString refusal = documentRefusal(document); !refusal.isEmpty())
        throw cereal::Exception(refusal.toStdString());
    std::istringstream stream(std::move(document));
    cereal::JSONInputArchive archive(stream);
    archive(cereal::make_nvp("data", profile));
}

QString loadedLine(const Profile &profile)
{
    return u'"' + logName(profile.name()) + u"\" "_qs + profile.id().toString(QUuid::WithBraces);
}

} // namespace

struct ProfileIo::Impl
{
    std::weak_ptr<ProfilePropertyFactoriesProvider> factoriesProvider;
    QHash<QLatin1String, std::weak_ptr<AssetsStorage::IAssetsStorage>> assetsStorages;
    // The pool tasks, which use this object.
    Foundation::TaskCounter tasks;

    // Files refused at a load as another user's.
    std::atomic<int> othersFilesRefused {0};

    // The writes and removals of each file, one after the other.
    Foundation::SerialTasks fileTasks;

    QFuture<void> enqueue(const QString &path, std::function<void()> task)
    {
        return fileTasks.enqueue(path, std::move(task));
    }
};

ProfileIo::ProfileIo(const ProfilePropertyFactoriesProviderPtr &provider,
                     const std::shared_ptr<AssetsStorage::IAssetsStorage> &mediaDockAssets,
                     const std::shared_ptr<AssetsStorage::IAssetsStorage> &numpadAssets, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().factoriesProvider = provider;
    impl().assetsStorages.insert(QLatin1String("media_dock"), mediaDockAssets);
    impl().assetsStorages.insert(QLatin1String("numpad"), numpadAssets);
}

ProfileIo::~ProfileIo()
{
    impl().tasks.waitForAll();
}

ProfilePtr ProfileIo::createProfile() const
{
    const auto fp = impl().factoriesProvider.lock();
    NV_ASSERT(fp, "Factories provider is not available.");
    return std::make_shared<Profile>(fp);
}

// The bound of a profile file, counted in the program's own spelling (a
// member or element on a line of its own). The largest profile a user can
// make holds every shipped model at its limits: 16 macros of 128 events on
// each keyboard and 8 of 64 on each mouse, every key of every binding layer
// bound to a link of 255 bytes, 7 custom lighting layers over every LED, 255
// DPI levels and the pictures, with every name and link in characters the
// document escapes to six bytes each: 1.35 MB (tst_largest_profiles logs it
// for each model). The previous version read files of up to 8 MiB in any
// spelling and wrote them back in this one, which takes at most 1.5 times
// the compact form: up to 12 MiB. 16 MiB holds both with room to spare,
// while a file of another kind (a sparse file, a disk image) is still not
// read whole at a start. A save past it is not made (saveProfileToFile).
bool ProfileIo::loadProfileFromFile(Profile &profile, const QString &path) const
{
    qCDebug(lcProfileIo) << "Loading profile from:" << path;
    const QString fileName = QFileInfo(path).fileName();
    // Opened without blocking: a link to a device or a FIFO in the folder
    // must not hold the start, which the quit waits for. Through the folder
    // as judged, and only the user's own: another user's file there was put
    // there while the folder stood open to them.
    const CommonUtils::RegularFileRead file = CommonUtils::readOwnFile(path, kMaxProfileFileBytes);
    if (file.status == CommonUtils::RegularFileRead::Status::OtherUsers)
        ++impl().othersFilesRefused;
    if (!file) {
        using Status = CommonUtils::RegularFileRead::Status;
        // What is not a regular file, or too large, is said by its error
        // alone. Only a file that could be opened has its size told.
        const char *what = "";
        if (file.status == Status::Failed && file.identity.size >= 0)
            what = "cannot read the file: ";
        else if (file.status == Status::Failed || file.status == Status::Missing)
            what = "cannot open the file: ";
        qCWarning(lcProfileIo).noquote().nospace()
                << "Failed to load profile from " << fileName << ": " << what << file.error;
        return false;
    }
    try {
        readDocument(profile, file.data.toStdString());
        qCInfo(lcProfileIo).noquote().nospace() << loadedLine(profile) << " loaded from " << fileName;
        return true;
    } catch (const cereal::Exception &e) {
        qCWarning(lcProfileIo).noquote().nospace() << "Failed to load profile from " << fileName << ": " << e.what();
    } catch (...) {
        qCWarning(lcProfileIo).noquote().nospace() << "Failed to load profile from " << fileName << ": Unknown exception";
    }
    return false;
}

bool ProfileIo::loadProfileFromBuffer(Profile &profile, const QByteArray &document) const
{
    qCDebug(lcProfileIo) << "Loading profile from buffer.";
    try {
        readDocument(profile, document.toStdString());
        qCInfo(lcProfileIo).noquote().nospace() << loadedLine(profile) << " loaded from binary data";
        return true;
    } catch (const cereal::Exception &e) {
        qCWarning(lcProfileIo).noquote() << "Failed to load profile:" << e.what();
    } catch (...) {
        qCWarning(lcProfileIo) << "Failed to load profile: Unknown exception";
    }
    return false;
}

namespace {

// Why a document of `size` bytes is not saved, empty where it is.
QString tooLargeReason(std::size_t size)
{
    if (qint64(size) <= ProfileIo::kMaxProfileFileBytes)
        return {};
    return QStringLiteral("it would hold %1 bytes, more than a start reads (%2 bytes)")
            .arg(size)
            .arg(ProfileIo::kMaxProfileFileBytes);
}

} // namespace

void ProfileIo::checkSavable(const Profile &profile) const
{
    // Measured in what the save would write, which spells more than an
    // export's compact document.
    const QString reason = tooLargeReason(writeDocument(profile).size());
    if (!reason.isEmpty())
        throw IoError(QLatin1String("Its file would not be saved."), IoError::Cause::TooLarge, reason);
}

void ProfileIo::saveProfileToFile(const Profile &profile, const QString &path) const
{
    qCDebug(lcProfileIo) << "Saving profile" << logName(profile.name()) << "to:" << path;
    // Produced first, so a failing writer leaves the file untouched.
    const std::string document = writeDocument(profile);
    // Its next start would refuse it, and the user's profile were gone: the
    // file stays as it was, which a start read.
    if (const QString reason = tooLargeReason(document.size()); !reason.isEmpty())
        throw IoError(QLatin1String("Failed to write profile file."), IoError::Cause::TooLarge,
                      reason + QStringLiteral(", so the file stays as it was"));
    // The new document replaces the old one only once it is whole on disk:
    // every write, the flush and the sync checked.
    // Only into a folder there is: the collection makes its own.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw IoError(QLatin1String("Failed to open profile file."), IoError::Cause::TargetNotWritable,
                      QStringLiteral("its folder is missing"));
    CommonUtils::SaveFile file(path);
    const auto failed = [&file](const char *message) {
        IoError error(QLatin1String(message),
                      file.lackedRoom() ? IoError::Cause::DiskFull : IoError::Cause::TargetNotWritable,
                      file.errorString());
        error.setNoRoomOnDisk(file.errorCode() == ENOSPC || file.errorCode() == EDQUOT);
        throw error;
    };
    if (!file.open(QIODevice::WriteOnly))
        failed("Failed to open profile file.");
    if (file.write(document.data(), qint64(document.size())) != qint64(document.size())) {
        file.cancelWriting();
        failed("Failed to write profile file.");
    }
    if (!file.commit())
        failed("Failed to commit profile file.");
    if (const QString replaced = file.replacedOtherUsers(); !replaced.isEmpty())
        qCInfo(lcProfileIo).noquote() << "Profile file" << QFileInfo(path).fileName() << "written in place of" << replaced
                                      << "that lay there";
    qCDebug(lcProfileIo) << "Profile" << logName(profile.name()) << "saved.";
}

QByteArray ProfileIo::saveProfileToBuffer(const Profile &profile) const
{
    qCDebug(lcProfileIo) << "Saving profile" << logName(profile.name()) << "to buffer.";
    const std::string document = writeDocument(profile);
    qCDebug(lcProfileIo) << "Profile" << logName(profile.name()) << "saved.";
    return QByteArray::fromStdString(document);
}

QFuture<QList<ProfileIo::LoadedProfile>> ProfileIo::loadProfiles(const QStringList &paths) const
{
    QThread *target = thread();
    auto map = [this, target, token = impl().tasks.hold()](const QString &path) -> LoadedProfile {
        ProfilePtr profile = createProfile();
        if (!loadProfileFromFile(*profile, path))
            return {};
        profile->handOverTo(target);
        return {profile, path};
    };
    auto reduce = [](QList<LoadedProfile> &result, const LoadedProfile &loaded) {
        if (loaded.profile)
            result.append(loaded);
    };
    return QtConcurrent::mappedReduced<QList<LoadedProfile>>(
            QThreadPool::globalInstance(), paths, std::function<LoadedProfile(const QString &)>(map),
            std::function<void(QList<LoadedProfile> &, const LoadedProfile &)>(reduce));
}

QFuture<void> ProfileIo::saveProfile(const Profile &profile, const QString &path) const
{
    std::shared_ptr<const Profile> copy = profile.clone(true);
    return impl().enqueue(path, [this, copy, path, token = impl().tasks.hold()] { saveProfileToFile(*copy, path); });
}

QFuture<void> ProfileIo::exportProfile(const Profile &profile, const QString &path) const
{
    std::shared_ptr<const Profile> copy = profile.clone(true);
    return QtConcurrent::run(QThreadPool::globalInstance(), [this, copy, path, token = impl().tasks.hold()] {
        const auto exported = Archive::replaceExportedAssets(saveProfileToBuffer(*copy), storageLookup());
        Archive::writeArchive(path, exported);
    });
}

QFuture<ProfilePtr> ProfileIo::importProfile(const QString &path,
                                             const std::shared_ptr<AssetsStorage::StagedPictures> &pictures) const
{
    NV_ASSERT(pictures, "An import needs a place for its pictures.");
    QThread *target = thread();
    return QtConcurrent::run(QThreadPool::globalInstance(), [this, path, target, pictures, token = impl().tasks.hold()] {
        try {
            const QByteArray document = Archive::readArchive(path, storageLookup(), *pictures);
            ProfilePtr profile = createProfile();
            if (!loadProfileFromBuffer(*profile, document))
                throw IoError(QLatin1String("Failed to read imported profile."), IoError::Cause::Damaged);
            profile->handOverTo(target);
            return profile;
        } catch (...) {
            pictures->discard();
            throw;
        }
    });
}

std::function<std::shared_ptr<AssetsStorage::IAssetsStorage>(const QString &)> ProfileIo::storageLookup() const
{
    return [this](const QString &kind) -> std::shared_ptr<AssetsStorage::IAssetsStorage> {
        const auto found = impl().assetsStorages.constFind(QLatin1String(kind.toLatin1()));
        return found == impl().assetsStorages.cend() ? nullptr : found.value().lock();
    };
}

QFuture<void> ProfileIo::removeProfileFile(const QString &path) const
{
    return impl().enqueue(path, [path] {
        // Another user's file at its place is theirs, and stays.
        QString error;
        if (!CommonUtils::removeOwnFile(path, &error) && !error.isEmpty())
            qCWarning(lcProfileIo).noquote() << "Profile file" << QFileInfo(path).fileName() << "not removed:" << error;
    });
}

int ProfileIo::othersFilesRefused() const
{
    return impl().othersFilesRefused;
}

void ProfileIo::removeWriteLeftovers(const QString &folder) const
{
    // Only what a save of ours can be shown to have left: a file named
    // after a profile by a user (a backup, a copy) stays.
    CommonUtils::removeSaveLeftovers(folder);
}

RefusedFileKind refusedFileKind(const QByteArray &head)
{
    if (head.isEmpty())
        return RefusedFileKind::Empty;
    // A zip archive's first entry header.
    if (head.startsWith("PK\x03\x04"))
        return RefusedFileKind::Zip;
    QBuffer buffer;
    buffer.setData(head);
    buffer.open(QIODevice::ReadOnly);
    // Told by the picture readers' own look at its header; only the kinds
    // of picture a user keeps, as the stores take them.
    static const QList<QByteArray> pictures {"bmp", "gif", "jpeg", "png", "tiff", "webp"};
    return pictures.contains(QImageReader::imageFormat(&buffer)) ? RefusedFileKind::Picture : RefusedFileKind::Other;
}

} // namespace Profiles
