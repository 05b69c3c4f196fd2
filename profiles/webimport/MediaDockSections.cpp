#include "profiles/webimport/WebReading.h"
#include "profiles/webimport/WebSections.h"

#include "foundation/Logging.h"

#include <algorithm>

NV_STATIC_LOGGING_CATEGORY(lcWebMediaDock, "web_profiles.media_dock")

namespace WebProfiles::Sections {

namespace {

namespace Web = WebProfiles::MediaDock;
using CommonUtils::JsonObject;
using Reading::readEnum;

} // namespace

std::optional<MediaDockSettings> readMediaDockSettings(const JsonObject &section)
{
    try {
        MediaDockSettings settings;
        settings.menuColor = readColor(section.getObject(u"menuColor"));
        settings.screenTurnOffEnabled = section.getBool(u"screenTurnOffEnabled");
        // Out-of-range time-outs are replaced by the subproperty's own rule.
        settings.screenTurnOffTimeout = section.getInt(u"screenTurnOffTimeout");
        settings.screensaverEnabled = section.getBool(u"screensaverEnabled");
        settings.screensaverMode = readEnum<Web::ScreensaverMode>(section, u"screensaverMode");
        settings.screensaverTimeout = section.getInt(u"screensaverTimeout");
        settings.clockMode = readEnum<Web::ClockMode>(section, u"screensaverClockMode");
        return settings;
    } catch (const CommonUtils::JsonParsingError &e) {
        qCWarning(lcWebMediaDock).noquote() << "Import failed:" << e.what();
        qCWarning(lcWebMediaDock) << "Use default property settings";
        return std::nullopt;
    }
}

QList<DpiLevelValue> readMiceDpi(const QList<JsonObject> &levels, const ModelSections &model)
{
    const qsizetype kept = std::min<qsizetype>(levels.size(), std::max(model.maxDpiLevels, 0));
    if (kept < levels.size()) {
        qCWarning(lcWebMediaDock).noquote() << "miceDPI of" << model.modelName << "has" << levels.size()
                                            << "levels, kept the first" << kept;
    }
    QList<DpiLevelValue> result;
    result.reserve(kept);
    for (const JsonObject &level : levels.first(kept)) {
        DpiLevelValue value;
        value.enabled = level.getBool(u"enabled");
        value.value = Reading::readIntInRange(level, u"value", model.minDpi, model.maxDpi);
        result.append(value);
    }
    return result;
}

} // namespace WebProfiles::Sections
