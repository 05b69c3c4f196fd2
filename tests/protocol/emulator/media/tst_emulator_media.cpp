// Media dock, numpad and display unit modules of the emulated device, driven
// with packets: connection gating, chunked uploads with every way they are
// refused, ranged reads of stored items, and the notifications.

#include "protocol/common/EmulatorHarness.h"

#include <QTest>

namespace {

constexpr uint8_t ok = TD_Status_Success;

QByteArray le(uint64_t value, int width)
{
    QByteArray result;
    for (int i = 0; i < width; ++i)
        result.append(char((value >> (8 * i)) & 0xFF));
    return result;
}

QByteArray header(uint32_t totalSize, uint16_t width = 4, uint16_t height = 2, uint8_t format = 3)
{
    return le(totalSize, 4) + le(width, 2) + le(height, 2) + le(format, 1);
}

QByteArray noise(int size, int seed = 1)
{
    QByteArray result;
    for (int i = 0; i < size; ++i)
        result.append(char((i * 31 + seed * 7) & 0xFF));
    return result;
}

// One of the three modules with its key width and command ids.
struct Module
{
    uint8_t featureId;
    int keyBytes;
    uint8_t setCommand;
    uint8_t getCommand;
    uint8_t changedNotification;
};

constexpr Module numpad {TD_FeatureId_NumpadModule, 2, 2, 3, 2};
constexpr Module mediaDock {TD_FeatureId_MediaDockModule, 1, 7, 6, 4};
constexpr Module displayUnit {TD_FeatureId_DisplayUnit, 1, 5, 4, 3};

class Device
{
public:
    explicit Device(uint8_t mediaDockState = 1, uint8_t numpadState = 1)
    {
        EmulatedDeviceDescription description = {};
        description.modelId = 0x1001;
        description.serialNumber = "SN0001";
        description.mediaDockState = mediaDockState;
        description.mediaDockPosition = 1;
        description.numpadState = numpadState;
        description.numpadPosition = 2;
        description.mediaSlotCount = 2;
        description.displayTargetCount = 3;
        description.displayTargetMask = 0b011;
        device = emulatorCreateDevice(this, &description, nullptr, &Device::onSend, &Device::onLog);
        session = open();
    }
    ~Device() { emulatorDestroyDevice(device); }
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    TD_SessionId open()
    {
        const Answer answer = request(0, TD_FeatureId_Root, 1, le(0x11223344 + opened++, 4) + le(1, 1));
        return answer.status == ok ? TD_SessionId(answer.payload.at(4)) : TD_SessionId(0);
    }

    Answer request(TD_SessionId sessionId, uint8_t featureId, uint8_t commandId, const QByteArray &parameters = {},
                   uint16_t capacity = 1024)
    {
        std::vector<uint8_t> in(parameters.begin(), parameters.end());
        TD_Packet packet = {};
        packet.requestId = 7;
        packet.featureId = TD_FeatureId(featureId);
        packet.commandId = commandId;
        packet.parameters = in.empty() ? nullptr : in.data();
        packet.parametersLength = uint16_t(in.size());
        std::vector<uint8_t> out(capacity, 0xAB);
        TD_Packet response = {};
        response.parameters = out.data();
        response.parametersLength = capacity;
        emulatorHandleRequest(device, sessionId, &packet, &response);
        return Answer {response.status, response.requestId, response.featureId, response.commandId,
                       QByteArray(reinterpret_cast<const char *>(out.data()), response.parametersLength)};
    }
    Answer send(uint8_t featureId, uint8_t commandId, const QByteArray &parameters = {}, uint16_t capacity = 1024)
    {
        return request(session, featureId, commandId, parameters, capacity);
    }

    QByteArray key(const Module &module, int key) const { return le(uint64_t(key), module.keyBytes); }
    uint8_t upload(const Module &module, int key, uint32_t offset, const QByteArray &bytes)
    {
        return send(module.featureId, module.setCommand, this->key(module, key) + le(offset, 4) + bytes).status;
    }
    Answer download(const Module &module, int key, uint32_t offset, uint32_t size)
    {
        return send(module.featureId, module.getCommand, this->key(module, key) + le(offset, 4) + le(size, 4));
    }

