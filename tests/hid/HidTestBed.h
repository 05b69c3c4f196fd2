#pragma once

// Fake sysfs and /dev entries of USB HID devices for the real hidapi, built
// with umockdev. Only works in a process started under umockdev-wrapper.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QString>

// glib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <umockdev.h>
#pragma pop_macro("signals")

#include <linux/hidraw.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>
#include <memory>

class HidTestBed
{
public:
    struct UsbDevice
    {
        QString busAndPorts; // kernel name, e.g. "1-2"
        quint16 vendorId = 0x1a2b;
        quint16 productId = 0x00c3;
        QString manufacturer = QStringLiteral("Norvane");
        QString product = QStringLiteral("Kb");
        QString serial = QStringLiteral("SN1");
    };

    // Vendor page usage `usage`, 64-byte input and output reports.
    static QByteArray vendorDescriptor(quint8 usage)
    {
        QByteArray descriptor = QByteArray::fromHex("0600ff0901a101150026ff007508954009018102954009019102c0");
        descriptor[4] = char(usage);
        return descriptor;
    }

    HidTestBed()
        : m_testbed(umockdev_testbed_new())
    {
    }

    ~HidTestBed()
    {
        for (const QString &node : std::as_const(m_attached))
            umockdev_testbed_detach_ioctl(m_testbed, node.toUtf8().constData(), nullptr);
        for (UMockdevIoctlBase *handler : std::as_const(m_handlers))
            g_object_unref(handler);
        g_object_unref(m_testbed);
    }

    HidTestBed(const HidTestBed &) = delete;
    HidTestBed &operator=(const HidTestBed &) = delete;

    // umockdev_in_mock_environment() only turns true once a test bed exists.
    static bool preloaded() { return qEnvironmentVariable("LD_PRELOAD").contains(QLatin1String("umockdev-preload")); }

    // Returns the sysfs path of the USB device.
    QString addUsbDevice(const UsbDevice &device)
    {
        const QString path = QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/") + device.busAndPorts;
        add(QStringLiteral("P: %1\n"
                           "E: SUBSYSTEM=usb\n"
                           "E: DEVTYPE=usb_device\n"
                           "A: idVendor=%2\n"
                           "A: idProduct=%3\n"
                           "A: manufacturer=%4\n"
                           "A: product=%5\n"
                           "A: serial=%6\n"
                           "A: bcdDevice=0100\n")
                .arg(path)
                .arg(device.vendorId, 4, 16, QLatin1Char('0'))
                .arg(device.productId, 4, 16, QLatin1Char('0'))
                .arg(device.manufacturer, device.product, device.serial));
        m_usbDevices.insert(path, device);
        return QStringLiteral("/sys") + path;
    }

    // The sysfs path of node N's hidraw device.
    QString hidrawSysPath(int hidraw) const { return m_hidrawPaths.value(hidraw); }

    // Adds interface `number` with its HID device and hidraw node N; returns "/dev/hidrawN".
    QString addHidInterface(const QString &usbSysPath, int number, int hidraw, const QByteArray &descriptor)
    {
        const QString usbPath = usbSysPath.mid(4);
        const UsbDevice device = m_usbDevices.value(usbPath);
        const QString interfacePath = QStringLiteral("%1/%2:1.%3").arg(usbPath, device.busAndPorts).arg(number);
        add(QStringLiteral("P: %1\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nA: bInterfaceNumber=%2\n")
                .arg(interfacePath)
                .arg(number, 2, 10, QLatin1Char('0')));
        const QString hidName = QStringLiteral("0003:%1:%2.%3")
                                    .arg(device.vendorId, 4, 16, QLatin1Char('0'))
                                    .arg(device.productId, 4, 16, QLatin1Char('0'))
                                    .arg(++m_hidSequence, 4, 16, QLatin1Char('0'))
                                    .toUpper();
        return addHidAndNode(interfacePath + QLatin1Char('/') + hidName, device, hidraw, descriptor);
    }

