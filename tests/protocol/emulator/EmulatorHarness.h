#pragma once

// Drives one emulated device with packets and records what it sends and logs.

#include "protocol/emulator/EmulatorModule.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
        const Answer answer = request(0, 1, TD_FeatureId_Root, EmulatorRoot_OpenSession, parameters);
        return answer.status == TD_Status_Success ? TD_SessionId(answer.payload.at(4)) : TD_SessionId(0);
    }

    Answer close(TD_SessionId sessionId) { return request(sessionId, 2, TD_FeatureId_Root, EmulatorRoot_CloseSession); }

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
