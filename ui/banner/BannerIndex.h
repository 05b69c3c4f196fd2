#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The banner server's index of one language ("index_<language>.json"): the
// pictures in the order they are shown, each with its link and display time.
namespace Ui::Banner::Json {

struct Image
{
    QString imageSource; // below the server's banner folder, never empty
    QString targetUrl; // never empty; not checked here
    int displayTimeMs = 0; // at least 1

    friend bool operator==(const Image &, const Image &) = default;
};

struct Index
{
    QList<Image> images; // in the document's order; never empty when read

    friend bool operator==(const Index &, const Index &) = default;
};

// The index, or none (warned) for a document that is not JSON, not version
// 1.0, lists no images or has one entry that cannot be read. Never throws;
// any thread.
[[nodiscard]] std::optional<Index> parseIndex(const QByteArray &bytes);
// One entry of "images"; the first field that cannot be read refuses it.
[[nodiscard]] std::optional<Image> parseImage(const QJsonObject &object);

} // namespace Ui::Banner::Json
