#pragma once

#include "hid/HidDevice.h"
#include "hid/IHidApi.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <cerrno>
#include <cstdint>
#include <deque>
#include <memory>

#include <poll.h>
#include <unistd.h>

// A scripted HID layer. The detector calls it on its own thread, the test
// thread changes it, so everything is behind one mutex.
class FakeHidApi : public NvHid::IHidApi
{
public:
    struct ReadResult
    {
        int result = 0;
        QByteArray data;
        QString errorText;
    };

    struct Node
    {
        NvHid::HidDeviceInfo info;
        NvHid::Result<QUuid, QString> containerId = QUuid();
        bool opens = true;
        // As for a node that shows before it is ready: its first opens fail,
        // or its id cannot be read through its first handles.
        int failingOpens = 0;
        int failingIdReads = 0;
        NvHid::HidReportLengths lengths;
    };

    // What a handle saw; lives on after the handle is closed.
    struct HandleLog
    {
        QList<QByteArray> writes;
        std::deque<ReadResult> reads;
        int writeResult = 0; // 0: the number of bytes given
        QString errorText;
        int closes = 0;
    };

    static NvHid::HidDeviceInfo usbInfo(const QString &path, quint16 usagePage, quint16 usage,
                                        quint16 vendorId = 0x1a2b, quint16 productId = 0x00c3)
    {
        NvHid::HidDeviceInfo info;
        info.path = path;
        info.vendorId = vendorId;
        info.productId = productId;
        info.product = QStringLiteral("Kb");
        info.manufacturer = QStringLiteral("Norvane");
        info.serialNumber = QStringLiteral("SN1");
        info.usagePage = usagePage;
        info.usage = usage;
        info.busType = NvHid::HidDeviceInfo::UsbBus;
        info.nodeIdentity = QStringLiteral("/sys/devices/x/") + path;
        return info;
    }

    void reset()
    {
        QMutexLocker locker(&m_mutex);
        m_monitored = false;
        takeEvents();
        m_nodes.clear();
        m_opens.clear();
        m_lastHandle.reset();
    }

    // While held, a pass waits at its enumeration: a test connects to a
    // detector, which starts as it is made, before its first pass announces.
    void holdEnumerations(bool held)
    {
        QMutexLocker locker(&m_mutex);
        m_held = held;
        if (!held)
            m_released.wakeAll();
    }

    void setNodes(const QList<Node> &nodes)
    {
        QMutexLocker locker(&m_mutex);
        m_nodes = nodes;
    }

    QList<Node> nodes() const
    {
        QMutexLocker locker(&m_mutex);
        return m_nodes;
    }

    int enumerations() const
    {
        QMutexLocker locker(&m_mutex);
        return m_enumerations;
    }

    // Returns once `passes` whole enumerations have run after the call, so
    // everything they emitted has been posted.
    bool waitForPasses(int passes, int timeoutMs = 5000)
    {
        QMutexLocker locker(&m_mutex);
        // The enumeration in progress may have read the old nodes; the one
        // after the last counted pass begins only when that pass has ended.
        const int target = m_enumerations + passes + 1;
        while (m_enumerations < target) {
            if (!m_enumerated.wait(&m_mutex, timeoutMs))
                return false;
        }
        return true;
    }

    int opens(const QString &path) const
    {
        QMutexLocker locker(&m_mutex);
        return m_opens.value(path);
    }

    QPair<quint16, quint16> lastFilter() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lastFilter;
    }

    std::shared_ptr<HandleLog> lastHandle() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lastHandle;
    }

    QList<NvHid::HidDeviceInfo> enumerate(quint16 vendorId, quint16 productId) override
    {
        QMutexLocker locker(&m_mutex);
        while (m_held)
            m_released.wait(&m_mutex);
        ++m_enumerations;
        m_lastFilter = {vendorId, productId};
        m_enumerated.wakeAll();
        QList<NvHid::HidDeviceInfo> result;
        for (const Node &node : std::as_const(m_nodes)) {
            if ((vendorId == 0 || node.info.vendorId == vendorId) && (productId == 0 || node.info.productId == productId))
                result.append(node.info);
        }
        return result;
    }

    std::unique_ptr<NvHid::IHidHandle> openPath(const QByteArray &path) override;

    // From now on the layer has a monitor, which tells of a node coming or
    // going when the test says so (announce); without, it has none.
    void setMonitored(bool monitored)
    {
        QMutexLocker locker(&m_mutex);
        m_monitored = monitored;
    }
    // One event from udev, as for a node plugged in or out.
    void announce() { m_events.wake(); }
    // Takes the announced events; true when there were any.
    bool takeEvents()
    {
        std::uint64_t count = 0;
        return ::read(m_events.descriptor(), &count, sizeof count) == ssize_t(sizeof count) && count > 0;
    }

    std::unique_ptr<NvHid::IHidMonitor> createMonitor(QString *reason) override;

