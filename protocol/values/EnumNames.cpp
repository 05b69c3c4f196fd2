#include "protocol/values/EnumNames.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

namespace Tandem::EnumNames {

NV_LOGGING_CATEGORY(lcEnumNames, "tandem.enum_names")

Table::Table(const char *typeName, std::initializer_list<Row> rows)
    : m_fallback(QLatin1String(typeName) + QLatin1String("_Unknown_%1"))
{
    m_rows.reserve(qsizetype(rows.size()));
    m_byValue.reserve(qsizetype(rows.size()));
    for (const Row &row : rows) {
        const QString name = QString::fromLatin1(row.name);
        NV_ASSERT(!m_byValue.contains(row.value), QLatin1String(typeName) + QLatin1String(": duplicate value"));
        NV_ASSERT(!value(name), QLatin1String(typeName) + QLatin1String(": duplicate name ") + name);
        m_rows.append({row.value, name});
        m_byValue.insert(row.value, name);
    }
}

QString Table::name(uint8_t value) const
{
    const auto it = m_byValue.constFind(value);
    if (it != m_byValue.cend())
        return *it;
    return m_fallback.arg(unsigned(value));
}

std::optional<uint8_t> Table::value(const QString &name) const
{
    for (const auto &[value, rowName] : m_rows) {
        if (rowName == name)
            return value;
    }
    return std::nullopt;
}

QStringList Table::flagNames(uint8_t bits) const
{
    QStringList names;
    for (const auto &[value, rowName] : m_rows) {
        if (value & bits)
            names.append(rowName);
    }
    return names;
}

std::optional<uint8_t> Table::flagsFromNames(const QStringList &names) const
{
    uint8_t bits = 0;
    for (const QString &name : names) {
        const auto found = value(name);
        if (!found)
            return std::nullopt;
        bits |= *found;
    }
    return bits;
}

} // namespace Tandem::EnumNames
