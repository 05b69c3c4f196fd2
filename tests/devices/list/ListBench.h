#pragma once

// A protocol collection fed by a test enumerator, the three device
// enumerators and the devices list over it, driven by a small script:
//
//   "+name" adds a protocol, "!name" announces it initialised, "-name"
//   removes it, "name=Ok" sets its status (Uninitialized until set).
//
// A name is "<kind>[#object][@serial]"; the same name is the same protocol
// object. Kinds: simple, plain (no enumeration flag), main (composite with
// parts partA and partB), partA, partB, mouse-usb, mouse-node, mouse-dummy,
// other-usb (a second wireless model), dongle (outdated-capable, serves the
// mouse only). Every list signal is written as "<signal> <model>#<n>", n
// counting the device objects of a model in order of appearance, and checked
// against what a listener may rely on at that moment.

#include "DeviceEnumerators.h"
#include "devices/tandem/ITandemProtocol.h"
#include "foundation/FutureUtils.h"
#include "devices/abstraction/common/Fakes.h"
#include "protocol/common/ProtocolTestBench.h"

#include <QHash>
#include <QMetaEnum>
#include <QStringList>
#include <QUuid>

#include <memory>

namespace ListBench {

using DeviceManifest::FeatureId;
using DeviceManifest::UsbId;
using Flag = DeviceManifest::Enumeration::Flag;
using DeviceType = DeviceProtocol::DeviceInfo::DeviceType;
using Status = DeviceProtocol::IProtocol::Status;

constexpr UsbId SimpleId{0x1F6B, 0x0101};
constexpr UsbId PlainId{0x1F6B, 0x0102};
constexpr UsbId MainId{0x1F6B, 0x0A00};
constexpr UsbId PartAId{0x1F6B, 0x0A01};
constexpr UsbId PartBId{0x1F6B, 0x0A02};
constexpr UsbId MouseId{0x1F6B, 0x2001};
constexpr UsbId OtherId{0x1F6B, 0x2002};
constexpr UsbId DongleId{0x1F6B, 0x3001};

class BenchProtocol : public ITandemProtocol
{
    Q_OBJECT

public:
    BenchProtocol(const DeviceManifest::Manifest &manifest, const DeviceProtocol::IProtocolPtr &parent, bool dummy)
        : ITandemProtocol(std::make_shared<TandemTest::ScriptedDevice>(), manifest, QUuid::createUuid(), parent)
        , m_dummy(dummy)
    {
    }
    QFuture<std::true_type> init() override { return FutureUtils::makeCompletionFuture(); }
    QFuture<std::true_type> deinit() override { return FutureUtils::makeCompletionFuture(); }
    bool isEmulated() const override { return false; }
    bool isDummy() const override { return m_dummy; }

private:
    bool m_dummy;
};

inline DeviceManifest::Manifest model(const QString &name, UsbId id, DeviceType type,
                                      DeviceManifest::Enumeration::Flags flags, const QList<UsbId> &parts = {})
{
    DeviceManifest::Manifest result(id);
    DeviceManifest::FeatureConfig<FeatureId::DeviceInfo> info;
    info.deviceType = type;
    info.modelName = name;
    info.minimumSupportedFw = QVersionNumber(1);
    result.setConfig<FeatureId::DeviceInfo>(info);
    DeviceManifest::FeatureConfig<FeatureId::Enumeration> enumeration;
    enumeration.flags = flags;
    for (UsbId part : parts)
        enumeration.attachedProtocols.insert(part, model(QStringLiteral("Part"), part, DeviceType::Keyboard, {}));
    result.setConfig<FeatureId::Enumeration>(enumeration);
    if (type == DeviceType::Dongle) {
        DeviceManifest::FeatureConfig<FeatureId::Hub> hub;
        hub.supportedNodes = {MouseId};
        result.setConfig<FeatureId::Hub>(hub);
    }
    return result;
}

class Bench
{
public:
    Bench()
    {
        collection->addEnumerator(&source);
        QObject::connect(&list, &DevicesList::devicePreAdded, [this](const DeviceControllerPtr &d) {
            record("pre+", d, !listed(d));
        });
        QObject::connect(&list, &DevicesList::deviceAdded, [this](const DeviceControllerPtr &d) {
            record("add", d, listed(d));
        });
        QObject::connect(&list, &DevicesList::deviceInitialized, [this](const DeviceControllerPtr &d) {
            record("init", d, listed(d) && d->isInitialized() && list.devices(DevicesList::Initialized).contains(d));
        });
        QObject::connect(&list, &DevicesList::devicePreRemoved, [this](const DeviceControllerPtr &d) {
            record("pre-", d, listed(d));
        });
        QObject::connect(&list, &DevicesList::deviceRemoved, [this](const DeviceControllerPtr &d) {
            record("rem", d, !listed(d));
        });
    }

