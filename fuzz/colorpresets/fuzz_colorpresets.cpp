// Feeds arbitrary text to the reader of the stored presets, as the settings
// file may hold it. Whatever the input, the reader gives presets or nothing
// (with a warning); a crash, a sanitizer finding or a failed assertion is a
// finding. Every preset it gives holds a colour or a gradient, the writer
// writes them, and what it writes reads back and writes again to the same text.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "ui/coloreditors/ColorVariant.h"
#include "ui/coloreditors/PresetsStorage.h"

#include <QColor>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int initialized = [] {
        FuzzSupport::installQuietHandler();
        return 0;
    }();
    (void)initialized;
    using namespace Ui::PresetsStorage;
    using Fuzz::check;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QList<Ui::ColorPreset>> presets = presetsFromJson(text);
    if (!presets)
        return 0;
    for (const Ui::ColorPreset &preset : *presets)
        check(preset.colors.metaType() == QMetaType::fromType<QColor>()
              || preset.colors.metaType() == QMetaType::fromType<Ui::Gradient>());
    const QString written = presetsToJson(*presets);
    check(!written.isEmpty() || presets->isEmpty());
    if (presets->isEmpty())
        return 0;
    const std::optional<QList<Ui::ColorPreset>> again = presetsFromJson(written);
    check(again.has_value() && again->size() == presets->size());
    check(presetsToJson(*again) == written);
    return 0;
}
