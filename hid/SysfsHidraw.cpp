#include "hid/SysfsHidraw.h"

#include "foundation/Logging.h"

#include <QFile>
#include <QFileInfo>

namespace NvHid::SysfsHidraw {

NV_LOGGING_CATEGORY(lcSysfsHidraw, "nv_hid.sysfs")

namespace {

// Fixed namespace of the name-based container ids.
constexpr QUuid containerNamespace{0x6b1f0c2e, 0x94d3, 0x4a57, 0x8e, 0x21, 0x3c, 0x5d, 0x7a, 0x90, 0xb4, 0x18};

QString classEntry(const QString &nodePath)
{
    const QString name = QFileInfo(nodePath).fileName();
    if (!name.startsWith(QLatin1String("hidraw")))
        return {};
    return QStringLiteral("/sys/class/hidraw/") + name;
}

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool isUsbDevice(const QString &sysfsDir)
{
    const std::optional<QByteArray> uevent = readFile(sysfsDir + QLatin1String("/uevent"));
    if (!uevent)
        return false;
    const QList<QByteArray> lines = uevent->split('\n');
    return lines.contains(QByteArrayLiteral("DEVTYPE=usb_device"));
}

} // namespace

QString devicePath(const QString &nodePath)
{
    const QString entry = classEntry(nodePath);
    if (entry.isEmpty())
        return {};
    return QFileInfo(entry).canonicalFilePath();
}

Result<QUuid, QString> containerId(const QString &nodePath)
{
    QString dir = devicePath(nodePath);
    if (dir.isEmpty())
        return Failure(QStringLiteral("No sysfs entry for %1").arg(nodePath));

    // Walk up from the hidraw node to the USB device it belongs to.
    while (dir.startsWith(QLatin1String("/sys/devices/"))) {
        if (isUsbDevice(dir)) {
            // The kernel name of a USB device is its bus and port path ("1-2.3").
            const QString busAndPorts = QFileInfo(dir).fileName();
            const QByteArray serial = readFile(dir + QLatin1String("/serial")).value_or(QByteArray()).trimmed();
            const QUuid id = QUuid::createUuidV5(containerNamespace,
                                                 busAndPorts + QLatin1Char('/') + QString::fromUtf8(serial));
            qCDebug(lcSysfsHidraw) << nodePath << "belongs to" << busAndPorts << serial << id;
            return id;
        }
        dir.truncate(dir.lastIndexOf(QLatin1Char('/')));
    }
    return QUuid();
}

std::optional<QByteArray> reportDescriptor(const QString &nodePath)
{
    const QString entry = classEntry(nodePath);
    if (entry.isEmpty())
        return std::nullopt;
    return readFile(entry + QLatin1String("/device/report_descriptor"));
}

} // namespace NvHid::SysfsHidraw
