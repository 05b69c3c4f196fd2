// Feeds arbitrary text to the reader of the stored completed tutorials, as
// the settings file may hold it. Whatever the input, the reader gives a set
// of tutorial keys (empty, with a warning, for a text it refuses); a crash, a
// sanitizer finding or a failed assertion is a finding. What the writer
// writes of that set reads back as the same set.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "ui/tutorial/TutorialModel.h"

#include <QMetaEnum>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int initialized = [] {
        FuzzSupport::installQuietHandler();
        return 0;
    }();
    (void)initialized;
    using Ui::Tutorial::TutorialModel;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QSet<TutorialModel::TutorialKey> keys = Ui::Tutorial::loadTutorialKeys(text);
    const QMetaEnum meta = QMetaEnum::fromType<TutorialModel::TutorialKey>();
    for (const TutorialModel::TutorialKey key : keys)
        Fuzz::check(meta.valueToKey(key) != nullptr);
    Fuzz::check(Ui::Tutorial::loadTutorialKeys(Ui::Tutorial::saveTutorialKeys(keys)) == keys);
    return 0;
}
