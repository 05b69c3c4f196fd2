#pragma once

// An emulated device of a given description with two open sessions: the
// first one is active, the second is open but not active.

#include "protocol/emulator/EmulatorHarness.h"

#include <QtEndian>

#include <cstring>

struct Note
{
    TD_SessionId sessionId;
    uint8_t id;
    QByteArray payload;
};

class ModuleDevice
{
public:
    ModuleDevice(TD_FeatureId featureId, const EmulatedDeviceDescription &description)
        : harness(description, nullptr)
        , feature(featureId)
    {
        active = harness.open(0x11111111);
        passive = harness.open(0x22222222);
        harness.clear();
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
    QList<Note> notes() const
    {
        QList<Note> result;
        for (const SentPacket &packet : harness.sent) {
            if (packet.featureId == feature && packet.requestId == 0)
                result.append({packet.sessionId, packet.commandId, packet.payload});
        }
        return result;
    }
    bool logged(const QString &line) const { return harness.log.contains(line); }

    EmulatorHarness harness;
    TD_FeatureId feature;
    TD_SessionId active = 0;
    TD_SessionId passive = 0;
};

inline QByteArray u16(int value)
{
    return bytes({value & 0xFF, (value >> 8) & 0xFF});
}

inline QByteArray f32(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray out(4, '\0');
    qToLittleEndian(bits, out.data());
    return out;
}

constexpr uint8_t ok = TD_Status_Success;
