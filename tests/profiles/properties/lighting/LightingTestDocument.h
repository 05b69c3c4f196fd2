#pragma once

// Lighting records inside a small JSON document of their own, written with
// the options of the profile files.

#include "profiles/properties/lighting/LightingRecordsSerialization.h"

#include <cereal/archives/json.hpp>

#include <QByteArray>
#include <QFile>
#include <QList>

#include <sstream>
#include <string>

namespace LightingTest {

using namespace Profiles::Lightings;

struct RecordsDocument
{
    QList<LightingData> lightingData;
    QList<Layer> layers;

    template <class Archive>
    void serialize(Archive &archive)
    {
        archive(cereal::make_nvp("lightingData", Stored::listRef(lightingData)),
                cereal::make_nvp("layers", Stored::listRef(layers)));
    }
};

inline cereal::JSONOutputArchive::Options documentOptions()
{
    return cereal::JSONOutputArchive::Options(324, cereal::JSONOutputArchive::Options::IndentChar::space, 0);
}

// `T` is written under "records".
template <class T>
QByteArray writeDocument(const T &value)
{
    std::ostringstream stream;
    {
        cereal::JSONOutputArchive archive(stream, documentOptions());
        archive(cereal::make_nvp("records", value));
    }
    return QByteArray::fromStdString(stream.str());
}

// Throws what the archive throws.
template <class T>
void readDocument(const QByteArray &text, T &value)
{
    std::istringstream stream(text.toStdString());
    cereal::JSONInputArchive archive(stream);
    archive(cereal::make_nvp("records", value));
}

// The exception's text, or an empty string when reading succeeded.
template <class T>
QString readFailure(const QByteArray &text, T &value)
{
    try {
        readDocument(text, value);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

inline QByteArray goldenFile(const QString &name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden file %s", qPrintable(name));
    return file.readAll();
}

// `text` with `from` replaced; `from` must be there, so an edited fixture
// cannot quietly turn a test into a no-op.
inline QByteArray replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    if (!text.contains(from))
        qFatal("fixture text not found: %s", from.constData());
    return text.replace(from, to);
}

} // namespace LightingTest
