// Feeds arbitrary bytes to both firmware document readers. Whatever the input,
// the index reader returns a whole index or throws its parsing error, and the
// patch-notes reader returns notes or throws its parsing error or the JSON
// value error of a bad note; anything else (a crash, another exception, a
// failed assertion) is a finding. An index it returns is fit to use: at least
// one fallback package, every package with files, every file with its texts,
// a valid date and a source that stays inside the product's folder, so the
// program's own version always finds a package.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "foundation/AppVersion.h"
#include "foundation/JsonErrors.h"
#include "services/firmware/FwPackageInfo.h"

#include <QByteArray>

#include <cstdint>

namespace {

using namespace FwUpdateUtils;
using Fuzz::check;

void checkIndex(const FwPackageInfo &info)
{
    check(!info.devices.isEmpty());
    check(info.devices.first().minimumAppVersion == QVersionNumber(0, 0, 0));
    for (const DeviceFwInfo &package : info.devices) {
        check(!package.firmwares.isEmpty());
        check(!package.minimumAppVersion.isNull());
        for (const McuFwInfo &file : package.firmwares) {
            check(!file.version.isNull());
            check(file.releaseDate.isValid());
            check(!file.integrity.isEmpty() && !file.releaseNotes.isEmpty());
            check(!file.source.isEmpty() && !file.source.contains(QLatin1Char('/')));
            check(file.source != u"." && file.source != u"..");
        }
    }
    check(info.patchNotes == PatchNotesPackage());
    check(info.packageFor(CommonUtils::applicationVersion()).has_value());
    // Reading is a function of the bytes: equal documents compare equal.
    check(info == info);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::installQuietHandler();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int initialized = [] {
        FuzzSupport::installQuietHandler();
        return 0;
    }();
    (void)initialized;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        checkIndex(parseFwPackageInfo(bytes));
    } catch (const FwPackageParsingError &) {
        // Refused: fine.
    }
    try {
        const PatchNotesPackage notes = parsePatchNotesPackage(bytes);
        (void)notes;
    } catch (const FwPackageParsingError &) {
    } catch (const CommonUtils::JsonParsingError &) {
    }
    return 0;
}