    // Notifications of one feature, as (session, id, payload hex).
    QStringList notes(uint8_t featureId) const
    {
        QStringList result;
        for (const SentPacket &packet : sent) {
            if (packet.featureId == featureId && packet.requestId == 0)
                result.append(QStringLiteral("%1 %2 %3")
                                      .arg(packet.sessionId)
                                      .arg(packet.commandId)
                                      .arg(QString::fromLatin1(packet.payload.toHex())));
        }
        return result;
    }
    bool logged(const QString &line) const { return log.contains(line); }
    void clear()
    {
        sent.clear();
        log.clear();
    }

    EmulatedDevice *device = nullptr;
    TD_SessionId session = 0;
    QList<SentPacket> sent;
    QStringList log;

private:
    static void onSend(void *userData, TD_SessionId sessionId, const TD_Packet *packet)
    {
        static_cast<Device *>(userData)->sent.append(
                {sessionId, packet->status, packet->requestId, packet->featureId, packet->commandId,
                 QByteArray(reinterpret_cast<const char *>(packet->parameters), packet->parametersLength)});
    }
    static void onLog(void *userData, const char *line)
    {
        static_cast<Device *>(userData)->log.append(QString::fromUtf8(line));
    }
    int opened = 0;
};

} // namespace

using Chunks = QList<QPair<int, QByteArray>>; // (offset, bytes); offset -1: another key's header at 0

Q_DECLARE_METATYPE(Module)

class TestEmulatorMedia : public QObject
{
    Q_OBJECT

private slots:
    void uploadAndRead_data();
    void uploadAndRead();
    void refusedUploads_data();
    void refusedUploads();
    void ranges_data();
    void ranges();
    void moduleConnection();
    void mediaDockSettings();
    void playbackTexts_data();
    void playbackTexts();
    void displayTargets();
    void displaySlots();
};

void TestEmulatorMedia::uploadAndRead_data()
{
    QTest::addColumn<Module>("module");
    QTest::newRow("numpad") << numpad;
    QTest::newRow("media dock") << mediaDock;
    QTest::newRow("display unit") << displayUnit;
}

// A 25-byte stream in two requests: the header with 7 data bytes, then 9.
void TestEmulatorMedia::uploadAndRead()
{
    QFETCH(Module, module);
    Device device;
    const QByteArray data = noise(16);
    QCOMPARE(device.upload(module, 1, 0, header(25) + data.left(7)), ok);
    QVERIFY(device.notes(module.featureId).isEmpty());
    QCOMPARE(device.upload(module, 1, 16, data.mid(7)), ok);
    const QString session = QString::number(device.session);
    QCOMPARE(device.notes(module.featureId),
             QStringList {QStringLiteral("%1 %2 %3%4")
                                  .arg(session)
                                  .arg(module.changedNotification)
                                  .arg(session.toInt(), 2, 16, QLatin1Char('0'))
                                  .arg(QString::fromLatin1(device.key(module, 1).toHex()))});

    QCOMPARE(device.download(module, 1, 0, 25).payload, header(25) + data);
    QCOMPARE(device.download(module, 1, 0, 9).payload, header(25));
    QCOMPARE(device.download(module, 1, 9, 16).payload, data);
    QCOMPARE(device.download(module, 1, 20, 5).payload, data.mid(11));
    // A stream of the header alone is whole with its first request.
    QCOMPARE(device.upload(module, 0, 0, header(9)), ok);
    QCOMPARE(device.download(module, 0, 0, 9).payload, header(9));
}

void TestEmulatorMedia::refusedUploads_data()
{
    QTest::addColumn<Module>("module");
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QString>("warning");

    const QByteArray start = header(25) + noise(7);
    for (const Module &module : {numpad, mediaDock, displayUnit}) {
        const QByteArray name = module.featureId == TD_FeatureId_NumpadModule ? "numpad: "
                                : module.featureId == TD_FeatureId_MediaDockModule ? "media dock: "
                                                                                   : "display unit: ";
        const char *prefix = module.featureId == TD_FeatureId_DisplayUnit ? "W: Set media data failed. "
                                                                          : "W: Set image failed. ";
        const auto row = [&](const char *text, Chunks chunks, QList<int> statuses, const char *warning) {
            QTest::newRow((name + text).constData())
                    << module << chunks << statuses << QString::fromLatin1(prefix) + QLatin1String(warning);
        };
        row("wrong offset closes the upload", Chunks {{0, start}, {15, noise(9)}, {16, noise(9)}}, {0, 5, 5},
            "Invalid offset: 15");
        row("chunk past the total", Chunks {{0, start}, {16, noise(10)}}, {0, 5}, "Invalid chunk size");
        row("data before any header", Chunks {{9, noise(4)}}, {5}, "Transaction is not started yet, invalid offset: 9");
        row("another key while one is open", Chunks {{0, start}, {-1, header(9)}, {16, noise(9)}}, {0, 5, 5},
            module.featureId == TD_FeatureId_NumpadModule       ? "Transaction key id mismatch: 2"
            : module.featureId == TD_FeatureId_MediaDockModule ? "Transaction image type mismatch: 2"
                                                                : "Transaction mismatch for slot: 2");
        row("total below the header", Chunks {{0, header(8)}}, {5},
            module.featureId == TD_FeatureId_DisplayUnit ? "Invalid media size: 8" : "Invalid image size: 8");
        row("total above the bound", Chunks {{0, header(8u * 1024u * 1024u + 1u)}}, {5},
            module.featureId == TD_FeatureId_DisplayUnit ? "Invalid media size: 8388609" : "Invalid image size: 8388609");
        row("header chunk too short for the header", Chunks {{0, header(25).left(8)}}, {11}, "Invalid request size");
    }
}

