#include "profiles/core/ProfileIo.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/ThreadUtils.h"
#include "profiles/core/ProfileArchive.h"
#include "profiles/core/ProfileDocumentCheck.h"
#include "profiles/core/ProfileSerialization.h"
#include "services/assets/IAssetsStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureInterface>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <functional>
#include <sstream>

NV_LOGGING_CATEGORY(lcProfileIo, "profile.io")

namespace Profiles {

IoError::IoError(QLatin1String message, Cause cause)
    : m_message(message)
    , m_cause(cause)
{
}

IoError::~IoError() = default;

const char *IoError::what() const noexcept
{
    return m_message.data();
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

// Runs `task` on the pool once `previous` has ended in any way.
QFuture<void> runAfter(const QFuture<void> &previous, std::function<void()> task)
{
    QFutureInterface<void> promise;
    promise.reportStarted();
    QFuture<void> result = promise.future();
    auto start = [promise, task = std::move(task)]() {
        QThreadPool::globalInstance()->start([promise, task]() mutable {
            if (!promise.isCanceled()) {
                try {
                    task();
                } catch (const QException &e) {
                    promise.reportException(e);
                } catch (...) {
                    promise.reportException(QUnhandledException(std::current_exception()));
                }
            }
            promise.reportFinished();
        });
    };
    if (previous.isValid())
        FutureUtils::whenFinished(previous, [start](const QFuture<void> &) { start(); });
    else
        start();
    return result;
}

} // namespace

struct ProfileIo::Impl
{
    std::weak_ptr<ProfilePropertyFactoriesProvider> factoriesProvider;
    QHash<QLatin1String, std::weak_ptr<AssetsStorage::IAssetsStorage>> assetsStorages;
    // The pool tasks, which use this object.
    Foundation::TaskCounter tasks;

    // The last write or removal queued per file.
    QMutex chainsMutex;
    QHash<QString, QFuture<void>> chains;

    QFuture<void> enqueue(const QString &path, std::function<void()> task)
    {
        const QMutexLocker locker(&chainsMutex);
        QFuture<void> &last = chains[path];
        last = runAfter(last, std::move(task));
        return last;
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

bool ProfileIo::loadProfileFromFile(Profile &profile, const QString &path) const
{
    qCDebug(lcProfileIo) << "Loading profile from:" << path;
    const QString fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcProfileIo).noquote().nospace()
                << "Failed to load profile from " << fileName << ": cannot open the file: " << file.errorString();
        return false;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcProfileIo).noquote().nospace()
                << "Failed to load profile from " << fileName << ": cannot read the file: " << file.errorString();
        return false;
    }
    try {
        readDocument(profile, content.toStdString());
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

void ProfileIo::saveProfileToFile(const Profile &profile, const QString &path) const
{
    qCDebug(lcProfileIo) << "Saving profile" << logName(profile.name()) << "to:" << path;
    // Produced first, so a failing writer leaves the file untouched.
    const std::string document = writeDocument(profile);
    // The new document replaces the old one only once it is whole on disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw IoError(QLatin1String("Failed to open profile file."));
    if (file.write(document.data(), qint64(document.size())) != qint64(document.size())) {
        file.cancelWriting();
        throw IoError(QLatin1String("Failed to write profile file."));
    }
    if (!file.commit())
        throw IoError(QLatin1String("Failed to commit profile file."));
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

QFuture<ProfilePtr> ProfileIo::importProfile(const QString &path) const
{
    QThread *target = thread();
    return QtConcurrent::run(QThreadPool::globalInstance(), [this, path, target, token = impl().tasks.hold()] {
        const QByteArray document = Archive::readArchive(path, storageLookup());
        ProfilePtr profile = createProfile();
        if (!loadProfileFromBuffer(*profile, document))
            throw IoError(QLatin1String("Failed to read imported profile."));
        profile->handOverTo(target);
        return profile;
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
    return impl().enqueue(path, [path] { QFile::remove(path); });
}

void ProfileIo::removeWriteLeftovers(const QString &folder) const
{
    // The temporary file of an atomic write is named after its target: the
    // profile file's name, a full stop and six random characters.
    static const QRegularExpression temporary(QStringLiteral(
            "^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.tvprofile\\.[A-Za-z0-9]{6}$"));
    QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!temporary.match(name).hasMatch())
            continue;
        if (dir.remove(name))
            qCInfo(lcProfileIo).noquote() << "Removed the leftover of an interrupted write:" << name;
        else
            qCWarning(lcProfileIo).noquote() << "Failed to remove the leftover of an interrupted write:" << name;
    }
}

} // namespace Profiles
