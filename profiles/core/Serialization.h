#pragma once

// The stored text forms of the Qt value types, for every profile record.
// CEREAL_THREAD_SAFE is set for the whole build by the library's target.

#include <cereal/cereal.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/unordered_map.hpp>
#include <cereal/types/vector.hpp>

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <string>

namespace cereal {

template <class Archive>
std::string save_minimal(const Archive &, const QString &value)
{
    return value.toStdString();
}

template <class Archive>
void load_minimal(const Archive &, QString &value, const std::string &text)
{
    value = QString::fromStdString(text);
}

template <class Archive>
std::string save_minimal(const Archive &, const QUuid &value)
{
    return value.toString(QUuid::WithBraces).toStdString();
}

template <class Archive>
void load_minimal(const Archive &, QUuid &value, const std::string &text)
{
    value = QUuid::fromString(QLatin1StringView(text.data(), qsizetype(text.size())));
}

template <class Archive>
std::string save_minimal(const Archive &, const QUrl &value)
{
    return value.toEncoded(QUrl::FullyEncoded).toStdString();
}

template <class Archive>
void load_minimal(const Archive &, QUrl &value, const std::string &text)
{
    value = QUrl::fromEncoded(QByteArray::fromStdString(text), QUrl::TolerantMode);
}

template <class Archive>
void save(Archive &archive, const QSet<QString> &set)
{
    archive(make_size_tag(static_cast<size_type>(set.size())));
    for (const QString &item : set)
        archive(item);
}

template <class Archive>
void load(Archive &archive, QSet<QString> &set)
{
    size_type size = 0;
    archive(make_size_tag(size));
    set.clear();
    for (size_type i = 0; i < size; ++i) {
        QString item;
        archive(item);
        set.insert(item);
    }
}

} // namespace cereal