private:
    friend class FakeHidHandle;

    // Readable while an announced event waits.
    NvHid::ReadWaker m_events;
    bool m_monitored = false;

    mutable QMutex m_mutex;
    QWaitCondition m_enumerated;
    QWaitCondition m_released;
    bool m_held = false;
    QList<Node> m_nodes;
    int m_enumerations = 0;
    QPair<quint16, quint16> m_lastFilter;
    QHash<QString, int> m_opens;
    std::shared_ptr<HandleLog> m_lastHandle;
};

class FakeHidHandle final : public NvHid::IHidHandle
{
public:
    FakeHidHandle(FakeHidApi::Node node, std::shared_ptr<FakeHidApi::HandleLog> log)
        : m_node(std::move(node))
        , m_log(std::move(log))
    {
    }

    ~FakeHidHandle() override { ++m_log->closes; }

    int readTimeout(unsigned char *data, std::size_t length, int) override
    {
        if (m_log->reads.empty())
            return 0;
        return takeRead(data, length);
    }

    // A scripted read at once; without one, waits until woken.
    int readUntilWoken(unsigned char *data, std::size_t length, int wakeDescriptor) override
    {
        if (!m_log->reads.empty())
            return takeRead(data, length);
        pollfd wake{wakeDescriptor, POLLIN, 0};
        while (::poll(&wake, 1, -1) < 0 && errno == EINTR) {
        }
        return WokenUp;
    }

    int write(const unsigned char *data, std::size_t length) override
    {
        m_log->writes.append(QByteArray(reinterpret_cast<const char *>(data), qsizetype(length)));
        return m_log->writeResult != 0 ? m_log->writeResult : int(length);
    }

    QString errorText() override { return m_log->errorText; }

    NvHid::Result<QUuid, QString> containerId() override { return m_node.containerId; }

    std::optional<NvHid::HidReportLengths> reportLengths() override { return m_node.lengths; }

private:
    int takeRead(unsigned char *data, std::size_t length)
    {
        const FakeHidApi::ReadResult next = m_log->reads.front();
        m_log->reads.pop_front();
        m_log->errorText = next.errorText;
        const std::size_t count = std::min(length, std::size_t(next.data.size()));
        std::copy_n(next.data.constData(), count, data);
        return next.result;
    }

    FakeHidApi::Node m_node;
    std::shared_ptr<FakeHidApi::HandleLog> m_log;
};

inline std::unique_ptr<NvHid::IHidMonitor> FakeHidApi::createMonitor(QString *reason)
{
    class Monitor final : public NvHid::IHidMonitor
    {
    public:
        explicit Monitor(FakeHidApi &api) : m_api(api) {}
        int descriptor() const override { return m_api.m_events.descriptor(); }
        bool takeEvents() override { return m_api.takeEvents(); }

    private:
        FakeHidApi &m_api;
    };
    QMutexLocker locker(&m_mutex);
    if (!m_monitored)
        return NvHid::IHidApi::createMonitor(reason);
    return std::make_unique<Monitor>(*this);
}

inline std::unique_ptr<NvHid::IHidHandle> FakeHidApi::openPath(const QByteArray &path)
{
    QMutexLocker locker(&m_mutex);
    const QString name = QString::fromLatin1(path);
    const int open = ++m_opens[name];
    for (const Node &node : std::as_const(m_nodes)) {
        if (node.info.path != name)
            continue;
        if (!node.opens || open <= node.failingOpens)
            return {};
        Node opened = node;
        if (open <= node.failingIdReads)
            opened.containerId = NvHid::Failure(QStringLiteral("not ready"));
        m_lastHandle = std::make_shared<HandleLog>();
        return std::make_unique<FakeHidHandle>(opened, m_lastHandle);
    }
    return {};
}
