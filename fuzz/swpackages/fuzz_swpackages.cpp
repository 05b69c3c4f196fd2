// Feeds arbitrary bytes to both software document readers. Whatever the
// input, the index reader returns a whole index or throws its parsing error,
// and the patch-notes reader returns notes or throws its parsing error or the
// JSON value error of a bad note; anything else (a crash, another exception,
// a failed assertion) is a finding. An index it returns is fit to use: a
// version, a valid date, its texts, and a source whose every segment joins
// below the server's base without climbing out of it.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "foundation/JsonErrors.h"
#include "foundation/UrlUtils.h"
#include "services/software/SwPackageInfo.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QUrl>

#include <cstdint>

namespace {

using namespace SwUpdateUtils;
using Fuzz::check;

void checkIndex(const SwPackageInfo &info)
{
    check(!info.version.isNull());
    check(info.releaseDate.isValid());
    check(!info.integrity.isEmpty() && !info.releaseNotes.isEmpty());
    check(!info.source.isEmpty());
    static const QUrl base(QStringLiteral("https://updates.norvane.invalid/sw"));
    const std::optional<QUrl> url = CommonUtils::joinUrl(base, info.source.split(QLatin1Char('/')));
    check(url.has_value());
    // Every segment stays one segment below the base.
    check(url->path(QUrl::FullyEncoded).startsWith(QStringLiteral("/sw/")));
    check(url->path(QUrl::FullyEncoded).count(QLatin1Char('/')) == info.source.count(QLatin1Char('/')) + 2);
    check(info.patchNotes == PatchNotesPackage());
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
        checkIndex(parseSwPackageInfo(QJsonDocument::fromJson(bytes)));
    } catch (const SwJsonParseError &) {
        // Refused: fine.
    }
    try {
        const PatchNotesPackage notes = parsePatchNotesPackage(bytes);
        (void)notes;
    } catch (const SwJsonParseError &) {
    } catch (const CommonUtils::JsonParsingError &) {
    }
    return 0;
}
