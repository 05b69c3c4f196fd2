#include "hid/IHidApi.h"

#include "hid/ReportDescriptor.h"
#include "hid/SysfsHidraw.h"

#include "foundation/Logging.h"

#include <hidapi.h>

#include <cerrno>
#include <mutex>

#include <unistd.h>

namespace NvHid {

NV_LOGGING_CATEGORY(lcSystemHidApi, "nv_hid.api")

namespace {

QString fromWide(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// hidapi keeps its last global error in one unguarded variable, which
// enumerating and opening both rewrite.
std::mutex &globalStateLock()
{
    static std::mutex lock;
    return lock;
}

// hidapi's hidraw backend frees and replaces a handle's error text inside
// every hid_read_timeout and hid_write, so a read and a write must never run
// on one hid_device at once. The node is therefore opened twice: reads go
// through one handle and writes through the other, each with its own error
// text, so a write never waits for a read blocked on the node.
class SystemHidHandle final : public IHidHandle
{
public:
    SystemHidHandle(hid_device *reader, hid_device *writer, QString path)
        : m_reader(reader)
        , m_writer(writer)
        , m_path(std::move(path))
    {
    }

    ~SystemHidHandle() override
    {
        hid_close(m_reader);
        hid_close(m_writer);
    }

    int readTimeout(unsigned char *data, std::size_t length, int timeoutMs) override
    {
        const std::lock_guard guard(m_readLock);
        const int result = hid_read_timeout(m_reader, data, length, timeoutMs);
        if (result < 0)
            setError(fromWide(hid_error(m_reader)));
        return result;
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
    void setError(const QString &text)
    {
        const std::lock_guard guard(m_errorLock);
        m_error = text;
    }

    hid_device *const m_reader;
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

    QList<HidDeviceInfo> enumerate(quint16 vendorId, quint16 productId) override
    {
        hid_device_info *list = nullptr;
        {
            const std::lock_guard guard(globalStateLock());
            list = hid_enumerate(vendorId, productId);
        }
        QList<HidDeviceInfo> result;
        for (const hid_device_info *element = list; element; element = element->next) {
            HidDeviceInfo info;
            info.path = QString::fromLatin1(element->path);
            info.vendorId = element->vendor_id;
            info.productId = element->product_id;
            info.serialNumber = fromWide(element->serial_number);
            info.manufacturer = fromWide(element->manufacturer_string);
            info.product = fromWide(element->product_string);
            info.usagePage = element->usage_page;
            info.usage = element->usage;
            info.busType = int(element->bus_type);
            info.nodeIdentity = SysfsHidraw::devicePath(info.path);
            result.append(info);
        }
        hid_free_enumeration(list);
        return result;
    }

    std::unique_ptr<IHidHandle> openPath(const QByteArray &path) override
    {
        hid_device *reader = nullptr;
        hid_device *writer = nullptr;
        {
            const std::lock_guard guard(globalStateLock());
            reader = hid_open_path(path.constData());
            writer = reader ? hid_open_path(path.constData()) : nullptr;
        }
        if (!writer) {
            if (reader)
                hid_close(reader);
            return {};
        }
        return std::make_unique<SystemHidHandle>(reader, writer, QString::fromLatin1(path));
    }

    bool accessDenied(const QByteArray &path) override
    {
        // hidapi opens the node for reading and writing.
        return ::access(path.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM);
    }
};

} // namespace

IHidApi &systemHidApi()
{
    static SystemHidApi api;
    return api;
}

} // namespace NvHid
