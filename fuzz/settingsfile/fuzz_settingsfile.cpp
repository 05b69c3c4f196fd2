// Feeds arbitrary bytes as a settings file to the check that takes out the
// values the settings library would decode as serialized variants. Whatever
// the input, what the check leaves holds no such value: checked again it
// gives nothing, and the library reads from it only values of the kinds a
// plain INI value gives (texts, lists of them, bytes, rectangles, sizes and
// points). A decoded variant there, a crash or a sanitizer finding is a
// finding.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "foundation/SettingsFileCheck.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir *folder = [] {
        FuzzSupport::installQuietHandler();
        auto *made = new QTemporaryDir;
        // Kept to the process's end: removed with it.
        static QTemporaryDir *const kept = made;
        std::atexit([] { kept->remove(); });
        return made;
    }();
    static int run = 0;
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray kept = CommonUtils::withoutLines(text, CommonUtils::refusedSettingsLines(text));
    Fuzz::check(CommonUtils::refusedSettingsLines(kept).isEmpty());
    // A file of each run's own: the library keeps what it read of a file.
    const QString path = folder->filePath(QStringLiteral("%1.ini").arg(++run));
    {
        QFile file(path);
        Fuzz::check(file.open(QIODevice::WriteOnly) && file.write(kept) == kept.size());
    }
    {
        const QSettings settings(path, QSettings::IniFormat);
        for (const QString &key : settings.allKeys())
            Fuzz::check(plainKind(settings.value(key)));
    }
    QFile::remove(path);
    return 0;
}
