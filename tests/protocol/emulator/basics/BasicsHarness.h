#pragma once

// What the device-basics module tests share: a device description with every
// field those modules read, and the notifications one feature sent.

#include "protocol/emulator/EmulatorHarness.h"

#include <QTest>

namespace BasicsTest {

inline EmulatedDeviceDescription description()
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

inline QList<Note> notes(const EmulatorHarness &harness, uint8_t featureId)
{
    QList<Note> result;
    for (const SentPacket &packet : harness.sent) {
        if (packet.featureId == featureId && packet.requestId == 0)
            result.append({packet.sessionId, packet.commandId, packet.payload});
    }
    return result;
}

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace BasicsTest
