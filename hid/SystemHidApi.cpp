#include "hid/IHidApi.h"

#include "hid/ReportDescriptor.h"
#include "hid/SysfsHidraw.h"

#include "foundation/Logging.h"

#include <hidapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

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

// hidapi's hidraw backend frees and replaces the handle's error text inside
// every hid_read_timeout and hid_write, so a read and a write running at once
// on one handle free the same string twice. Calls on a handle are therefore
// serialised; a read waits in short slices and gives way to a waiting write,
// which so waits for one slice at most.
class SystemHidHandle final : public IHidHandle
{
public:
    static constexpr int readSliceMs = 5;

    SystemHidHandle(hid_device *device, QString path)
        : m_device(device)
        , m_path(std::move(path))
    {
    }

    ~SystemHidHandle() override { hid_close(m_device); }

    int readTimeout(unsigned char *data, std::size_t length, int timeoutMs) override
    {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
        for (;;) {
            int slice = readSliceMs;
            if (timeoutMs >= 0) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
                slice = int(std::clamp<qint64>(left, 0, readSliceMs));
            }
            {
                std::unique_lock lock(m_ioLock);
                m_writeDone.wait(lock, [this] { return m_writersWaiting == 0; });
                const int result = hid_read_timeout(m_device, data, length, slice);
                if (result < 0)
                    setError(fromWide(hid_error(m_device)));
                if (result != 0)
                    return result;
            }
            if (timeoutMs >= 0 && Clock::now() >= deadline)
                return 0;
        }
    }

    int write(const unsigned char *data, std::size_t length) override
    {
        ++m_writersWaiting;
        std::unique_lock lock(m_ioLock);
        --m_writersWaiting;
        const int result = hid_write(m_device, data, length);
        if (result < 0)
            setError(fromWide(hid_error(m_device)));
        lock.unlock();
        m_writeDone.notify_all();
        return result;
    }

    // The text of the latest failed call, copied while the call still held
    // the handle; "Success" while none failed.
    QString errorText() override
    {
        const std::lock_guard guard(m_errorLock);
        return m_error;
    }

    std::expected<QUuid, QString> containerId() override { return SysfsHidraw::containerId(m_path); }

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

    hid_device *m_device;
    const QString m_path;

    std::mutex m_ioLock;
    std::condition_variable m_writeDone;
    std::atomic<int> m_writersWaiting = 0;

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
        hid_device *device = nullptr;
        {
            const std::lock_guard guard(globalStateLock());
            device = hid_open_path(path.constData());
        }
        if (!device)
            return {};
        return std::make_unique<SystemHidHandle>(device, QString::fromLatin1(path));
    }
};

} // namespace

IHidApi &systemHidApi()
{
    static SystemHidApi api;
    return api;
}

} // namespace NvHid