void TestEmulatorMedia::refusedUploads()
{
    QFETCH(Module, module);
    QFETCH(Chunks, chunks);
    QFETCH(QList<int>, statuses);
    QFETCH(QString, warning);

    // The display unit has slots 0 and 1 only.
    const int key = 1;
    const int other = module.featureId == TD_FeatureId_DisplayUnit ? 0 : 2;
    if (other != 2)
        warning.replace(QLatin1String("slot: 2"), QLatin1String("slot: 0"));
    Device device;
    QList<int> answered;
    for (const auto &[offset, bytes] : chunks)
        answered.append(offset < 0 ? device.upload(module, other, 0, bytes) : device.upload(module, key, offset, bytes));
    QCOMPARE(answered, statuses);
    QVERIFY2(device.logged(warning), qPrintable(device.log.join(QLatin1Char('\n'))));
    // Nothing was stored under the key.
    QCOMPARE(device.download(module, key, 0, 9).status, uint8_t(TD_Status_InvalidState));
}

void TestEmulatorMedia::ranges_data()
{
    QTest::addColumn<Module>("module");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("status");

    for (const Module &module : {numpad, mediaDock, displayUnit}) {
        const QByteArray name = module.featureId == TD_FeatureId_NumpadModule ? "numpad: "
                                : module.featureId == TD_FeatureId_MediaDockModule ? "media dock: "
                                                                                   : "display unit: ";
        QTest::newRow((name + "header chunk smaller than the header").constData()) << module << 0 << 8 << 5;
        QTest::newRow((name + "inside the header").constData()) << module << 4 << 10 << 0;
        QTest::newRow((name + "to the end").constData()) << module << 9 << 16 << 0;
        QTest::newRow((name + "past the end").constData()) << module << 9 << 17 << 5;
        QTest::newRow((name + "beyond the response").constData()) << module << 0 << 25 << 11;
    }
}

void TestEmulatorMedia::ranges()
{
    QFETCH(Module, module);
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(int, status);

    Device device;
    const QByteArray stream = header(25) + noise(16);
    QCOMPARE(device.upload(module, 1, 0, stream), ok);
    const uint16_t capacity = 24;
    const Answer answer = device.send(module.featureId, module.getCommand,
                                      device.key(module, 1) + le(uint32_t(offset), 4) + le(uint32_t(size), 4), capacity);
    QCOMPARE(int(answer.status), status);
    QCOMPARE(answer.payload, status == ok ? stream.mid(offset, size) : QByteArray());
    // Exactly the request size is accepted.
    QCOMPARE(device.send(module.featureId, module.getCommand, device.key(module, 1) + le(0, 4) + le(9, 4) + "x").status,
             uint8_t(TD_Status_InvalidSize));
}

