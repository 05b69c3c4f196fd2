// Feeds arbitrary bytes to the archive import as an archive file, and to the
// reference rewriting of both directions as a document, with the program's
// own property kinds. The import ends with a profile or an IoError; anything
// else is a finding, and so is a refusal of the archive that tells the user
// no reason. No asset store is attached: an archive's pictures are refused
// at their entry ("Assets storage is not available.").

#include "fuzz/common/ProfileKinds.h"

#include "profiles/core/ProfileArchive.h"
#include "profiles/core/ProfileIo.h"
#include "services/assets/StagedPictures.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

using namespace Profiles;

namespace {

// `told`: a refusal must carry a cause the user is told.
template <typename F>
void expectResultOrIoError(F &&work, bool told = false)
{
    try {
        work();
    } catch (const IoError &error) {
        if (error.what()[0] == '\0' || (told && error.cause() == IoError::Cause::Other))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ProfileIo &io = FuzzSupport::profileIo();
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Archive::StorageLookup noStores = [](const QString &) { return nullptr; };

    const QString path = dir.filePath(QStringLiteral("input.tvprofile"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    expectResultOrIoError([&] {
        AssetsStorage::StagedPictures pictures;
        const QByteArray document = Archive::readArchive(path, noStores, pictures);
        const ProfilePtr profile = io.createProfile();
        (void)io.loadProfileFromBuffer(*profile, document);
    }, true);
    expectResultOrIoError([&] {
        (void)Archive::replaceImportedAssets(bytes, {{QStringLiteral("assets/numpad/a"), QStringLiteral("file:///stored/a")}});
    });
    expectResultOrIoError([&] { (void)Archive::replaceExportedAssets(bytes, noStores); });
    return 0;
}
