#include "profiles/properties/numpad/NumpadSubproperty.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/core/AssetMigration.h"
#include "profiles/core/Serialization.h"
#include "services/assets/ImageUtils.h"

#include <cereal/archives/json.hpp>
#include <cereal/types/variant.hpp>

#include <QMetaEnum>

#include <algorithm>
#include <cmath>
#include <string>

CEREAL_CLASS_VERSION(Profiles::Numpad::Image, 1000)
CEREAL_CLASS_VERSION(Profiles::Numpad::CustomImage, 1000)
CEREAL_CLASS_VERSION(Profiles::Numpad::SolidImage, 1000)
CEREAL_CLASS_VERSION(Profiles::Numpad::BlackImage, 1000)

NV_STATIC_LOGGING_CATEGORY(lcNumpadProperty, "profile.prop.numpad")

namespace Profiles {

namespace Numpad {

namespace {

QUrl builtIn(const char *folder, int index)
{
    return QUrl(QLatin1String(folder) + QString::number(index) + QStringLiteral(".webp"));
}

} // namespace

Image normalized(const Image &image)
{
    const auto *custom = std::get_if<CustomImage>(&image.impl);
    if (!custom)
        return image;
    return Image{CustomImage{custom->source, AssetsStorage::normalizedCrop(custom->cropRect)}};
}

template <class Archive>
void CustomImage::serialize(Archive &archive, std::uint32_t /*version*/)
{
    double x = cropRect.x();
    double y = cropRect.y();
    double width = cropRect.width();
    double height = cropRect.height();
    archive(cereal::make_nvp("source", source));
    archive.setNextName("cropRect");
    archive.startNode();
    archive(cereal::make_nvp("x", x), cereal::make_nvp("y", y), cereal::make_nvp("width", width),
            cereal::make_nvp("height", height));
    archive.finishNode();
    if constexpr (Archive::is_loading::value)
        cropRect = QRectF(x, y, width, height);
}

template <class Archive>
void SolidImage::serialize(Archive &archive, std::uint32_t /*version*/)
{
    archive(cereal::make_nvp("source", source));
}

template <class Archive>
void BlackImage::serialize(Archive &archive, std::uint32_t /*version*/)
{
    archive(cereal::make_nvp("source", source));
}

template <class Archive>
void Image::serialize(Archive &archive, std::uint32_t /*version*/)
{
    archive(cereal::make_nvp("impl", impl));
}

} // namespace Numpad

namespace {

QString keyName(DeviceKey::Id key)
{
    return DeviceKey::toString(key);
}

DeviceKey::Id keyFromName(const std::string &text)
{
    bool ok = false;
    const int value = QMetaEnum::fromType<DeviceKey::Id>().keyToValue(text.c_str(), &ok);
    if (!ok) {
        throw cereal::Exception("Failed to convert \"" + text + "\" to \""
                                + QMetaType::fromType<DeviceKey::Id>().name() + "\".");
    }
    return DeviceKey::Id(value);
}

// The "images" member: a map form of key names to images.
struct ImageTable
{
    NumpadSubproperty::Images *images;
};

struct ConstImageTable
{
    const NumpadSubproperty::Images *images;
};

template <class Archive>
void save(Archive &archive, const ConstImageTable &table)
{
    // In key order, so that a file changes only where its pictures do.
    QList<DeviceKey::Id> keys = table.images->keys();
    std::sort(keys.begin(), keys.end());
    archive(cereal::make_size_tag(static_cast<cereal::size_type>(keys.size())));
    for (const DeviceKey::Id key : keys) {
        const std::string name = keyName(key).toStdString();
        archive(cereal::make_map_item(name, table.images->value(key)));
    }
}

template <class Archive>
void load(Archive &archive, ImageTable &table)
{
    cereal::size_type size = 0;
    archive(cereal::make_size_tag(size));
    table.images->clear();
    for (cereal::size_type i = 0; i < size; ++i) {
        std::string key;
        Numpad::Image image;
        archive(cereal::make_map_item(key, image));
        // A later entry for a key replaces an earlier one.
        table.images->insert(keyFromName(key), image);
    }
}

} // namespace

struct NumpadSubproperty::Impl
{
    Images images = NumpadSubproperty::defaultImages();
};

NumpadSubproperty::NumpadSubproperty(QObject *parent)
    : IProfileSubproperty(parent)
    , m_impl(std::make_unique<Impl>())
{
}

NumpadSubproperty::~NumpadSubproperty() = default;

QSet<DeviceKey::Id> NumpadSubproperty::supportedKeys()
{
    static const QSet<DeviceKey::Id> keys = [] {
        QSet<DeviceKey::Id> made;
        for (int i = 0; i < 8; ++i)
            made.insert(DeviceKey::Id(int(DeviceKey::Id::Key_NumpadImage0) + i));
        return made;
    }();
    return keys;
}

NumpadSubproperty::Images NumpadSubproperty::defaultImages()
{
    static const Images images = [] {
        Images made;
        for (int i = 0; i < 8; ++i)
            made.insert(DeviceKey::Id(int(DeviceKey::Id::Key_NumpadImage0) + i),
                        Numpad::Image{Numpad::SolidImage{Numpad::builtIn(Numpad::kSolidFolder, i)}});
        return made;
    }();
    return images;
}

Numpad::Image NumpadSubproperty::defaultImage(Numpad::ImageType type)
{
    switch (type) {
    case Numpad::ImageType::Custom:
        return Numpad::Image{Numpad::CustomImage{}};
    case Numpad::ImageType::Solid:
        return Numpad::Image{Numpad::SolidImage{Numpad::builtIn(Numpad::kSolidFolder, 0)}};
    case Numpad::ImageType::Black:
        return Numpad::Image{Numpad::BlackImage{Numpad::builtIn(Numpad::kBlackFolder, 0)}};
    }
    NV_ASSERT(false, QStringLiteral("Unhandled image type: ")
                             + QLatin1String(QMetaEnum::fromType<Numpad::ImageType>().valueToKey(int(type))));
    return {};
}

Numpad::Image NumpadSubproperty::image(DeviceKey::Id key) const
{
    const auto found = impl().images.constFind(key);
    NV_ASSERT(found != impl().images.cend(), QStringLiteral("Key is not supported: ") + keyName(key));
    return *found;
}

NumpadSubproperty::Images NumpadSubproperty::images() const
{
    return impl().images;
}

void NumpadSubproperty::setImage(DeviceKey::Id key, const Numpad::Image &image)
{
    if (storeImage(key, image))
        emit changed();
}

bool NumpadSubproperty::storeImage(DeviceKey::Id key, const Numpad::Image &image)
{
    const auto found = impl().images.find(key);
    NV_ASSERT(found != impl().images.end(), QStringLiteral("Key is not supported: ") + keyName(key));
    const Numpad::Image stored = Numpad::normalized(image);
    if (*found == stored)
        return false;
    *found = stored;
    emit imageChanged(key, stored);
    return true;
}

void NumpadSubproperty::resetToDefaults()
{
    bool any = false;
    const Images defaults = defaultImages();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        any = storeImage(it.key(), it.value()) || any;
    if (any)
        emit changed();
}

std::shared_ptr<IProfileSubproperty> NumpadSubproperty::clone() const
{
    auto copy = std::make_shared<NumpadSubproperty>();
    copy->impl().images = impl().images;
    return copy;
}

template <class Archive>
void NumpadSubproperty::save(Archive &archive, std::uint32_t /*version*/) const
{
    archive(cereal::make_nvp("images", ConstImageTable{&impl().images}));
}

template <class Archive>
void NumpadSubproperty::load(Archive &archive, std::uint32_t version)
{
    Images read;
    ImageTable table{&read};
    archive(cereal::make_nvp("images", table));
    if (version <= 1000) {
        for (Numpad::Image &image : read) {
            if (auto *custom = std::get_if<Numpad::CustomImage>(&image.impl))
                migrateAssetUrl(custom->source);
        }
    }
    // Every other operation relies on exactly the eight keys with images a
    // setter could have stored.
    Images images = defaultImages();
    QStringList repaired;
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        const auto slot = images.find(it.key());
        if (slot == images.end()) {
            repaired.append(keyName(it.key()) + QStringLiteral(" dropped"));
            continue;
        }
        *slot = Numpad::normalized(it.value());
        if (!(*slot == it.value()))
            repaired.append(keyName(it.key()) + QStringLiteral(" crop"));
    }
    for (const DeviceKey::Id key : supportedKeys()) {
        if (!read.contains(key))
            repaired.append(keyName(key) + QStringLiteral(" default"));
    }
    if (!repaired.isEmpty()) {
        repaired.sort();
        qCWarning(lcNumpadProperty) << "Repaired stored numpad images:" << repaired.join(QStringLiteral(", "));
    }
    impl().images = images;
}

template void NumpadSubproperty::save(cereal::JSONOutputArchive &, std::uint32_t) const;
template void NumpadSubproperty::load(cereal::JSONInputArchive &, std::uint32_t);

} // namespace Profiles
