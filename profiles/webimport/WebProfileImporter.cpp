#include "profiles/webimport/WebProfileImporter.h"

#include "profiles/webimport/WebDocument.h"
#include "profiles/webimport/WebProfileFilling.h"

#include "devices/manifest/ManifestStorage.h"
#include "foundation/JsonErrors.h"
#include "foundation/Logging.h"
#include "foundation/NameUtils.h"
#include "foundation/NvAssert.h"
#include "foundation/RegularFile.h"
#include "profiles/core/Profile.h"
#include "profiles/core/ProfileIo.h"
#include "services/assets/MediaDockAssetsStorage.h"
#include "services/assets/NumpadAssetsStorage.h"
#include "services/assets/StagedPictures.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

NV_LOGGING_CATEGORY(lcWebProfiles, "web_profiles")

namespace WebProfiles {

struct WebProfileImporter::Impl
{
    std::weak_ptr<Profiles::ProfilePropertyFactoriesProvider> factoriesProvider;
    std::weak_ptr<AssetsStorage::MediaDockAssetsStorage> mediaDockAssetsStorage;
    std::weak_ptr<AssetsStorage::NumpadAssetsStorage> numpadAssetsStorage;
    // The models a document may configure, by settings key, in manifest
    // order; read-only after construction, so jobs share it without a lock.
    QList<std::pair<QString, DeviceManifest::Manifest>> manifests;
};

WebProfileImporter::WebProfileImporter(
        const Profiles::ProfilePropertyFactoriesProviderPtr &factoriesProvider,
        const DeviceManifest::ManifestStorage &manifests,
        const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &mediaDockAssetsStorage,
        const std::shared_ptr<AssetsStorage::NumpadAssetsStorage> &numpadAssetsStorage)
    : m_impl(std::make_unique<Impl>())
{
    impl().factoriesProvider = factoriesProvider;
    impl().mediaDockAssetsStorage = mediaDockAssetsStorage;
    impl().numpadAssetsStorage = numpadAssetsStorage;
    for (const DeviceManifest::Manifest &manifest : manifests.manifests()) {
        // An updater's own identity is no model a profile configures.
        const auto fwUpdate = manifest.config<DeviceManifest::FeatureId::FwUpdate>();
        if (fwUpdate && fwUpdate->regularDeviceId)
            continue;
        const QString key = settingsKey(manifest.id());
        auto found = std::find_if(impl().manifests.begin(), impl().manifests.end(),
                                  [&key](const auto &entry) { return entry.first == key; });
        if (found != impl().manifests.end())
            found->second = manifest;
        else
            impl().manifests.append({key, manifest});
    }
}

WebProfileImporter::~WebProfileImporter() = default;

QFuture<Profiles::ProfilePtr> WebProfileImporter::importProfile(
        const QString &path, const std::shared_ptr<AssetsStorage::StagedPictures> &pictures)
{
    NV_ASSERT(pictures, "An import needs a place for its pictures.");
    QThread *target = thread();
    return QtConcurrent::run(QThreadPool::globalInstance(), [this, path, target, pictures] {
        try {
            return importJob(path, target, *pictures);
        } catch (...) {
            pictures->discard();
            throw;
        }
    });
}

namespace {

using Cause = Profiles::IoError::Cause;

// Whether a reading failure is about the document's root: one that holds no
// web profile of a version read here is some other file.
bool atTheRoot(const CommonUtils::JsonParsingError &failure)
{
    QStringList path;
    if (const auto *e = dynamic_cast<const CommonUtils::ValueNotFound *>(&failure))
        path = e->path();
    else if (const auto *e = dynamic_cast<const CommonUtils::ValueParsingError *>(&failure))
        path = e->path();
    else if (const auto *e = dynamic_cast<const CommonUtils::ArrayParsingError *>(&failure))
        path = e->path();
    else
        return dynamic_cast<const CommonUtils::InvalidJson *>(&failure)
                || dynamic_cast<const CommonUtils::UnsupportedVersion *>(&failure);
    return path == QStringList {u"root"_qs, u"version"_qs} || path == QStringList {u"root"_qs, u"profiles"_qs};
}

// Why the bytes of a refused document are no web profile, for the user.
Cause refusalCause(const CommonUtils::JsonParsingError &failure, const QByteArray &bytes)
{
    if (!atTheRoot(failure))
        return Cause::Damaged;
    return Profiles::refusedFileKind(bytes.left(Profiles::kRefusedFileHeadBytes)) == Profiles::RefusedFileKind::Picture
            ? Cause::FilePicture
            : Cause::NotAWebExport;
}

} // namespace

Profiles::ProfilePtr WebProfileImporter::importJob(const QString &path, QThread *target,
                                                   AssetsStorage::StagedPictures &pictures) const
{
    // Whatever the user picked: a FIFO would hold this pool thread, and the
    // quit waits for it.
    const CommonUtils::RegularFileRead file = CommonUtils::readRegularFile(path, kMaxDocumentBytes);
    if (file.status == CommonUtils::RegularFileRead::Status::TooLarge)
        throw Profiles::IoError(Cause::FileTooLarge, QStringLiteral("Document of %1 bytes is larger than %2 bytes")
                                                             .arg(file.identity.size)
                                                             .arg(kMaxDocumentBytes));
    if (!file) {
        qCWarning(lcWebProfiles).noquote() << "Cannot open" << path << "-" << file.error;
        throw Profiles::IoError(Cause::FileUnreadable, QString::fromLatin1(CommonUtils::OpenFileFailed(path).what()));
    }
    if (file.data.isEmpty())
        throw Profiles::IoError(QLatin1String("The file is empty."), Cause::FileEmpty);
    const auto fp = impl().factoriesProvider.lock();
    NV_ASSERT(fp, "Factories provider is not available.");
    qCDebug(lcWebProfiles) << "Import" << path;

    QList<ModelSections> models;
    models.reserve(impl().manifests.size());
    for (const auto &[key, manifest] : impl().manifests)
        models.append(Filling::sectionsOf(*fp, key, manifest));
    try {
        const DocumentValues values = readDocument(file.data, models);
        const Filling::Storages storages {impl().mediaDockAssetsStorage.lock(), impl().numpadAssetsStorage.lock(),
                                          &pictures};
        auto profile = std::make_shared<Profiles::Profile>(fp);
        // As a typed name, without control characters.
        profile->setName(NameUtils::withoutControls(values.name));
        for (const DeviceValues &device : values.devices) {
            const auto found = std::find_if(impl().manifests.cbegin(), impl().manifests.cend(),
                                            [&device](const auto &entry) { return entry.first == device.settingsKey; });
            NV_ASSERT(found != impl().manifests.cend(), u"No manifest for "_qs + device.settingsKey);
            Filling::fill(*profile, found->second, device, storages);
        }
        // Made here without a parent; the caller's thread takes it over whole.
        profile->handOverTo(target);
        return profile;
    } catch (const CommonUtils::JsonParsingError &e) {
        throw Profiles::IoError(refusalCause(e, file.data), QString::fromLatin1(e.what()));
    }
}

} // namespace WebProfiles
