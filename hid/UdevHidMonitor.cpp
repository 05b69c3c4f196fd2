#include "hid/UdevHidMonitor.h"

#include <libudev.h>

#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace NvHid::Udev {

namespace {

constexpr auto ControlSocket = "/run/udev/control";

class HidrawMonitor final : public IHidMonitor
{
public:
    HidrawMonitor(udev *context, udev_monitor *monitor)
        : m_context(context)
        , m_monitor(monitor)
    {
    }
    ~HidrawMonitor() override
    {
        udev_monitor_unref(m_monitor);
        udev_unref(m_context);
    }

    int descriptor() const override { return udev_monitor_get_fd(m_monitor); }

    bool takeEvents() override
    {
        bool hid = false;
        // Only what is already there: the socket is not read blocking.
        pollfd entry { descriptor(), POLLIN, 0 };
        while (::poll(&entry, 1, 0) > 0 && (entry.revents & POLLIN)) {
            udev_device *device = udev_monitor_receive_device(m_monitor);
            if (!device)
                break;
            // The filter lets hidraw events through only; checked all the same.
            const char *subsystem = udev_device_get_subsystem(device);
            hid = hid || (subsystem && std::strcmp(subsystem, "hidraw") == 0);
            udev_device_unref(device);
        }
        return hid;
    }

private:
    udev *m_context;
    udev_monitor *m_monitor;
};

} // namespace

bool daemonRuns()
{
    return ::access(ControlSocket, F_OK) == 0;
}

std::unique_ptr<IHidMonitor> createHidrawMonitor(QString *reason)
{
    const auto fail = [reason](const char *why) -> std::unique_ptr<IHidMonitor> {
        if (reason)
            *reason = QString::fromLatin1(why);
        return {};
    };
    udev *context = udev_new();
    if (!context)
        return fail("libudev cannot be used");
    udev_monitor *monitor = udev_monitor_new_from_netlink(context, "udev");
    if (!monitor) {
        udev_unref(context);
        return fail("no udev monitor can be made");
    }
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(monitor) < 0) {
        udev_monitor_unref(monitor);
        udev_unref(context);
        return fail("the udev monitor cannot receive");
    }
    return std::make_unique<HidrawMonitor>(context, monitor);
}

} // namespace NvHid::Udev
