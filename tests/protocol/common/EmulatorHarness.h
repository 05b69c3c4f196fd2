#pragma once

// Drives one emulated device with packets and records what it sends and logs;
// shared by the emulator's module tests.
//
// Link target: tavrin_test_emulator_harness.

#include "protocol/emulator/EmulatorModule.h"
#include "protocol/wire/CommandIds.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <array>
#include <vector>

// Only the session module, whatever other modules the build has by now.
struct RootOnlyTable
{
    RootOnlyTable() { entries[EmulatorModule_Root] = emulatorModuleTable[EmulatorModule_Root]; }
    std::array<const EmulatorModule *, EmulatorModule_Count> entries = {};
};

struct SentPacket
{
    TD_SessionId sessionId;
    uint8_t status;
    uint8_t requestId;
    uint8_t featureId;
    uint8_t commandId;
    QByteArray payload;
};

struct Answer
{
    uint8_t status = 0xEE;
    uint8_t requestId = 0;
    uint8_t featureId = 0;
    uint8_t commandId = 0;
    QByteArray payload;
};

class EmulatorHarness
{
public:
    explicit EmulatorHarness(const EmulatorModule *const *modules = rootOnly().entries.data(), bool withLog = true)
    {
        EmulatedDeviceDescription description = {};
        description.modelId = 0x1234;
        description.serialNumber = "SN0001";
        device = emulatorCreateDeviceWithModules(this, &description, nullptr, &EmulatorHarness::onSend,
                                                 withLog ? &EmulatorHarness::onLog : nullptr, modules);
    }
    // A device of the given description and hub nodes, with every module.
    EmulatorHarness(const EmulatedDeviceDescription &description, const EmulatedHubConfig *hubConfig)
    {
        device = emulatorCreateDevice(this, &description, hubConfig, &EmulatorHarness::onSend,
                                      &EmulatorHarness::onLog);
    }
    ~EmulatorHarness() { emulatorDestroyDevice(device); }
    EmulatorHarness(const EmulatorHarness &) = delete;
    EmulatorHarness &operator=(const EmulatorHarness &) = delete;

    // The response buffer is filled with 0xAB so that a stale or partial
    // answer shows; `capacity` bytes are offered, a guard byte follows.
    Answer request(TD_SessionId sessionId, uint8_t requestId, uint8_t featureId, uint8_t commandId,
                   const QByteArray &parameters = {}, uint16_t capacity = 512)
    {
        std::vector<uint8_t> in(parameters.begin(), parameters.end());
        TD_Packet packet = {};
        packet.status = TD_Status(0x55); // never read
        packet.requestId = requestId;
        packet.featureId = TD_FeatureId(featureId);
        packet.commandId = commandId;
        packet.parameters = in.empty() ? nullptr : in.data();
        packet.parametersLength = uint16_t(in.size());

        responseArea.assign(size_t(capacity) + 1, 0xAB);
        TD_Packet response = {};
        response.parameters = responseArea.data();
        response.parametersLength = capacity;
        emulatorHandleRequest(device, sessionId, &packet, &response);
        guardIntact = responseArea[capacity] == 0xAB;

        Answer answer;
        answer.status = response.status;
        answer.requestId = response.requestId;
        answer.featureId = response.featureId;
        answer.commandId = response.commandId;
        answer.payload = QByteArray(reinterpret_cast<const char *>(responseArea.data()), response.parametersLength);
        return answer;
    }

    // OpenSession on session 0; returns the new session id (0 on failure).
    TD_SessionId open(uint32_t connectionId = 0x11223344, uint8_t clientType = TD_Root_ClientType_Dunmore)
    {
        QByteArray parameters;
        for (int shift = 0; shift < 32; shift += 8)
            parameters.append(char((connectionId >> shift) & 0xFF));
        parameters.append(char(clientType));
        const Answer answer = request(0, 1, TD_FeatureId_Root, TD_Root_Command_OpenSession, parameters);
        return answer.status == TD_Status_Success ? TD_SessionId(answer.payload.at(4)) : TD_SessionId(0);
    }

    Answer close(TD_SessionId sessionId) { return request(sessionId, 2, TD_FeatureId_Root, TD_Root_Command_CloseSession); }

    void clear()
    {
        sent.clear();
        log.clear();
    }

    EmulatedDevice *device = nullptr;
    QList<SentPacket> sent;
    QStringList log;
    std::vector<uint8_t> responseArea;
    bool guardIntact = true;

private:
    static const RootOnlyTable &rootOnly()
    {
        static const RootOnlyTable table;
        return table;
    }
    static void onSend(void *userData, TD_SessionId sessionId, const TD_Packet *packet)
    {
        auto *self = static_cast<EmulatorHarness *>(userData);
        self->sent.append({sessionId, packet->status, packet->requestId, packet->featureId, packet->commandId,
                           QByteArray(reinterpret_cast<const char *>(packet->parameters), packet->parametersLength)});
    }
    static void onLog(void *userData, const char *line)
    {
        static_cast<EmulatorHarness *>(userData)->log.append(QString::fromUtf8(line));
    }
};

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// Little-endian 16 bits.
inline QByteArray u16(int value)
{
    return bytes({value & 0xFF, (value >> 8) & 0xFF});
}

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A notification as (session, id, payload) for compact comparisons.
struct Note
{
    TD_SessionId sessionId;
    uint8_t id;
    QByteArray payload;
    bool operator==(const Note &other) const
    {
        return sessionId == other.sessionId && id == other.id && payload == other.payload;
    }
};

inline char *toString(const Note &note)
{
    return QTest::toString(QStringLiteral("(session %1, notification %2, %3)")
                               .arg(note.sessionId)
                               .arg(note.id)
                               .arg(QString::fromLatin1(note.payload.toHex(' '))));
}

// The notifications of one feature the device sent, in sending order.
inline QList<Note> notes(const EmulatorHarness &harness, uint8_t featureId)
{
    QList<Note> result;
    for (const SentPacket &packet : harness.sent) {
        if (packet.featureId == featureId && packet.requestId == 0)
            result.append({packet.sessionId, packet.commandId, packet.payload});
    }
    return result;
}

// A device description with every field the device-basics modules read.
inline EmulatedDeviceDescription basicsDescription()
{
    EmulatedDeviceDescription d = {};
    d.modelId = 0x1234;
    d.hardwareRevision = 2;
    d.firmwareVersion = 0x10203;
    d.serialNumber = "SN0001";
    d.userDataStorageSize = 256;
    d.physicalLayout = 1; // ISO
    d.visualLayout = 3;   // FR
    return d;
}

// A device with two open sessions and nothing recorded yet: the first one is
// active, the second is open but not active.
struct TwoSessionDevice
{
    explicit TwoSessionDevice(const EmulatedDeviceDescription &description,
                              const EmulatedHubConfig *hubConfig = nullptr, uint32_t activeConnectionId = 0x11223344,
                              uint32_t inactiveConnectionId = 0x11223344)
        : harness(description, hubConfig)
    {
        active = harness.open(activeConnectionId);
        inactive = harness.open(inactiveConnectionId);
        harness.clear();
    }

    // The device's warning lines ("W: ...").
    QStringList warnings() const { return harness.log.filter(QStringLiteral("W: ")); }

    EmulatorHarness harness;
    TD_SessionId active = 0;
    TD_SessionId inactive = 0;
};
