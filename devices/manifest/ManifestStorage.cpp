#include "devices/manifest/ManifestStorage.h"

#include "devices/manifest/ManifestErrors.h"
#include "devices/manifest/Sections.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

#include <QCoreApplication>
#include <QFile>
#include <QResource>

NV_LOGGING_CATEGORY(lcManifestStorage, "manifest.storage")

namespace DeviceManifest {

QString ManifestStorage::defaultResourceFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/devices_manifests.bin");
}

ManifestStorage::ManifestStorage()
    : ManifestStorage(defaultResourceFile())
{
}

ManifestStorage::ManifestStorage(const QString &resourceFile)
{
    if (!QFile::exists(resourceFile)) {
        qCWarning(lcManifestStorage) << "Cannot find manifests resource:" << resourceFile;
        return;
    }
    qCDebug(lcManifestStorage) << "Load" << resourceFile;
    const bool isOpened = QResource::registerResource(resourceFile);
    NV_ASSERT(isOpened, QString());
    load(QDir(QStringLiteral(":/manifests/")));
}

QList<Manifest> ManifestStorage::manifests() const
{
    return m_manifests;
}

std::optional<Manifest> ManifestStorage::manifest(UsbId id) const
{
    for (const Manifest &manifest : m_manifests) {
        if (manifest.id() == id)
            return manifest;
    }
    return std::nullopt;
}

void ManifestStorage::load(const QDir &folder)
{
    qCDebug(lcManifestStorage) << "Start loading:" << folder.path();
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    for (const QFileInfo &model : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, order)) {
        const QDir modelFolder(model.filePath());
        for (const QFileInfo &file : modelFolder.entryInfoList({QStringLiteral("*manifest.json")}, QDir::Files, order))
            loadFile(file.filePath());
    }
    resolveAttachedProtocols();
    qCDebug(lcManifestStorage) << "Finish loading:" << m_manifests.size();
}

void ManifestStorage::loadFile(const QString &path)
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcManifestStorage) << "Cannot open" << path;
            return;
        }
        qCDebug(lcManifestStorage) << "Load" << path;
        m_manifests.append(parseManifest(file.readAll()));
    } catch (const ManifestLoadingError &error) {
        qCWarning(lcManifestStorage) << path << "loading failed:" << error.what();
    }
}

void ManifestStorage::resolveAttachedProtocols()
{
    for (Manifest &manifest : m_manifests) {
        auto enumeration = manifest.config<FeatureId::Enumeration>();
        if (!enumeration)
            continue;
        for (auto it = enumeration->attachedProtocols.begin(); it != enumeration->attachedProtocols.end();) {
            const std::optional<Manifest> attached = this->manifest(it.key());
            if (!attached) {
                // One broken model file must not take the whole program down
                // through the model that attaches it.
                qCWarning(lcManifestStorage) << "Drop attached protocol" << it.key() << "of" << manifest.modelName()
                                             << ": no manifest has its id";
                it = enumeration->attachedProtocols.erase(it);
                continue;
            }
            *it = *attached;
            ++it;
        }
        manifest.setConfig<FeatureId::Enumeration>(*enumeration);
    }
}

} // namespace DeviceManifest
