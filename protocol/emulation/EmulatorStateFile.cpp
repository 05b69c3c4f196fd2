#include "protocol/emulation/EmulatorStateFile.h"

#include "foundation/Logging.h"
#include "foundation/SaveFile.h"
#include "protocol/emulator/EmulatorModule.h"
#include "protocol/emulator/EmulatorState.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <utility>

NV_LOGGING_CATEGORY(lcEmulatorState, "tandem.emulation_state")

namespace Tandem {

namespace {

constexpr int WriteDelayMs = 100;

// Builds nested JSON from the describers' sink calls.
class JsonBuilder
{
public:
    JsonBuilder() { m_stack.append(Frame {}); }

    QJsonObject result() const { return m_stack.first().object; }

    EmulatorStateSink sink()
    {
        return EmulatorStateSink {this,          &JsonBuilder::beginObject, &JsonBuilder::endObject,
                                  &JsonBuilder::beginArray, &JsonBuilder::endArray, &JsonBuilder::integer,
                                  &JsonBuilder::text,       &JsonBuilder::bytesHash};
    }

private:
    struct Frame
    {
        bool isArray = false;
        QString key;
        QJsonObject object;
        QJsonArray array;
    };

    static JsonBuilder *self(void *userData) { return static_cast<JsonBuilder *>(userData); }

    void put(const char *key, const QJsonValue &value)
    {
        Frame &top = m_stack.last();
        if (top.isArray)
            top.array.append(value);
        else if (key)
            top.object.insert(QString::fromUtf8(key), value);
    }

    void begin(const char *key, bool isArray)
    {
        Frame frame;
        frame.isArray = isArray;
        frame.key = key ? QString::fromUtf8(key) : QString();
        m_stack.append(frame);
    }

    void end()
    {
        if (m_stack.size() < 2)
            return; // an unbalanced describer loses its own frame only
        const Frame frame = m_stack.takeLast();
        const QByteArray key = frame.key.toUtf8();
        put(frame.key.isEmpty() ? nullptr : key.constData(),
            frame.isArray ? QJsonValue(frame.array) : QJsonValue(frame.object));
    }

    static void beginObject(void *userData, const char *key) { self(userData)->begin(key, false); }
    static void endObject(void *userData) { self(userData)->end(); }
    static void beginArray(void *userData, const char *key) { self(userData)->begin(key, true); }
    static void endArray(void *userData) { self(userData)->end(); }
    static void integer(void *userData, const char *key, int64_t value)
    {
        self(userData)->put(key, QJsonValue(qint64(value)));
    }
    static void text(void *userData, const char *key, const char *text, uint32_t length)
    {
        self(userData)->put(key, QString::fromUtf8(text, text ? qsizetype(length) : 0));
    }
    static void bytesHash(void *userData, const char *key, const uint8_t *data, uint64_t size)
    {
        const QByteArrayView bytes(reinterpret_cast<const char *>(data), data ? qsizetype(size) : 0);
        QJsonObject hash;
        hash.insert(QStringLiteral("sha256"),
                    QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        hash.insert(QStringLiteral("size"), qint64(bytes.size()));
        self(userData)->put(key, hash);
    }

    QList<Frame> m_stack;
};

QString serialOf(const EmulatedDevice *device)
{
    const char *serial = device->description.serialNumber;
    return serial ? QString::fromUtf8(serial) : QString();
}

// The device's entry and its hub nodes' into `document`; the caller holds
// the device's lock.
void describeWithNodes(const EmulatedDevice *device, bool present, QJsonObject &document)
{
    const QString hubSerial = serialOf(device);
    QJsonObject described = EmulatorStateFile::describe(device);
    described.insert(QStringLiteral("present"), present);
    document.insert(hubSerial, described);

    EmulatorNodeEntry nodes[16] {};
    TD_Buffer room {reinterpret_cast<uint8_t *>(nodes), uint16_t(std::size(nodes))};
    auto *hub = const_cast<EmulatedDevice *>(device);
    emulatorGetNodes(hub, &room);
    for (uint16_t i = 0; i < room.length && i < std::size(nodes); ++i) {
        const EmulatedDevice *node = emulatorFindNode(hub, nodes[i].nodeId);
        if (!node)
            continue;
        QJsonObject nodeEntry = EmulatorStateFile::describe(node);
        nodeEntry.insert(QStringLiteral("present"), present);
        nodeEntry.insert(QStringLiteral("hub"), hubSerial);
        nodeEntry.insert(QStringLiteral("node"), int(nodes[i].nodeId));
        nodeEntry.insert(QStringLiteral("connected"), nodes[i].connected != 0);
        document.insert(serialOf(node), nodeEntry);
    }
}

} // namespace

struct EmulatorStateFile::Impl
{
    struct Entry
    {
        const EmulatedDevice *device = nullptr;
        std::shared_ptr<std::recursive_mutex> lock;
    };

