#pragma once

#include "profiles/webimport/WebEnums.h"

#include "devices/abstraction/BindingTypes.h"
#include "profiles/properties/lighting/LightingRecords.h"
#include "keys/ids/DeviceKey.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// What a web document holds, read and checked but not yet applied to a
// profile: plain values, so reading needs no property kind and no storage.
// Enumerations the program numbers differently stay web values here.
namespace WebProfiles {

// A known device model and the sections a profile can hold for it.
struct ModelSections
{
    QString settingsKey; // "vid=0x%1&pid=0x%2"
    QString modelName;
    bool lighting = false;
    bool keyBindings = false;
    bool mediaDock = false;
    bool numpad = false;
    bool mouseDpi = false;
    // Program key to the device's own number; negative numbers mark keys
    // that have none.
    QHash<DeviceKey::Id, int> keyMapping;
    QList<DeviceProtocol::Bindings::BindingLayer> layers;
    // The DPI values a level may take, and how many levels.
    int minDpi = 0;
    int maxDpi = 0xFFFF;
    int maxDpiLevels = 255;
};

// A document picture as WebP bytes; empty when its data URL names no known
// picture type (it is then stored as an empty source).
struct Picture
{
    QByteArray webp;
    QString element; // its path in the document, for messages
};

struct LightingValues
{
    bool enabled = false;
    Lightings::LightingMode mode = Lightings::LightingMode::General;
    Lightings::Effect effect = Lightings::Effect::Static;
    Lightings::ColorMode colorMode = Lightings::ColorMode::SingleColor;
    Profiles::Lightings::ColorData colorData;
    Lightings::Direction direction = Lightings::Direction::Up;
    int speed = 0;
    int brightness = 0;
};

struct KeyBindingValues
{
    bool enabled = false;
    // Only layers the model has, in document order.
    QList<std::pair<DeviceProtocol::Bindings::BindingLayer, DeviceProtocol::Bindings::LayerBindings>> layers;
};

struct MediaDockSettings
{
    QColor menuColor;
    bool screenTurnOffEnabled = false;
    int screenTurnOffTimeout = 0; // seconds
    bool screensaverEnabled = false;
    MediaDock::ScreensaverMode screensaverMode = MediaDock::ScreensaverMode::Image;
    int screensaverTimeout = 0; // seconds
    MediaDock::ClockMode clockMode = MediaDock::ClockMode::Clock12h;
};

struct MediaDockValues
{
    // Empty: the settings group was unreadable and falls back to defaults.
    std::optional<MediaDockSettings> settings;
    Picture screensaver;
};

struct NumpadValues
{
    // Image keys only, in document order.
    QList<std::pair<DeviceKey::Id, Picture>> images;
};

struct DpiLevelValue
{
    int value = 0;
    bool enabled = false;
};

struct DeviceValues
{
    QString settingsKey;
    QString modelName;
    std::optional<LightingValues> lighting;
    std::optional<KeyBindingValues> keyBindings;
    std::optional<MediaDockValues> mediaDock;
    std::optional<NumpadValues> numpad;
    std::optional<QList<DpiLevelValue>> mouseDpi;
};

struct DocumentValues
{
    QString name;
    // Models of the document that are known, in the order they were given.
    QList<DeviceValues> devices;
};

} // namespace WebProfiles
