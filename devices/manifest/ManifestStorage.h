#pragma once

#include "devices/manifest/Manifest.h"

#include <QDir>
#include <QList>
#include <QString>

#include <optional>

namespace DeviceManifest {

// The one store of all device manifests, read from the manifests resource
// file at construction and unchanged afterwards; read from any thread.
class ManifestStorage
{
public:
    // The "devices_manifests.bin" beside the executable.
    ManifestStorage();
    // Any manifests resource file, for example a test fixture. Its tree is
    // mounted at the resource root and stays registered.
    explicit ManifestStorage(const QString &resourceFile);

    ManifestStorage(const ManifestStorage &) = delete;
    ManifestStorage &operator=(const ManifestStorage &) = delete;

    // In load order, duplicates included.
    QList<Manifest> manifests() const;
    // The first one loaded with that id.
    std::optional<Manifest> manifest(UsbId id) const;

    static QString defaultResourceFile();

private:
    void load(const QDir &folder);
    void loadFile(const QString &path);
    void resolveAttachedProtocols();

    QList<Manifest> m_manifests;
};

} // namespace DeviceManifest
