#include "hid/IHidApi.h"

#include "hid/ReportDescriptor.h"
#include "hid/SysfsHidraw.h"
#include "hid/UdevHidEnumeration.h"
#include "hid/UdevHidMonitor.h"

#include "foundation/Logging.h"

#include <hidapi.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace NvHid {

NV_LOGGING_CATEGORY(lcSystemHidApi, "nv_hid.api")

namespace {

QString fromWide(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// hidapi keeps its last global error in one unguarded variable, which
// opening rewrites.
std::mutex &globalStateLock()
{
    static std::mutex lock;
    return lock;
}

// Reads go through a descriptor of the node of our own, read as hidapi's
// hidraw backend reads it (one report per read, the report id in front when
// the device numbers its reports). hidapi offers no way to wake a read that
// waits without a time-out; a poll on our descriptor and a wake-up
// descriptor can be. Writes go through hidapi. hidapi frees and replaces a
// handle's error text inside every hid_write, so the two never share a
// handle, and a write never waits for a read blocked on the node.
class SystemHidHandle final : public IHidHandle
{
public:
    SystemHidHandle(int reader, hid_device *writer, QString path)
        : m_reader(reader)
        , m_writer(writer)
        , m_path(std::move(path))
    {
    }

    ~SystemHidHandle() override
    {
        ::close(m_reader);
        hid_close(m_writer);
    }

    int readTimeout(unsigned char *data, std::size_t length, int timeoutMs) override
    {
        const std::lock_guard guard(m_readLock);
        pollfd entry { m_reader, POLLIN, 0 };
        const int ready = pollRetrying(&entry, 1, timeoutMs);
        if (ready <= 0)
            return ready == 0 ? 0 : failed(QStringLiteral("poll: %1").arg(errnoText()));
        return readReady(entry, data, length);
    }

    int readUntilWoken(unsigned char *data, std::size_t length, int wakeDescriptor) override
    {
        const std::lock_guard guard(m_readLock);
        for (;;) {
            pollfd entries[2] = { { m_reader, POLLIN, 0 }, { wakeDescriptor, POLLIN, 0 } };
            if (pollRetrying(entries, 2, -1) < 0)
                return failed(QStringLiteral("poll: %1").arg(errnoText()));
            if (entries[1].revents != 0)
                return WokenUp;
            const int result = readReady(entries[0], data, length);
            // A report that another reader of the node took first: wait on.
            if (result != 0)
                return result;
        }
    }

    int write(const unsigned char *data, std::size_t length) override
    {
        const std::lock_guard guard(m_writeLock);
        const int result = hid_write(m_writer, data, length);
        if (result < 0)
            setError(fromWide(hid_error(m_writer)));
        return result;
    }

    // The text of the latest failed call, copied while the call still held
    // its handle; "Success" while none failed.
    QString errorText() override
    {
        const std::lock_guard guard(m_errorLock);
        return m_error;
    }

    Result<QUuid, QString> containerId() override { return SysfsHidraw::containerId(m_path); }

    std::optional<HidReportLengths> reportLengths() override
    {
        const std::optional<QByteArray> descriptor = SysfsHidraw::reportDescriptor(m_path);
        if (!descriptor) {
            qCWarning(lcSystemHidApi) << "No report descriptor for" << m_path;
            return std::nullopt;
        }
        return reportLengthsFromDescriptor(*descriptor);
    }

private:
    static int pollRetrying(pollfd *entries, nfds_t count, int timeoutMs)
    {
        for (;;) {
            const int ready = ::poll(entries, count, timeoutMs);
            if (ready >= 0 || errno != EINTR)
                return ready;
        }
    }

    static QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

    // The read after a poll said the node has something: bytes, 0 for
    // nothing after all, -1 when the device is gone or the read fails.
    int readReady(const pollfd &entry, unsigned char *data, std::size_t length)
    {
        if (entry.revents & (POLLERR | POLLHUP | POLLNVAL))
            return failed(QStringLiteral("unexpected poll error (device disconnected)"));
        const ssize_t count = ::read(m_reader, data, length);
        if (count >= 0)
            return int(count);
        if (errno == EAGAIN || errno == EINPROGRESS || errno == EINTR)
            return 0;
        return failed(QStringLiteral("read: %1").arg(errnoText()));
    }

    int failed(const QString &text)
    {
        setError(text);
        return -1;
    }

    void setError(const QString &text)
    {
        const std::lock_guard guard(m_errorLock);
        m_error = text;
    }

    const int m_reader;
    hid_device *const m_writer;
    const QString m_path;

    // Each handle serves one call at a time.
    std::mutex m_readLock;
    std::mutex m_writeLock;

    std::mutex m_errorLock;
    QString m_error = QStringLiteral("Success");
};

class SystemHidApi final : public IHidApi
{
public:
    SystemHidApi()
    {
        if (hid_init() != 0)
            qCWarning(lcSystemHidApi) << "hid_init failed:" << fromWide(hid_error(nullptr));
    }

    // Our own listing, not hidapi's: it reads sysfs of devices that may go
    // while it reads them, and must skip them rather than fail.
    QList<HidDeviceInfo> enumerate(quint16 vendorId, quint16 productId) override
    {
        return Udev::enumerateHidraw(vendorId, productId);
    }

    std::unique_ptr<IHidHandle> openPath(const QByteArray &path) override
    {
        hid_device *writer = nullptr;
        {
            const std::lock_guard guard(globalStateLock());
            // hidapi checks that the node is a hidraw node.
            writer = hid_open_path(path.constData());
        }
        if (!writer)
            return {};
        const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (reader < 0) {
            hid_close(writer);
            return {};
        }
        return std::make_unique<SystemHidHandle>(reader, writer, QString::fromLatin1(path));
    }

    bool accessDenied(const QByteArray &path) override
    {
        // hidapi opens the node for reading and writing.
        return ::access(path.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM);
    }

    // Where no udev runs, libudev's monitor would never hear anything.
    std::unique_ptr<IHidMonitor> createMonitor(QString *reason) override
    {
        if (!Udev::daemonRuns()) {
            if (reason)
                *reason = QStringLiteral("udev is not running");
            return {};
        }
        return Udev::createHidrawMonitor(reason);
    }
};

} // namespace

IHidApi &systemHidApi()
{
    static SystemHidApi api;
    return api;
}

} // namespace NvHid
