#pragma once

// How the media-dock settings are stored in a profile document. Include
// only where the records are instantiated (the property's unit, tests).

#include "profiles/core/AssetMigration.h"
#include "profiles/core/Serialization.h"
#include "profiles/properties/mediadock/MediaDockSubproperty.h"

#include <cereal/types/chrono.hpp>

#include <QMetaEnum>
#include <QMetaType>

#include <string>

namespace Profiles::MediaDock::Record {

// Records written before the asset stores named their files "*.tvasset".
inline constexpr std::uint32_t kSubpropertyVersion = 1001;
inline constexpr std::uint32_t kUnmigratedVersion = 1000;

[[noreturn]] void throwConversionError(const std::string &text, const char *typeName);

template <class Enum>
std::string enumName(Enum value, Enum fallback)
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    if (const char *key = meta.valueToKey(int(value)))
        return key;
    // Nothing stores such values; a readable document beats a lost one.
    return meta.valueToKey(int(fallback));
}

template <class Enum>
Enum enumValue(const std::string &text)
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    bool ok = false;
    const int value = meta.keyToValue(text.c_str(), &ok);
    // keyToValue also takes scoped names ("Mode::Clock"); the files hold plain keys.
    if (!ok || text.find(':') != std::string::npos)
        throwConversionError(text, QMetaType::fromType<Enum>().name());
    return Enum(value);
}

// The crop rectangle as an object of its own, without a version.
struct CropRect
{
    QRectF *rect;

    template <class Archive>
    void save(Archive &archive) const
    {
        archive(cereal::make_nvp("x", rect->x()), cereal::make_nvp("y", rect->y()),
                cereal::make_nvp("width", rect->width()), cereal::make_nvp("height", rect->height()));
    }

    template <class Archive>
    void load(Archive &archive)
    {
        double x = 0, y = 0, width = 0, height = 0;
        archive(cereal::make_nvp("x", x), cereal::make_nvp("y", y), cereal::make_nvp("width", width),
                cereal::make_nvp("height", height));
        *rect = QRectF(x, y, width, height);
    }
};

} // namespace Profiles::MediaDock::Record

namespace Profiles::MediaDock {

// Found by cereal through the argument's namespace; versioned.
template <class Archive>
void save(Archive &archive, const Image &image, std::uint32_t /*version*/)
{
    QRectF crop = image.cropRect;
    const Record::CropRect record{&crop};
    archive(cereal::make_nvp("source", image.source), cereal::make_nvp("cropRect", record));
}

template <class Archive>
void load(Archive &archive, Image &image, std::uint32_t /*version*/)
{
    Record::CropRect record{&image.cropRect};
    archive(cereal::make_nvp("source", image.source), cereal::make_nvp("cropRect", record));
}

template <class Archive>
void save(Archive &archive, const Config &config, std::uint32_t /*version*/)
{
    const Config defaults;
    archive(cereal::make_nvp("menuColor", config.menuColor.name(QColor::HexArgb)),
            cereal::make_nvp("screenTurnOffEnabled", config.screenTurnOffEnabled),
            cereal::make_nvp("screenTurnOffTimeout", config.screenTurnOffTimeout),
            cereal::make_nvp("screensaverEnabled", config.screensaverEnabled),
            cereal::make_nvp("screensaverMode", Record::enumName(config.screensaverMode, defaults.screensaverMode)),
            cereal::make_nvp("screensaverTimeout", config.screensaverTimeout),
            cereal::make_nvp("screensaverClockMode",
                             Record::enumName(config.screensaverClockMode, defaults.screensaverClockMode)),
            cereal::make_nvp("screensaverImage", config.screensaverImage));
}

template <class Archive>
void load(Archive &archive, Config &config, std::uint32_t /*version*/)
{
    QString color;
    std::string screensaverMode;
    std::string clockMode;
    archive(cereal::make_nvp("menuColor", color),
            cereal::make_nvp("screenTurnOffEnabled", config.screenTurnOffEnabled),
            cereal::make_nvp("screenTurnOffTimeout", config.screenTurnOffTimeout),
            cereal::make_nvp("screensaverEnabled", config.screensaverEnabled),
            cereal::make_nvp("screensaverMode", screensaverMode),
            cereal::make_nvp("screensaverTimeout", config.screensaverTimeout),
            cereal::make_nvp("screensaverClockMode", clockMode),
            cereal::make_nvp("screensaverImage", config.screensaverImage));
    config.menuColor = QColor::fromString(color);
    config.screensaverMode = Record::enumValue<ScreensaverMode>(screensaverMode);
    config.screensaverClockMode = Record::enumValue<ClockMode>(clockMode);
}

} // namespace Profiles::MediaDock

namespace Profiles {

template <class Archive>
void MediaDockSubproperty::save(Archive &archive, std::uint32_t /*version*/) const
{
    archive(cereal::make_nvp("config", m_config));
}

template <class Archive>
void MediaDockSubproperty::load(Archive &archive, std::uint32_t version)
{
    MediaDock::Config read;
    archive(cereal::make_nvp("config", read));
    if (version <= MediaDock::Record::kUnmigratedVersion)
        migrateAssetUrl(read.screensaverImage.source);
    // A file may come from anywhere: what it holds passes the setters' checks.
    m_config = MediaDock::validated(read);
}

} // namespace Profiles

CEREAL_CLASS_VERSION(Profiles::MediaDock::Image, 1000)
CEREAL_CLASS_VERSION(Profiles::MediaDock::Config, 1000)
CEREAL_CLASS_VERSION(Profiles::MediaDockSubproperty, Profiles::MediaDock::Record::kSubpropertyVersion)
