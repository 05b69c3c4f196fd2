#include "profiles/properties/bindings/BindingRecord.h"

namespace Profiles::KeyBindings::Records {

void throwUnknownName(const std::string &text, const char *typeName)
{
    throw cereal::Exception("Failed to convert \"" + text + "\" to \"" + typeName + "\".");
}

std::string keyText(DeviceKey::Id key)
{
    return enumText(key);
}

DeviceKey::Id keyFromText(const std::string &text)
{
    return enumFromText<DeviceKey::Id>(text);
}

std::string charText(QChar character)
{
    if (character.isNull())
        return {};
    return QString(character).toStdString();
}

QChar charFromText(const std::string &text)
{
    const QString decoded = QString::fromStdString(text);
    if (decoded.isEmpty())
        return {};
    if (decoded.size() > 1)
        throw cereal::Exception("Failed to convert \"" + text + "\" to unicode QChar.");
    return decoded.front();
}

std::string bytesText(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals).toStdString();
}

QByteArray bytesFromText(const std::string &text)
{
    // Lenient: characters outside the alphabet are skipped.
    return QByteArray::fromBase64(QByteArray::fromStdString(text));
}

} // namespace Profiles::KeyBindings::Records