void TestEmulatorMedia::moduleConnection()
{
    Device device(0, 0);
    const TD_SessionId second = device.open();
    QVERIFY(second != 0);
    device.clear();

    QCOMPARE(device.send(mediaDock.featureId, 2).status, uint8_t(TD_Status_InvalidState));
    QVERIFY(device.logged("W: Get config failed. Module is not connected"));
    QCOMPARE(device.upload(numpad, 1, 0, header(9)), uint8_t(TD_Status_InvalidState));
    QCOMPARE(device.send(mediaDock.featureId, 1).payload, le(0x0100, 2)); // Disconnected, Left

    // The emulated state takes effect from any session, and every session hears of it.
    QCOMPARE(device.request(second, mediaDock.featureId, 240, le(0x0201, 2)).status, ok);
    QCOMPARE(device.request(second, numpad.featureId, 240, le(0x0201, 2)).status, ok);
    QCOMPARE(device.notes(mediaDock.featureId),
             (QStringList {QStringLiteral("%1 1 0102").arg(device.session), QStringLiteral("%1 1 0102").arg(second)}));
    QCOMPARE(device.notes(numpad.featureId),
             (QStringList {QStringLiteral("%1 1 0102").arg(device.session), QStringLiteral("%1 1 0102").arg(second)}));
    QCOMPARE(device.send(mediaDock.featureId, 2).status, ok);
    QCOMPARE(device.upload(numpad, 1, 0, header(9)), ok);
    // Only the active session changes images.
    QCOMPARE(device.request(second, numpad.featureId, 2, le(1, 2) + le(0, 4) + header(9)).status,
             uint8_t(TD_Status_NotActive));

    // Posted events report a change only.
    device.clear();
    EmulatorEvent event = {};
    event.first = 1;
    event.second = 2;
    emulatorPostEvent(device.device, EmulatorEvent_MediaDockState, &event);
    emulatorPostEvent(device.device, EmulatorEvent_NumpadState, &event);
    QVERIFY(device.sent.isEmpty());
    event.second = 1;
    emulatorPostEvent(device.device, EmulatorEvent_MediaDockState, &event);
    emulatorPostEvent(device.device, EmulatorEvent_NumpadState, &event);
    QCOMPARE(device.notes(mediaDock.featureId).size(), 2);
    QCOMPARE(device.notes(numpad.featureId).size(), 2);
    QCOMPARE(device.send(numpad.featureId, 1).payload, le(0x0101, 2));
}

void TestEmulatorMedia::mediaDockSettings()
{
    Device device;
    const QByteArray config = QByteArray::fromHex("ff280001021e003c00");
    QCOMPARE(device.send(mediaDock.featureId, 3, config).status, ok);
    QCOMPARE(device.send(mediaDock.featureId, 2).payload, config);
    QCOMPARE(device.send(mediaDock.featureId, 3, config.left(8)).status, uint8_t(TD_Status_InvalidSize));
    QCOMPARE(device.send(mediaDock.featureId, 5, le(256, 8)).status, ok);
    QCOMPARE(device.send(mediaDock.featureId, 4).payload, le(256, 8));
    QCOMPARE(device.send(mediaDock.featureId, 9, QByteArray::fromHex("03414243")).status, ok);
    QCOMPARE(device.send(mediaDock.featureId, 8).payload, QByteArray::fromHex("03414243"));
    QCOMPARE(device.send(mediaDock.featureId, 9, QByteArray::fromHex("034142")).status, uint8_t(TD_Status_InvalidSize));
    QVERIFY(device.logged("W: Set profile info failed. Invalid name size"));
    QCOMPARE(device.send(mediaDock.featureId, 8).payload, QByteArray::fromHex("03414243"));

    const auto note = [&](int id, const char *payload) {
        return QString::number(device.session) + QLatin1Char(' ') + QString::number(id) + QLatin1Char(' ')
               + QString::number(device.session, 16).rightJustified(2, QLatin1Char('0')) + QLatin1String(payload);
    };
    QCOMPARE(device.notes(mediaDock.featureId),
             (QStringList {note(2, "ff280001021e003c00"), note(3, "0001000000000000"), note(5, "03414243")}));
}

void TestEmulatorMedia::playbackTexts_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("warning");

    QTest::newRow("all three texts") << QByteArray::fromHex("015300d70001410004536f6e67") << 0 << QString();
    QTest::newRow("empty texts") << QByteArray::fromHex("0100000000000000") << 0 << QString();
    QTest::newRow("bytes after the track are ignored") << QByteArray::fromHex("0100000000000000ff") << 0 << QString();
    QTest::newRow("seven bytes") << QByteArray::fromHex("01000000000000") << 11
                                 << "W: Set playback info failed. Invalid buffer size";
    QTest::newRow("artist longer than the rest") << QByteArray::fromHex("0100000000024100 00") << 11
                                                 << "W: Set playback info failed. Invalid artist name size";
    QTest::newRow("album longer than the rest") << QByteArray::fromHex("01000000000003000000") << 11
                                                << "W: Set playback info failed. Invalid album name size";
    QTest::newRow("track longer than the rest") << QByteArray::fromHex("01000000000000034100") << 11
                                                << "W: Set playback info failed. Invalid track name size";
}

