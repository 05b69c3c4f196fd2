#include "devices/manifest/ManifestErrors.h"

#include "devices/manifest/ReadingRules.h"

namespace DeviceManifest {

ManifestLoadingError::ManifestLoadingError(const QString &message)
    : m_message(message.toLatin1())
{
}

ManifestLoadingError::~ManifestLoadingError() = default;

const char *ManifestLoadingError::what() const noexcept
{
    return m_message.constData();
}

void ManifestLoadingError::raise() const
{
    throw *this;
}

ManifestLoadingError *ManifestLoadingError::clone() const
{
    return new ManifestLoadingError(*this);
}

// QString::arg with several arguments substitutes in one pass, so a value
// text holding "%1" stays as it is.
InvalidJson::InvalidJson(const QString &parserError)
    : ManifestLoadingError(QStringLiteral("Invalid manifest JSON: %1").arg(parserError))
{
}

OpenFileFailed::OpenFileFailed(const QString &fileName)
    : ManifestLoadingError(QStringLiteral("Open file %1 failed").arg(fileName))
{
}

ArrayParsingError::ArrayParsingError(const QStringList &path)
    : ManifestLoadingError(QStringLiteral("Cannot parse array %1").arg(printPath(path)))
{
}

ObjectParsingError::ObjectParsingError(const QStringList &path)
    : ManifestLoadingError(QStringLiteral("Cannot parse object %1").arg(printPath(path)))
{
}

PropertyParsingError::PropertyParsingError(const QString &valueText, const QStringList &path)
    : ManifestLoadingError(QStringLiteral("Cannot parse %1 from \"%2\"").arg(printPath(path), valueText))
{
}

VariantParsingError::VariantParsingError(const QString &valueText, const QStringList &accepted,
                                         const QStringList &path)
    : ManifestLoadingError(QStringLiteral("Cannot parse %1 from \"%2\" expected[%3]")
                               .arg(printPath(path), valueText, accepted.join(QStringLiteral(", "))))
{
}

InconsistentManifest::InconsistentManifest(const QString &reason, const QStringList &path)
    : ManifestLoadingError(QStringLiteral("Cannot use %1: %2").arg(printPath(path), reason))
{
}

} // namespace DeviceManifest
