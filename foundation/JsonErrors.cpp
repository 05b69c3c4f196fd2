#include "foundation/JsonErrors.h"

namespace CommonUtils {

namespace {
QString joined(const QStringList &path)
{
    return path.join(QLatin1Char('.'));
}
} // namespace

JsonParsingError::JsonParsingError(QStringView message) : m_message(message.toLatin1()) {}

JsonParsingError::~JsonParsingError() = default;

const char *JsonParsingError::what() const noexcept
{
    return m_message.constData();
}

void JsonParsingError::raise() const
{
    throw *this;
}

JsonParsingError *JsonParsingError::clone() const
{
    return new JsonParsingError(QString::fromLatin1(m_message));
}

InvalidJson::InvalidJson(const QString &text)
    : JsonParsingError(QStringLiteral("Invalid json: %1").arg(text)), m_text(text)
{
}
void InvalidJson::raise() const { throw *this; }
InvalidJson *InvalidJson::clone() const { return new InvalidJson(m_text); }

ArrayParsingError::ArrayParsingError(const QStringList &path)
    : JsonParsingError(QStringLiteral("Cannot parse array %1").arg(joined(path))), m_path(path)
{
}
void ArrayParsingError::raise() const { throw *this; }
ArrayParsingError *ArrayParsingError::clone() const { return new ArrayParsingError(m_path); }

ObjectParsingError::ObjectParsingError(const QStringList &path)
    : JsonParsingError(QStringLiteral("Cannot parse object %1").arg(joined(path))), m_path(path)
{
}
void ObjectParsingError::raise() const { throw *this; }
ObjectParsingError *ObjectParsingError::clone() const { return new ObjectParsingError(m_path); }

ValueNotFound::ValueNotFound(const QStringList &path)
    : JsonParsingError(QStringLiteral("Value %1 not found").arg(joined(path))), m_path(path)
{
}
void ValueNotFound::raise() const { throw *this; }
ValueNotFound *ValueNotFound::clone() const { return new ValueNotFound(m_path); }

ValueParsingError::ValueParsingError(const QStringList &path, const QString &typeName,
                                     const QString &valueText)
    : JsonParsingError(QStringLiteral("Cannot parse %1 from \"%2\" at %3").arg(typeName, valueText, joined(path))),
      m_path(path),
      m_typeName(typeName),
      m_valueText(valueText)
{
}
void ValueParsingError::raise() const { throw *this; }
ValueParsingError *ValueParsingError::clone() const
{
    return new ValueParsingError(m_path, m_typeName, m_valueText);
}

OpenFileFailed::OpenFileFailed(const QString &fileName)
    : JsonParsingError(QStringLiteral("Open file %1 failed").arg(fileName)), m_fileName(fileName)
{
}
void OpenFileFailed::raise() const { throw *this; }
OpenFileFailed *OpenFileFailed::clone() const { return new OpenFileFailed(m_fileName); }

UnsupportedFormat::UnsupportedFormat(const QString &text)
    : JsonParsingError(QStringLiteral("Unsupported format: %1").arg(text)), m_text(text)
{
}
void UnsupportedFormat::raise() const { throw *this; }
UnsupportedFormat *UnsupportedFormat::clone() const { return new UnsupportedFormat(m_text); }

UnsupportedVersion::UnsupportedVersion(int version)
    : JsonParsingError(QStringLiteral("Unsupported version: %1").arg(version)), m_version(version)
{
}
void UnsupportedVersion::raise() const { throw *this; }
UnsupportedVersion *UnsupportedVersion::clone() const { return new UnsupportedVersion(m_version); }

} // namespace CommonUtils
