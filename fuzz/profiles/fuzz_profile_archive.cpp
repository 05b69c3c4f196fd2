// Feeds arbitrary bytes to the archive import as an archive file, and to the
// reference rewriting of both directions as a document. The import ends with
// a profile or an IoError; anything else is a finding.

#include "profiles/core/common/FakeProperties.h"

#include "common/QuietMessages.h"
#include "profiles/core/ProfileArchive.h"
#include "profiles/core/ProfileIo.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

using namespace Profiles;

namespace {

template <typename F>
void expectResultOrIoError(F &&work)
{
    try {
        work();
    } catch (const IoError &error) {
        if (error.what()[0] == '\0')
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::installQuietHandler();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const auto provider = ProfileFakes::makeProvider();
    static const ProfileIo io(provider, nullptr, nullptr);
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Archive::StorageLookup noStores = [](const QString &) { return nullptr; };

    const QString path = dir.filePath(QStringLiteral("input.tvprofile"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    expectResultOrIoError([&] {
        const QByteArray document = Archive::readArchive(path, noStores);
        const ProfilePtr profile = io.createProfile();
        (void)io.loadProfileFromBuffer(*profile, document);
    });
    expectResultOrIoError([&] {
        (void)Archive::replaceImportedAssets(bytes, {{QStringLiteral("assets/numpad/a"), QStringLiteral("file:///stored/a")}});
    });
    expectResultOrIoError([&] { (void)Archive::replaceExportedAssets(bytes, noStores); });
    return 0;
}
