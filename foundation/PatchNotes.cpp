#include "foundation/PatchNotes.h"

#include "foundation/JsonErrors.h"
#include "foundation/Logging.h"

#include <QJsonArray>
#include <QMetaEnum>
#include <QVariant>

#include <optional>

NV_LOGGING_CATEGORY(lcPatchNotes, "common.patch_notes")

namespace CommonUtils {

namespace {

// Exact, case-sensitive match against the enumerator names.
std::optional<PatchNotesNs::PatchNotesType> noteTypeFromName(const QByteArray &name)
{
    const QMetaEnum types = QMetaEnum::fromType<PatchNotesNs::PatchNotesType>();
    for (int i = 0; i < types.keyCount(); ++i) {
        if (name == types.key(i))
            return PatchNotesNs::PatchNotesType(types.value(i));
    }
    return std::nullopt;
}

} // namespace

PatchNotes parsePatchNotes(const QJsonObject &document)
{
    PatchNotes result;
    const QJsonArray notes = document.value(QLatin1String("notes")).toArray();
    for (const QJsonValue &element : notes) {
        const QJsonObject note = element.toObject();
        const auto type = noteTypeFromName(note.value(QLatin1String("noteType")).toString().toLatin1());
        if (!type) {
            throw ValueParsingError(QStringList { QStringLiteral("notes") }, QStringLiteral("QString"),
                                    QStringLiteral("noteType"));
        }
        QHash<QString, QStringList> texts;
        const QVariantMap content = note.value(QLatin1String("content")).toObject().toVariantMap();
        for (auto it = content.cbegin(); it != content.cend(); ++it)
            texts.insert(it.key(), it.value().toStringList());
        result.insert(*type, texts);
    }
    return result;
}

} // namespace CommonUtils
