// Feeds arbitrary bytes as a settings file to the program's own reading and
// writing of it, with the settings library's INI format as the reference.
// Whatever the input: the lines refused as serialized variants, taken out,
// leave nothing to refuse and the same values; every other value reads as
// the library reads it from the text without them, and only as values of
// the kinds a plain INI value gives (texts, lists, bytes, rectangles, sizes,
// points, no value); and the text written with one more key is byte for byte
// what the library writes for the same file and key. Another value, another
// text, a crash or a sanitizer finding is a finding.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/MemoryFolder.h"
#include "fuzz/common/QuietMessages.h"

#include "foundation/IniText.h"
#include "foundation/SettingsFileCheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>

namespace {

bool plainKind(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
    case QMetaType::QRect:
    case QMetaType::QSize:
    case QMetaType::QPoint:
        return true;
    case QMetaType::QVariantList: {
        const QVariantList items = value.toList();
        return std::all_of(items.cbegin(), items.cend(), plainKind);
    }
    default:
        return false;
    }
}

// A key the library's interface can ask for: it takes "a//b/" as "a/b".
bool askable(const QString &key)
{
    return !key.isEmpty() && !key.startsWith(u'/') && !key.endsWith(u'/') && !key.contains(QLatin1String("//"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace CommonUtils;
    FuzzSupport::installQuietHandlerOnce();
    // The library syncs what it writes.
    QTemporaryDir *const folder = &FuzzSupport::memoryFolder("fuzz_settingsfile");
    static int run = 0;
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    const Ini::Parsed parsed = Ini::parse(text);
    const QByteArray kept = withoutLines(text, parsed.refused);
    const Ini::Parsed keptParsed = Ini::parse(kept);
    Fuzz::check(keptParsed.refused.isEmpty());
    Fuzz::check(keptParsed.values == parsed.values);

    // A file of each run's own: the library keeps what it read of a file.
    ++run;
    const QString library = folder->filePath(QStringLiteral("%1.ini").arg(run));
    {
        QFile file(library);
        Fuzz::check(file.open(QIODevice::WriteOnly) && file.write(kept) == kept.size());
    }
    QMap<QString, QByteArray> spelled;
    {
        QSettings settings(library, QSettings::IniFormat);
        Fuzz::check(settings.allKeys() == parsed.values.keys());
        for (auto value = parsed.values.cbegin(); value != parsed.values.cend(); ++value) {
            const QVariant decoded = Ini::decode(value.value());
            Fuzz::check(plainKind(decoded));
            Fuzz::check(!askable(value.key()) || decoded == settings.value(value.key()));
        }
        settings.setValue(QStringLiteral("Fuzz/written"), 1);
    }
    for (auto value = parsed.values.cbegin(); value != parsed.values.cend(); ++value)
        spelled.insert(value.key(), Ini::respell(value.value()));
    spelled.insert(QStringLiteral("Fuzz/written"), Ini::spell(1).value_or(QByteArray()));
    QFile written(library);
    Fuzz::check(written.open(QIODevice::ReadOnly) && written.readAll() == Ini::write(spelled));
    written.close();
    QDir files(folder->path());
    for (const QString &name : files.entryList({QStringLiteral("%1.ini*").arg(run)}, QDir::Files | QDir::Hidden))
        files.remove(name);
    return 0;
}