    ~Bench()
    {
        // As at quit: the protocol side removes everything first.
        source.cleanup();
    }

    // Runs the script and returns the signals it caused.
    QStringList run(const QString &script)
    {
        events.clear();
        for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step.startsWith(QLatin1Char('+')))
                source.add(protocol(step.mid(1)));
            else if (step.startsWith(QLatin1Char('!')))
                source.initialize(protocol(step.mid(1)));
            else if (step.startsWith(QLatin1Char('-')))
                source.remove(protocol(step.mid(1)));
            else {
                const QStringList assignment = step.split(QLatin1Char('='));
                bool ok = false;
                const int value = QMetaEnum::fromType<Status>().keyToValue(assignment.value(1).toLatin1(), &ok);
                Q_ASSERT(assignment.size() == 2 && ok);
                protocol(assignment.first())->setStatus(Status(value));
            }
        }
        return events;
    }

    std::shared_ptr<BenchProtocol> protocol(const QString &name)
    {
        if (const auto found = protocols.value(name))
            return found;
        const QString kind = name.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('@'), 0, 0);
        const QString serial = name.contains(QLatin1Char('@')) ? name.section(QLatin1Char('@'), 1) : QStringLiteral("S1");
        const auto mouse = model(QStringLiteral("Mouse"), MouseId, DeviceType::Mouse, Flag::WirelessDevice);
        DeviceManifest::Manifest manifest;
        DeviceProtocol::IProtocolPtr parent;
        bool dummy = false;
        if (kind == QLatin1String("simple"))
            manifest = model(QStringLiteral("Simple"), SimpleId, DeviceType::Keyboard, Flag::SimpleDevice);
        else if (kind == QLatin1String("plain"))
            manifest = model(QStringLiteral("Plain"), PlainId, DeviceType::Keyboard, {});
        else if (kind == QLatin1String("main"))
            manifest = model(QStringLiteral("Main"), MainId, DeviceType::Keyboard, Flag::PartOfCompositeDevice,
                             {PartAId, PartBId});
        else if (kind == QLatin1String("partA"))
            manifest = model(QStringLiteral("PartA"), PartAId, DeviceType::Keyboard, Flag::PartOfCompositeDevice);
        else if (kind == QLatin1String("partB"))
            manifest = model(QStringLiteral("PartB"), PartBId, DeviceType::Keyboard, Flag::PartOfCompositeDevice);
        else if (kind == QLatin1String("mouse-usb"))
            manifest = mouse;
        else if (kind == QLatin1String("mouse-node") || kind == QLatin1String("mouse-dummy")) {
            manifest = mouse;
            parent = hubParent;
            dummy = kind == QLatin1String("mouse-dummy");
        } else if (kind == QLatin1String("other-usb"))
            manifest = model(QStringLiteral("Other"), OtherId, DeviceType::Mouse, Flag::WirelessDevice);
        else if (kind == QLatin1String("dongle"))
            manifest = model(QStringLiteral("Dongle"), DongleId, DeviceType::Dongle, Flag::WirelessDongle);
        else
            qFatal("unknown protocol kind %s", qPrintable(kind));
        auto created = std::make_shared<BenchProtocol>(manifest, parent, dummy);
        created->setSerialNumber(serial);
        protocols.insert(name, created);
        return created;
    }

    QString label(const DeviceControllerPtr &device)
    {
        QList<const DeviceController *> &seen = objects[device->modelName()];
        if (!seen.contains(device.get()))
            seen.append(device.get());
        return device->modelName() + QLatin1Char('#') + QString::number(seen.indexOf(device.get()) + 1);
    }

    std::shared_ptr<DeviceProtocol::ProtocolCollection> collection =
        std::make_shared<DeviceProtocol::ProtocolCollection>();
    Fakes::FakeEnumerator source;
    DeviceEnumerators enumerators{collection};
    DevicesList &list = enumerators.list;
    SimpleDeviceEnumerator &simple = enumerators.simple;
    CompositeDeviceEnumerator &composite = enumerators.composite;
    WirelessDeviceEnumerator &wireless = enumerators.wireless;
    QStringList events;

private:
    bool listed(const DeviceControllerPtr &device) const
    {
        return list.devices(DevicesList::Initialized | DevicesList::NotInitialized).contains(device);
    }
    void record(const char *signal, const DeviceControllerPtr &device, bool consistent)
    {
        events.append(QLatin1String(signal) + QLatin1Char(' ') + label(device)
                      + (consistent ? QString() : QStringLiteral(" (inconsistent)")));
    }

    DeviceProtocol::IProtocolPtr hubParent = std::make_shared<BenchProtocol>(
        model(QStringLiteral("Hub"), DongleId, DeviceType::Dongle, Flag::WirelessDongle), nullptr, false);
    QHash<QString, std::shared_ptr<BenchProtocol>> protocols;
    QHash<QString, QList<const DeviceController *>> objects;
};

} // namespace ListBench
