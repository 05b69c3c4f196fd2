#pragma once

#include "profiles/core/IProfileProperty.h"
#include "profiles/core/IWebProfileImporter.h"

#include <QObject>

#include <memory>

namespace AssetsStorage {
class MediaDockAssetsStorage;
class NumpadAssetsStorage;
class StagedPictures;
} // namespace AssetsStorage

namespace DeviceManifest {
class ManifestStorage;
}

namespace WebProfiles {

// Turns a web-configurator profile document into a new profile. The whole
// document is read and checked on the pool first; then the profile is filled
// through the property factories and its pictures staged for the stores,
// and the finished profile moves to the importer's thread before the future
// delivers it. A refusal leaves nothing staged and is told as a
// Profiles::IoError whose cause says what the file is.
class WebProfileImporter : public QObject, public IWebProfileImporter
{
    Q_OBJECT

public:
    WebProfileImporter(const Profiles::ProfilePropertyFactoriesProviderPtr &factoriesProvider,
                       const DeviceManifest::ManifestStorage &manifests,
                       const std::shared_ptr<AssetsStorage::MediaDockAssetsStorage> &mediaDockAssetsStorage,
                       const std::shared_ptr<AssetsStorage::NumpadAssetsStorage> &numpadAssetsStorage);
    ~WebProfileImporter() override;

    // Must outlive the jobs it starts.
    [[nodiscard]] QFuture<Profiles::ProfilePtr>
    importProfile(const QString &path, const std::shared_ptr<AssetsStorage::StagedPictures> &pictures) override;

private:
    [[nodiscard]] Profiles::ProfilePtr importJob(const QString &path, QThread *target,
                                                 AssetsStorage::StagedPictures &pictures) const;

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace WebProfiles
