#pragma once

#include "foundation/PatchNotes.h"

#include <QByteArray>
#include <QDateTime>
#include <QDebug>
#include <QException>
#include <QJsonDocument>
#include <QMetaType>
#include <QString>
#include <QVersionNumber>

// What the software-update server offers: the software index "index.json"
// and the application patch notes "desktopapp-patch-notes.json", as values.
namespace SwUpdateUtils {

struct PatchNotesPackage
{
    QString version; // the document's text, not checked
    CommonUtils::PatchNotes notes;

    friend bool operator==(const PatchNotesPackage &, const PatchNotesPackage &) = default;
};

struct SwPackageInfo
{
    QVersionNumber version;
    QDateTime releaseDate;
    QByteArray integrity; // the index's text: the Base64 of the installer's SHA-512
    QString source;       // the installer below the base address: "/"-separated segments, none empty, "." or ".."
    QString releaseNotes;
    PatchNotesPackage patchNotes; // empty when they could not be had

    // Versions equal with the same number of segments.
    friend bool operator==(const SwPackageInfo &, const SwPackageInfo &) = default;
};

// Any fault of the index, or patch notes that are no JSON document.
class SwJsonParseError : public QException
{
public:
    ~SwJsonParseError() override;
    const char *what() const noexcept override;
    void raise() const override;
    SwJsonParseError *clone() const override;
};

// The readers never return part of a document: the first fault throws.
// `patchNotes` of the result stays empty.
[[nodiscard]] SwPackageInfo parseSwPackageInfo(const QJsonDocument &document);
// Throws SwJsonParseError for bytes that are no JSON document, and the JSON
// value error of the patch-notes reader for a malformed note.
[[nodiscard]] PatchNotesPackage parsePatchNotesPackage(const QByteArray &bytes);

QDebug operator<<(QDebug debug, const SwPackageInfo &info);

} // namespace SwUpdateUtils

Q_DECLARE_METATYPE(SwUpdateUtils::SwPackageInfo)