    QString path;
    mutable std::mutex devicesLock;
    QList<Entry> devices;
    // What devices that went held when they went, as a device keeps its
    // settings unplugged; a device of the same serial plugged again replaces it.
    QJsonObject departed;
    std::atomic<bool> scheduled {false};
    std::atomic<bool> quitting {false};
    QTimer *timer = nullptr;
    QByteArray written;
    // A write failed since the last one that landed: the next failures of
    // the run are not logged again.
    bool failing = false;
};

EmulatorStateFile *EmulatorStateFile::instance()
{
    static EmulatorStateFile *const file = []() -> EmulatorStateFile * {
        const QString path = qEnvironmentVariable("TAVRIN_EMULATOR_STATE");
        QCoreApplication *application = QCoreApplication::instance();
        if (path.isEmpty() || !application)
            return nullptr;
        // Kept to the process's end: transports may go after the application.
        auto *created = new EmulatorStateFile(path);
        created->moveToThread(application->thread());
        QObject::connect(application, &QCoreApplication::aboutToQuit, created, [created] {
            created->writeNow();
            created->impl()->quitting = true;
        });
        return created;
    }();
    return file;
}

EmulatorStateFile::EmulatorStateFile(const QString &path, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl()->path = path;
    // What a run killed while it wrote here left.
    CommonUtils::removeSaveLeftovers(QFileInfo(path).absolutePath());
    // A child, so that it moves to the application's thread with this object.
    impl()->timer = new QTimer(this);
    impl()->timer->setSingleShot(true);
    impl()->timer->setInterval(WriteDelayMs);
    connect(impl()->timer, &QTimer::timeout, this, [this] {
        impl()->scheduled = false;
        writeNow();
    });
}

EmulatorStateFile::~EmulatorStateFile() = default;

QString EmulatorStateFile::path() const
{
    return impl()->path;
}

void EmulatorStateFile::addDevice(const EmulatedDevice *device, std::shared_ptr<std::recursive_mutex> lock)
{
    if (!device || !lock)
        return;
    {
        std::lock_guard guard(impl()->devicesLock);
        impl()->devices.append(Impl::Entry {device, std::move(lock)});
    }
    touch();
}

void EmulatorStateFile::removeDevice(const EmulatedDevice *device)
{
    {
        std::lock_guard guard(impl()->devicesLock);
        for (qsizetype i = 0; i < impl()->devices.size(); ++i) {
            const Impl::Entry entry = impl()->devices.at(i);
            if (entry.device != device)
                continue;
            std::lock_guard deviceGuard(*entry.lock);
            describeWithNodes(device, false, impl()->departed);
            impl()->devices.removeAt(i);
            break;
        }
    }
    touch();
}

void EmulatorStateFile::touch()
{
    // What the devices held at quit is what the file keeps.
    if (impl()->quitting || impl()->scheduled.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!impl()->timer->isActive())
                impl()->timer->start();
        },
        Qt::QueuedConnection);
}

void EmulatorStateFile::writeNow()
{
    const QByteArray bytes = QJsonDocument(document()).toJson(QJsonDocument::Indented);
    if (bytes == impl()->written)
        return;
    // Not synced: what the devices hold now is written again at the next change.
    const CommonUtils::SaveResult saved =
        CommonUtils::saveFile(impl()->path, bytes, CommonUtils::ReadableByOthers, false);
    if (!saved) {
        // Once for each run of failures: each change of the devices tries anew.
        if (!std::exchange(impl()->failing, true))
            qCWarning(lcEmulatorState) << "Cannot write the emulator state to" << impl()->path << ":" << saved.error;
        return;
    }
    impl()->written = bytes;
    // Its link or file was never followed nor written.
    if (!saved.replaced.isEmpty())
        qCWarning(lcEmulatorState).noquote() << "The emulator state file" << impl()->path << "was" << saved.replaced
                                             << "- a file of this user's is written in its place";
    if (std::exchange(impl()->failing, false))
        qCInfo(lcEmulatorState) << "The emulator state is written to" << impl()->path << "again";
}

QJsonObject EmulatorStateFile::describe(const EmulatedDevice *device)
{
    JsonBuilder builder;
    const EmulatorStateSink sink = builder.sink();
    emulatorDescribeDevice(device, &sink);
    return builder.result();
}

QJsonObject EmulatorStateFile::document() const
{
    std::lock_guard guard(impl()->devicesLock);
    QJsonObject document = impl()->departed;
    for (const Impl::Entry &entry : impl()->devices) {
        std::lock_guard deviceGuard(*entry.lock);
        describeWithNodes(entry.device, true, document);
    }
    return document;
}

} // namespace Tandem
