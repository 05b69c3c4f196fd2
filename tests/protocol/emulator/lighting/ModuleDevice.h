#pragma once

// One feature of an emulated device of a given description, with two open
// sessions: the first one is active, the second is open but not active.

#include "protocol/common/EmulatorHarness.h"

#include <QtEndian>

#include <cstring>

class ModuleDevice : public TwoSessionDevice
{
public:
    ModuleDevice(TD_FeatureId featureId, const EmulatedDeviceDescription &description)
        : TwoSessionDevice(description, nullptr, 0x11111111, 0x22222222)
        , feature(featureId)
    {
    }

    Answer send(uint8_t commandId, const QByteArray &parameters = {}, TD_SessionId session = 0)
    {
        return harness.request(session ? session : active, 7, feature, commandId, parameters);
    }
    uint8_t status(uint8_t commandId, const QByteArray &parameters = {}, TD_SessionId session = 0)
    {
        return send(commandId, parameters, session).status;
    }

    // This feature's notifications, in sending order.
    QList<Note> notes() const { return ::notes(harness, feature); }
    bool logged(const QString &line) const { return harness.log.contains(line); }

    TD_FeatureId feature;
};

inline QByteArray f32(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray out(4, '\0');
    qToLittleEndian(bits, out.data());
    return out;
}

constexpr uint8_t ok = TD_Status_Success;