    // A HID device on the USB bus that sits on no USB device (as uhid makes them).
    QString addVirtualHid(int hidraw, const QByteArray &descriptor)
    {
        UsbDevice device;
        device.serial = QStringLiteral("V1");
        const QString hidName = QStringLiteral("0003:1A2B:00C3.%1").arg(++m_hidSequence, 4, 16, QLatin1Char('0'));
        return addHidAndNode(QStringLiteral("/devices/virtual/misc/uhid/") + hidName, device, hidraw, descriptor);
    }

    void setAttribute(const QString &sysPath, const QString &name, const QString &value)
    {
        umockdev_testbed_set_attribute(m_testbed, sysPath.toUtf8().constData(), name.toUtf8().constData(),
                                       value.toUtf8().constData());
    }

    void remove(const QString &sysPath)
    {
        umockdev_testbed_remove_device(m_testbed, sysPath.toUtf8().constData());
    }

    // Removes the device's entries one by one, as a pass may meet them half
    // gone, and its links, so that a device can be added under the same names
    // again (remove() leaves them). Its nodes
    // stay in /dev; a device given their numbers later takes them over.
    void unplug(const QString &sysPath)
    {
        const QString root = rootDir();
        QDir(root + sysPath).removeRecursively();
        QStringList linkDirs;
        for (const QString &kind : {QStringLiteral("/sys/class/"), QStringLiteral("/sys/bus/")}) {
            const QString parent = root + kind;
            const QString below = kind == QLatin1String("/sys/bus/") ? QStringLiteral("/devices") : QString();
            for (const QString &dir : QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                linkDirs.append(parent + dir + below);
        }
        for (const QString &dir : std::as_const(linkDirs)) {
            for (const QFileInfo &link : QDir(dir).entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
                if (link.isSymLink() && !link.exists())
                    QFile::remove(link.filePath());
            }
        }
    }

    // Sends a uevent for the device to the udev monitors of this process,
    // as udev does once its rules have run. Adding a device sends "add" by
    // itself.
    void uevent(const QString &sysPath, const char *action)
    {
        umockdev_testbed_uevent(m_testbed, sysPath.toUtf8().constData(), action);
    }

    // The test's end of the node: what hidapi writes comes out here, what
    // the test writes here is what hidapi reads.
    int deviceSide(const QString &node)
    {
        return umockdev_testbed_get_dev_fd(m_testbed, node.toUtf8().constData());
    }

    QString error() const { return m_error; }

    // Where the test bed keeps /sys and /dev.
    QString rootDir() const
    {
        gchar *root = umockdev_testbed_get_root_dir(m_testbed);
        const QString result = QString::fromUtf8(root);
        g_free(root);
        return result;
    }

    // From now on every read and write on the node fails with EIO.
    void failReadsAndWrites(const QString &node)
    {
        const qsizetype index = m_attached.indexOf(node);
        if (index < 0)
            return;
        g_signal_connect(m_handlers.at(index), "handle-read", G_CALLBACK(&HidTestBed::failIo), nullptr);
        g_signal_connect(m_handlers.at(index), "handle-write", G_CALLBACK(&HidTestBed::failIo), nullptr);
    }

private:
    struct Descriptor
    {
        QByteArray bytes;
    };

    void add(const QString &description)
    {
        GError *error = nullptr;
        if (!umockdev_testbed_add_from_string(m_testbed, description.toUtf8().constData(), &error)) {
            m_error = QString::fromUtf8(error->message);
            g_error_free(error);
        }
    }

    QString addHidAndNode(const QString &hidPath, const UsbDevice &device, int hidraw, const QByteArray &descriptor)
    {
        add(QStringLiteral("P: %1\n"
                           "E: SUBSYSTEM=hid\n"
                           "E: HID_ID=0003:0000%2:0000%3\n"
                           "E: HID_NAME=%4 %5\n"
                           "E: HID_UNIQ=%6\n"
                           "H: report_descriptor=%7\n")
                .arg(hidPath)
                .arg(device.vendorId, 4, 16, QLatin1Char('0'))
                .arg(device.productId, 4, 16, QLatin1Char('0'))
                .arg(device.manufacturer, device.product, device.serial,
                     QString::fromLatin1(descriptor.toHex())));
        const QString node = QStringLiteral("/dev/hidraw%1").arg(hidraw);
        m_hidrawPaths.insert(hidraw, QStringLiteral("/sys%1/hidraw/hidraw%2").arg(hidPath).arg(hidraw));
        // A node left behind by an unplugged device is taken over, with the
        // report descriptor its ioctls were first given.
        const bool nodeLeft = m_attached.contains(node);
        // Its ioctls are answered before it shows: a pass may open it at once.
        if (!nodeLeft)
            attachHidraw(node, descriptor);
        add(QStringLiteral("P: %1/hidraw/hidraw%2\n"
                           "%5"
                           "E: SUBSYSTEM=hidraw\n"
                           "E: DEVNAME=%3\n"
                           "H: device/report_descriptor=%4\n")
                .arg(hidPath)
                .arg(hidraw)
                .arg(node, QString::fromLatin1(descriptor.toHex()),
                     nodeLeft ? QString() : QStringLiteral("N: hidraw%1\nA: dev=241:%1\n").arg(hidraw)));
        return node;
    }

    // Answers the two ioctls by which a node shows it is a hidraw node.
    void attachHidraw(const QString &node, const QByteArray &descriptor)
    {
        auto owned = std::make_unique<Descriptor>(Descriptor{descriptor});
        UMockdevIoctlBase *handler = umockdev_ioctl_base_new();
        g_signal_connect(handler, "handle-ioctl", G_CALLBACK(&HidTestBed::handleIoctl), owned.get());
        GError *error = nullptr;
        if (!umockdev_testbed_attach_ioctl(m_testbed, node.toUtf8().constData(), handler, &error)) {
            m_error = QString::fromUtf8(error->message);
            g_error_free(error);
        }
        m_handlers.append(handler);
        m_attached.append(node);
        m_descriptors.push_back(std::move(owned));
    }

    static gboolean handleIoctl(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer data)
    {
        const QByteArray &descriptor = static_cast<Descriptor *>(data)->bytes;
        UMockdevIoctlData *argument = umockdev_ioctl_client_get_arg(client);
        const gulong request = umockdev_ioctl_client_get_request(client);
        if (request == HIDIOCGRDESCSIZE) {
            UMockdevIoctlData *size = umockdev_ioctl_data_resolve(argument, 0, sizeof(int), nullptr);
            const int length = int(descriptor.size());
            std::memcpy(size->data, &length, sizeof length);
            umockdev_ioctl_client_complete(client, 0, 0);
        } else if (request == HIDIOCGRDESC) {
            UMockdevIoctlData *block =
                umockdev_ioctl_data_resolve(argument, 0, sizeof(hidraw_report_descriptor), nullptr);
            auto *report = reinterpret_cast<hidraw_report_descriptor *>(block->data);
            report->size = quint32(descriptor.size());
            std::memcpy(report->value, descriptor.constData(), std::size_t(descriptor.size()));
            umockdev_ioctl_client_complete(client, 0, 0);
        } else {
            umockdev_ioctl_client_complete(client, -1, ENOTTY);
        }
        return TRUE;
    }

    static gboolean failIo(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer)
    {
        umockdev_ioctl_client_complete(client, -1, EIO);
        return TRUE;
    }

    UMockdevTestbed *m_testbed;
    QHash<QString, UsbDevice> m_usbDevices;
    QHash<int, QString> m_hidrawPaths;
    QList<UMockdevIoctlBase *> m_handlers;
    QStringList m_attached;
    std::vector<std::unique_ptr<Descriptor>> m_descriptors;
    int m_hidSequence = 0;
    QString m_error;
};
