#pragma once

#include <QMetaType>
#include <QObject>
#include <QRectF>
#include <QUrl>

#include <cstdint>
#include <variant>

namespace Profiles::Numpad {
Q_NAMESPACE

// The index of an Image's alternative.
enum class ImageType : int32_t {
    Custom = 0,
    Solid = 1,
    Black = 2,
};
Q_ENUM_NS(ImageType)

// A user picture from the numpad asset store, cut to `cropRect` (fractions
// of the picture's width and height).
struct CustomImage
{
    QUrl source;
    QRectF cropRect{0.0, 0.0, 1.0, 1.0};

    friend bool operator==(const CustomImage &, const CustomImage &) = default;

    template <class Archive>
    void serialize(Archive &archive, std::uint32_t version);
};

// A built-in solid picture.
struct SolidImage
{
    QUrl source;

    friend bool operator==(const SolidImage &, const SolidImage &) = default;

    template <class Archive>
    void serialize(Archive &archive, std::uint32_t version);
};

// A built-in black picture.
struct BlackImage
{
    QUrl source;

    friend bool operator==(const BlackImage &, const BlackImage &) = default;

    template <class Archive>
    void serialize(Archive &archive, std::uint32_t version);
};

struct Image
{
    std::variant<CustomImage, SolidImage, BlackImage> impl;

    [[nodiscard]] ImageType type() const { return ImageType(impl.index()); }

    friend bool operator==(const Image &, const Image &) = default;

    template <class Archive>
    void serialize(Archive &archive, std::uint32_t version);
};

// The built-in folders, "0.webp" to "63.webp" each.
inline constexpr char kSolidFolder[] = "qrc:/qt/qml/Nv/Style/assets/storage/numpad/solid/";
inline constexpr char kBlackFolder[] = "qrc:/qt/qml/Nv/Style/assets/storage/numpad/black/";

// What a setter stores: a custom crop inside the picture, at least half of
// it wide or high; other images as given.
[[nodiscard]] Image normalized(const Image &image);

} // namespace Profiles::Numpad

Q_DECLARE_METATYPE(Profiles::Numpad::Image)
