// Feeds arbitrary bytes as a settings file to the check that takes out the
// values the settings library would decode as serialized variants, and to
// the program's settings format that reads the file through it. Whatever
// the input, what the check leaves holds no such value: checked again it
// gives nothing; a settings object of the program's reads from the file only
// values of the kinds a plain INI value gives (texts, lists of them, bytes,
// rectangles, sizes and points); and what it writes then is byte for byte
// what the library's own INI format writes over what the check leaves. A
// decoded variant there, another text, a crash or a sanitizer finding is a
// finding.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "foundation/SettingsFileCheck.h"
#include "foundation/SettingsFormat.h"

#include <QByteArray>
#include <QDir>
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
    // Files of each run's own: the library keeps what it read of a file.
    ++run;
    const QString path = folder->filePath(QStringLiteral("%1.ini").arg(run));
    const QString library = folder->filePath(QStringLiteral("%1-library.ini").arg(run));
    const auto write = [](const QString &name, QByteArrayView bytes) {
        QFile file(name);
        Fuzz::check(file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size());
    };
    write(path, text);
    write(library, kept);
    {
        QSettings settings(path, CommonUtils::screenedIniFormat());
        for (const QString &key : settings.allKeys())
            Fuzz::check(plainKind(settings.value(key)));
        settings.setValue(QStringLiteral("Fuzz/written"), 1);
    }
    QSettings(library, QSettings::IniFormat).setValue(QStringLiteral("Fuzz/written"), 1);
    const auto contentOf = [](const QString &name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    Fuzz::check(contentOf(path) == contentOf(library));
    QDir files(folder->path());
    const QStringList names = {QStringLiteral("%1.ini*").arg(run), QStringLiteral("%1-library.ini*").arg(run)};
    for (const QString &name : files.entryList(names, QDir::Files | QDir::Hidden))
        files.remove(name);
    return 0;
}
