#pragma once

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

namespace CommonUtils {

namespace PatchNotesNs {
Q_NAMESPACE

enum PatchNotesType {
    New = 0,
    Fixed = 1,
    Improved = 2,
};
Q_ENUM_NS(PatchNotesType)
} // namespace PatchNotesNs

// Per kind of note: language code -> text lines.
using PatchNotes = QMap<PatchNotesNs::PatchNotesType, QHash<QString, QStringList>>;

// Reads the member "notes" of a patch-notes document. Throws
// ValueParsingError when a note's "noteType" is not one of the kinds.
[[nodiscard]] PatchNotes parsePatchNotes(const QJsonObject &document);

} // namespace CommonUtils
