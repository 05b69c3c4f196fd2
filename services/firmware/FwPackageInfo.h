#pragma once

#include "devices/types/McuType.h"
#include "foundation/PatchNotes.h"

#include <QByteArray>
#include <QDateTime>
#include <QDebug>
#include <QException>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVersionNumber>

#include <optional>

// What the firmware server offers for a product: its package index
// "index.json" and its patch notes "patch-notes.json", as values.
namespace FwUpdateUtils {

// The firmware file of one MCU.
struct McuFwInfo
{
    McuTypeNs::McuType mcu = McuTypeNs::McuType::Main;
    QVersionNumber version;
    QDateTime releaseDate;
    QByteArray integrity; // the Base64 text of the file's SHA-512, as the index gives it
    QString source;       // the file's name in the product's folder; never holds "/"
    QString releaseNotes;
    // Read, kept and compared; nothing interprets it.
    std::optional<QHash<QString, QHash<McuTypeNs::McuType, QVersionNumber>>> depends;

    friend bool operator==(const McuFwInfo &, const McuFwInfo &) = default;
};

// One package: the files offered to programs from a minimum version on.
struct DeviceFwInfo
{
    QVersionNumber minimumAppVersion; // 0.0.0 for the fallback packages of "devices"
    QList<McuFwInfo> firmwares;

    friend bool operator==(const DeviceFwInfo &, const DeviceFwInfo &) = default;
};

struct PatchNotesPackage
{
    QString deviceName;
    QString version;
    CommonUtils::PatchNotes notes;

    friend bool operator==(const PatchNotesPackage &, const PatchNotesPackage &) = default;
};

struct FwPackageInfo
{
    QList<DeviceFwInfo> devices; // "devices" then "devices_v2", each in file order
    PatchNotesPackage patchNotes;

    // The package for a program of `appVersion`: the greatest minimum version
    // not above it, the first listed among equals.
    std::optional<DeviceFwInfo> packageFor(const QVersionNumber &appVersion) const;
    // That package's first file for the MCU.
    std::optional<McuFwInfo> mcuFwInfo(McuTypeNs::McuType mcu, const QVersionNumber &appVersion) const;
    std::optional<QVersionNumber> mcuFwVersion(McuTypeNs::McuType mcu, const QVersionNumber &appVersion) const;

    friend bool operator==(const FwPackageInfo &, const FwPackageInfo &) = default;
};

// The key of a downloaded firmware file.
struct PackageDescriptor
{
    QString productName;
    McuTypeNs::McuType mcu = McuTypeNs::McuType::Main;

    friend bool operator==(const PackageDescriptor &, const PackageDescriptor &) = default;
};

size_t qHash(const PackageDescriptor &descriptor, size_t seed = 0);

// Any fault of an index, or patch notes that are no JSON document.
class FwPackageParsingError : public QException
{
public:
    ~FwPackageParsingError() override;
    const char *what() const noexcept override;
    void raise() const override;
    FwPackageParsingError *clone() const override;
};

// A firmware file whose digest does not match, or a product without package
// information.
class FwPackageValidationError : public QException
{
public:
    ~FwPackageValidationError() override;
    const char *what() const noexcept override;
    void raise() const override;
    FwPackageValidationError *clone() const override;
};

// The readers never return part of a document: the first fault throws.
[[nodiscard]] FwPackageInfo parseFwPackageInfo(const QByteArray &bytes);
// Throws FwPackageParsingError for bytes that are no JSON document, and the
// JSON value error of the patch-notes reader for a malformed note.
[[nodiscard]] PatchNotesPackage parsePatchNotesPackage(const QByteArray &bytes);
[[nodiscard]] McuTypeNs::McuType mcuTypeFromString(const QString &name);

QDebug operator<<(QDebug debug, const McuFwInfo &info);
QDebug operator<<(QDebug debug, const DeviceFwInfo &info);
QDebug operator<<(QDebug debug, const FwPackageInfo &info);

} // namespace FwUpdateUtils

Q_DECLARE_METATYPE(FwUpdateUtils::FwPackageInfo)
