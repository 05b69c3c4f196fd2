#pragma once

// Shared pieces of the macros tests: models with limits, events by name and
// a profile document reader.

#include "devices/abstraction/MacroTypes.h"
#include "devices/manifest/Manifest.h"
#include "profiles/properties/macros/MacrosDataProvider.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QUuid>

namespace MacrosTest {

using namespace DeviceProtocol::Macros;
using DeviceKey::Id;

inline DeviceManifest::Manifest manifest(const QString &modelName, std::optional<std::pair<int, int>> limits)
{
    DeviceManifest::Manifest result(DeviceManifest::UsbId{0x1F6B, 0x0101});
    DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::DeviceInfo> info;
    info.modelName = modelName;
    result.setConfig<DeviceManifest::FeatureId::DeviceInfo>(info);
    if (limits) {
        DeviceManifest::FeatureConfig<DeviceManifest::FeatureId::Macros> macros;
        macros.supportedInputDevices = {RecordedDevice::Keyboard};
        macros.maxMacrosCount = limits->first;
        macros.maxEventsCount = limits->second;
        result.setConfig<DeviceManifest::FeatureId::Macros>(macros);
    }
    return result;
}

// "Kestrel" holds 16 macros of 128 events, "Tiny" 2 of 4; "Plain" has no
// macros section.
inline void registerModels()
{
    Profiles::MacrosDataProvider::registerProviders({manifest(QStringLiteral("Kestrel"), std::pair{16, 128}),
                                                     manifest(QStringLiteral("Tiny"), std::pair{2, 4}),
                                                     manifest(QStringLiteral("Plain"), std::nullopt)});
}

inline Event press(Id key, uint64_t delay = 10)
{
    return Event{KeyboardKeyPressEvent{key}, delay};
}
inline Event release(Id key, uint64_t delay = 10)
{
    return Event{KeyboardKeyReleaseEvent{key}, delay};
}
inline Event click(Id button, uint64_t delay = 5)
{
    return Event{MouseButtonPressEvent{button}, delay};
}
inline Event unclick(Id button, uint64_t delay = 5)
{
    return Event{MouseButtonReleaseEvent{button}, delay};
}

inline const QList<Event> typeA{press(Id::Key_A, 20), release(Id::Key_A, 0)};

inline Macro macro(const QString &name, const QList<Event> &events = typeA, PlaybackMode mode = PlaybackMode::Once)
{
    return Macro{QUuid::createUuid(), name, MacroConfig{mode}, events};
}

inline QByteArray golden(const QString &name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing golden file");
    return file.readAll();
}

} // namespace MacrosTest