void TestEmulatorMedia::playbackTexts()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QString, warning);

    Device device;
    const QByteArray before = QByteArray::fromHex("0207000800014101420143");
    QCOMPARE(device.send(mediaDock.featureId, 11, before).status, ok);
    QCOMPARE(int(device.send(mediaDock.featureId, 11, request).status), status);
    const QByteArray stored = device.send(mediaDock.featureId, 10).payload;
    if (status == ok)
        QCOMPARE(stored, request.left(stored.size()));
    else
        QCOMPARE(stored, before); // unchanged
    if (!warning.isEmpty())
        QVERIFY(device.logged(warning));
}

void TestEmulatorMedia::displayTargets()
{
    Device device;
    const uint8_t du = TD_FeatureId_DisplayUnit;
    QCOMPARE(device.send(du, 1).payload, QByteArray::fromHex("020303"));
    QCOMPARE(device.send(du, 2, le(0, 1)).payload, QByteArray::fromHex("e001e00100" "6400"));
    QCOMPARE(device.send(du, 2, le(2, 1)).status, uint8_t(TD_Status_InvalidParameter));
    QVERIFY(device.logged("W: Get target config failed. Display unit not available at the specified index. 2"));
    QCOMPARE(device.send(du, 2, le(3, 1)).status, uint8_t(TD_Status_InvalidParameter));
    QVERIFY(device.logged("W: Get target config failed. Invalid index"));

    const QByteArray same = le(1, 1) + QByteArray::fromHex("e001e001006400");
    QCOMPARE(device.send(du, 3, same).status, ok);
    QVERIFY(device.notes(du).isEmpty());
    QByteArray brighter = same;
    brighter[6] = char(50);
    QCOMPARE(device.send(du, 3, brighter).status, ok);
    QCOMPARE(device.notes(du), QStringList {QStringLiteral("%1 2 %2%3").arg(device.session)
                                                   .arg(device.session, 2, 16, QLatin1Char('0'))
                                                   .arg(QString::fromLatin1(brighter.toHex()))});
    QCOMPARE(device.send(du, 2, le(1, 1)).payload, brighter.mid(1));
    QCOMPARE(device.send(du, 3, brighter.left(7)).status, uint8_t(TD_Status_InvalidSize));
}

void TestEmulatorMedia::displaySlots()
{
    Device device;
    const uint8_t du = TD_FeatureId_DisplayUnit;
    // A slot that was never written, and one that does not exist.
    QCOMPARE(device.download(displayUnit, 0, 0, 9).status, uint8_t(TD_Status_InvalidState));
    QVERIFY(device.logged("W: Get image failed. No image is set for the requested index"));
    QCOMPARE(device.download(displayUnit, 2, 0, 9).status, uint8_t(TD_Status_InvalidParameter));

    // An open upload survives a request for a missing slot, not one for another slot.
    const QByteArray item = header(209) + noise(200);
    QCOMPARE(device.upload(displayUnit, 0, 0, item.left(109)), ok);
    QCOMPARE(device.upload(displayUnit, 2, 109, item.mid(109)), uint8_t(TD_Status_InvalidParameter));
    QCOMPARE(device.upload(displayUnit, 0, 109, item.mid(109)), ok);
    QCOMPARE(device.download(displayUnit, 0, 0, 209).payload, item);
    QCOMPARE(device.notes(du).size(), 1);

    // A slot keeps its media until a new upload completes.
    QCOMPARE(device.upload(displayUnit, 0, 0, header(20) + noise(5, 2)), ok);
    QCOMPARE(device.download(displayUnit, 0, 0, 209).payload, item);
    // The open upload of slot 0 is dropped by one for slot 1; media of format None is no media.
    QCOMPARE(device.upload(displayUnit, 1, 0, header(9, 1, 1, 0)), uint8_t(TD_Status_InvalidParameter));
    QVERIFY(device.logged("W: Set media data failed. Transaction mismatch for slot: 1"));
    QCOMPARE(device.upload(displayUnit, 1, 0, header(9, 1, 1, 0)), ok);
    QCOMPARE(device.download(displayUnit, 1, 0, 9).status, uint8_t(TD_Status_InvalidState));
    QCOMPARE(device.request(device.open(), du, 5, le(0, 1) + le(0, 4) + header(9)).status,
             uint8_t(TD_Status_NotActive));
    QVERIFY(device.logged("W: Set media data. Current session is not active"));
}

QTEST_GUILESS_MAIN(TestEmulatorMedia)
#include "tst_emulator_media.moc"
