#include "profiles/webimport/WebReading.h"
#include "profiles/webimport/WebSections.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_STATIC_LOGGING_CATEGORY(lcWebLightings, "web_profiles.lightings")

namespace WebProfiles::Sections {

namespace {

namespace L = Profiles::Lightings;
namespace Web = WebProfiles::Lightings;
using CommonUtils::JsonObject;
using Reading::readEnum;

// Speed and brightness are percentages on the device.
constexpr int kMaxPercent = 100;

} // namespace

QColor readColor(const JsonObject &color)
{
    const int b = Reading::readIntInRange(color, u"b", 0, 255);
    const int g = Reading::readIntInRange(color, u"g", 0, 255);
    const int r = Reading::readIntInRange(color, u"r", 0, 255);
    return QColor::fromRgb(r, g, b, 255);
}

L::ColorData readColorData(const JsonObject &colorData)
{
    const auto index = readEnum<Web::ColorMode>(colorData, u"index");
    switch (index) {
    case Web::ColorMode::SingleColor:
        return readColor(colorData.getObject(u"data"));
    case Web::ColorMode::DualColor: {
        const JsonObject pair = colorData.getObject(u"data");
        const QColor second = readColor(pair.getObject(u"second"));
        const QColor first = readColor(pair.getObject(u"first"));
        return L::DualColor {first, second};
    }
    case Web::ColorMode::Gradient: {
        const QList<JsonObject> stops = colorData.getObjects(u"data");
        L::Gradient gradient;
        gradient.reserve(stops.size());
        for (const JsonObject &stop : stops) {
            // Percent along the gradient.
            const double position = Reading::readDoubleInRange(stop, u"second", 0, 100) / 100;
            gradient.append({readColor(stop.getObject(u"first")), position});
        }
        return gradient;
    }
    }
    NV_ASSERT(false, QStringLiteral("Invalid mode %1").arg(int(index)));
    return QColor();
}

LightingValues readLighting(const JsonObject &section)
{
    const JsonObject top = section.getObject(u"TOP");
    LightingValues values;
    values.enabled = top.getBool(u"enabled");
    values.mode = readEnum<Web::LightingMode>(top, u"mode");
    const JsonObject general = top.getObject(u"data").getObject(u"General");
    values.effect = Reading::readEnumByName<Web::Effect>(general, u"effect");
    values.colorMode = readEnum<Web::ColorMode>(general, u"colorMode");
    values.colorData = readColorData(general.getObject(u"colorData"));
    values.direction = readEnum<Web::Direction>(general, u"direction");
    values.speed = Reading::readIntInRange(general, u"speed", 0, kMaxPercent);
    values.brightness = Reading::readIntInRange(general, u"brightness", 0, kMaxPercent);
    return values;
}

} // namespace WebProfiles::Sections
