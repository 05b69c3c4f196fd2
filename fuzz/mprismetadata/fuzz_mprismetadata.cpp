// Feeds a player's Metadata map, its keys and its values' types as the input
// chooses (texts, lists of texts, numbers of every width, floating point,
// bytes, nested lists and maps, variants), to the reader of what it tells.
// Whatever the input: a title, an album and an art URL given as texts are
// read as given, artists given as a list of texts are read joined, and the
// length is the microseconds in 100-nanosecond ticks, bounded to the type's
// range. A crash, a sanitizer finding (a signed overflow) or anything else is
// a finding.

#include "fuzz/common/FuzzInput.h"
#include "fuzz/common/QuietMessages.h"

#include "platform/MprisMetadata.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

const char *const knownKeys[] = {"xesam:title", "xesam:artist", "xesam:album", "mpris:length", "mpris:artUrl",
                                 "mpris:trackid"};

QString text(Fuzz::Input &input)
{
    const std::vector<uint8_t> bytes = input.bytes(input.byte() % 32);
    return QString::fromUtf8(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

template <typename T>
T number(Fuzz::Input &input)
{
    T value {};
    const std::vector<uint8_t> bytes = input.bytes(sizeof value);
    if (!bytes.empty())
        std::memcpy(&value, bytes.data(), bytes.size());
    return value;
}

QVariant value(Fuzz::Input &input, int depth)
{
    switch (input.byte() % 13) {
    case 0: return text(input);
    case 1: {
        QStringList list;
        for (int i = input.byte() % 4; i > 0; --i)
            list.append(text(input));
        return list;
    }
    case 2: return number<qint64>(input);
    case 3: return number<quint64>(input);
    case 4: return number<qint32>(input);
    case 5: return number<quint32>(input);
    case 6: return number<double>(input);
    case 7: return bool(input.byte() & 1);
    case 8: return QByteArray(text(input).toUtf8());
    case 9: return QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/mpris/") + text(input)));
    case 10:
    case 11: {
        if (depth > 3)
            return {};
        QVariantList list;
        QVariantMap map;
        for (int i = input.byte() % 4; i > 0; --i) {
            if (input.byte() & 1)
                list.append(value(input, depth + 1));
            else
                map.insert(text(input), value(input, depth + 1));
        }
        return input.byte() & 1 ? QVariant(list) : QVariant(map);
    }
    default:
        return depth > 3 ? QVariant() : QVariant::fromValue(QDBusVariant(value(input, depth + 1)));
    }
}

qint64 expectedTicks(const QVariant &microseconds)
{
    constexpr qint64 bound = std::numeric_limits<qint64>::max() / 10;
    switch (microseconds.metaType().id()) {
    case QMetaType::LongLong: return std::clamp(microseconds.toLongLong(), -bound, bound) * 10;
    case QMetaType::ULongLong: return qint64(std::min<quint64>(microseconds.toULongLong(), quint64(bound))) * 10;
    case QMetaType::Int:
    case QMetaType::UInt: return microseconds.toLongLong() * 10;
    default: return std::numeric_limits<qint64>::min(); // not checked
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::installQuietHandlerOnce();
    using namespace Platform;
    Fuzz::Input input(data, size);
    QVariantMap metadata;
    while (!input.empty()) {
        const uint8_t key = input.byte();
        const QString name = key < 0xC0 ? QString::fromLatin1(knownKeys[key % std::size(knownKeys)]) : text(input);
        metadata.insert(name, value(input, 0));
    }

    const MprisMetadata read = parseMprisMetadata(metadata);
    const auto asText = [&](const char *key, const QString &got) {
        const QVariant given = metadata.value(QString::fromLatin1(key));
        if (given.metaType().id() == QMetaType::QString)
            Fuzz::check(got == given.toString());
    };
    asText("xesam:title", read.properties.title);
    asText("xesam:album", read.properties.albumTitle);
    asText("mpris:artUrl", read.artUrl);
    const QVariant artists = metadata.value(QStringLiteral("xesam:artist"));
    if (artists.metaType().id() == QMetaType::QStringList)
        Fuzz::check(read.properties.artist == artists.toStringList().join(QStringLiteral(", ")));
    const QVariant length = metadata.value(QStringLiteral("mpris:length"));
    if (const qint64 expected = expectedTicks(length); expected != std::numeric_limits<qint64>::min())
        Fuzz::check(read.length == expected);
    Fuzz::check(read.length % 10 == 0);
    return 0;
}
