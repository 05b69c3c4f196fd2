#include "devices/emulated/EmulatedProtocolEnumerator.h"

#include "devices/tandem/TandemDeviceFactory.h"
#include "devices/tandem/TandemHidProtocol.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "protocol/emulation/EmulatedModels.h"
#include "protocol/emulation/TandemEmulationFacade.h"
#include "protocol/emulation/TandemEmulationTransport.h"

#include <QHash>
#include <QTimer>
#include <QUuid>

#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

NV_LOGGING_CATEGORY(lcEmulatedEnumerator, "dev_proto.emulated_enumerator")

namespace {

struct Setup
{
    const char *name;
    const char *model; // in the emulated models table
    const char *description;
    bool detachedModules = false;
    // Unplugged once half of a firmware image has reached it, and never back.
    bool unplugMidTransfer = false;
};

// How long an emulated device is away while it restarts after a firmware
// commit, as a keyboard's bootloader takes a moment.
constexpr int restartMs = 500;

// A mouse through its dongle is the dongle with the mouse as its node; the hub
// brings its keyboards and mouse as nodes.
constexpr std::array Setups{
    Setup{"kestrel", "kestrel", "keyboard with its numpad and media dock"},
    Setup{"kestrel-bare", "kestrel", "keyboard without modules", true},
    Setup{"kestrel-dfu-unplug", "kestrel", "keyboard unplugged once half of a firmware image has reached it", false, true},
    Setup{"merlin", "merlin", "keyboard"},
    Setup{"falcon-arc", "falcon-arc", "mouse by cable"},
    Setup{"falcon-arc-dongle", "falcon-dongle", "mouse through its dongle"},
    Setup{"falcon-even", "falcon-even", "mouse by cable"},
    Setup{"eyrie-hub", "eyrie-hub", "hub with two keyboards and a mouse as nodes"},
};

const Setup *findSetup(const QString &name)
{
    for (const Setup &setup : Setups)
        if (name == QLatin1String(setup.name))
            return &setup;
    return nullptr;
}

// Static: the emulator keeps pointing at the description.
const EmulatedDeviceDescription &descriptionOf(const Setup &setup)
{
    if (!setup.detachedModules)
        return Tandem::EmulatedModels::description(setup.model);
    // The modules' firmware versions read 0 while they are away.
    static const std::vector<uint32_t> awayModules(
        Tandem::EmulatedModels::description(setup.model).moduleFirmwareCount, 0);
    static const EmulatedDeviceDescription bare = [&] {
        EmulatedDeviceDescription d = Tandem::EmulatedModels::description(setup.model);
        d.numpadState = 0;
        d.numpadPosition = 0;
        d.mediaDockState = 0;
        d.mediaDockPosition = 0;
        d.moduleFirmwareVersions = awayModules.data();
        return d;
    }();
    return bare;
}

// The serial number of the `ordinal`th device of a model plugged in (0 the
// first, which keeps its model's own): the model's number counted on, so
// that two of a model are two devices to the program and the state file.
// Static: the emulator keeps pointing at it.
const char *serialNumberOf(const char *modelSerial, int ordinal)
{
    if (ordinal == 0 || !modelSerial)
        return modelSerial;
    static QHash<QByteArray, QByteArray> made;
    const QByteArray base(modelSerial);
    const QByteArray key = base + '#' + QByteArray::number(ordinal);
    if (const auto found = made.constFind(key); found != made.cend())
        return found->constData();
    qsizetype digits = base.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(base.at(digits - 1))))
        --digits;
    const qsizetype width = base.size() - digits;
    const QByteArray number = QByteArray::number(base.mid(digits).toLongLong() + ordinal).rightJustified(width, '0');
    return made.insert(key, base.left(digits) + number)->constData();
}

// The nodes of the `ordinal`th hub or dongle of a model: theirs counted on
// alike, so that the second dongle brings a second mouse, while a mouse by
// cable and through the first dongle stays one. Static, as above.
const EmulatedHubConfig &hubConfigOf(const char *model, int ordinal)
{
    const EmulatedHubConfig &config = Tandem::EmulatedModels::hubConfig(model);
    if (ordinal == 0 || config.nodeCount == 0)
        return config;
    struct Nodes
    {
        std::vector<EmulatedDeviceDescription> descriptions;
        std::vector<EmulatedHubNodeEntry> entries;
        EmulatedHubConfig config {};
    };
    static std::map<std::pair<std::string, int>, std::unique_ptr<Nodes>> made;
    std::unique_ptr<Nodes> &nodes = made[{std::string(model), ordinal}];
    if (!nodes) {
        nodes = std::make_unique<Nodes>();
        for (uint16_t i = 0; i < config.nodeCount; ++i) {
            EmulatedDeviceDescription description = *config.nodes[i].description;
            description.serialNumber = serialNumberOf(description.serialNumber, ordinal);
            nodes->descriptions.push_back(description);
        }
        for (uint16_t i = 0; i < config.nodeCount; ++i)
            nodes->entries.push_back({config.nodes[i].nodeId, config.nodes[i].paired, &nodes->descriptions[i]});
        nodes->config = EmulatedHubConfig {nodes->entries.data(), config.nodeCount};
    }
    return nodes->config;
}

} // namespace

struct EmulatedProtocolEnumerator::Impl
{
    std::weak_ptr<TandemDeviceFactory> factory;
    QStringList setups;
    QList<DeviceProtocol::IProtocolPtr> protocols;
    // Plugged in, not announced yet.
    QList<DeviceProtocol::IProtocolPtr> starting;
    // The main firmware a device of the setup at that place runs since a
    // committed upgrade.
    QHash<int, quint32> firmwareVersions;
};

QStringList EmulatedProtocolEnumerator::setupNames()
{
    QStringList names;
    for (const Setup &setup : Setups)
        names.append(QLatin1String(setup.name));
    return names;
}

QString EmulatedProtocolEnumerator::describe(const QString &setupName)
{
    const Setup *setup = findSetup(setupName);
    return setup ? QLatin1String(setup->description) : QString();
}

EmulatedProtocolEnumerator::EmulatedProtocolEnumerator(const std::shared_ptr<TandemDeviceFactory> &factory,
                                                       const QStringList &setups)
    : m_impl(new Impl{factory, setups, {}, {}, {}})
{
    for (const QString &name : setups)
        NV_ASSERT(findSetup(name), name);
}

EmulatedProtocolEnumerator::~EmulatedProtocolEnumerator() = default;

void EmulatedProtocolEnumerator::start()
{
    for (int place = 0; place < impl().setups.size(); ++place)
        plug(place);
}

void EmulatedProtocolEnumerator::plug(int place)
{
    const auto factory = impl().factory.lock();
    NV_ASSERT(factory, "factory");
    const QString name = impl().setups.at(place);
    const Setup &setup = *findSetup(name);
    const Tandem::EmulatedModel &model = *Tandem::EmulatedModels::find(setup.model);
    const auto manifest = factory->manifest(DeviceManifest::UsbId{model.usbVendorId, model.usbProductId});
    if (!manifest) {
        qCWarning(lcEmulatedEnumerator) << "No manifest for the emulated" << name;
        return;
    }
    int ordinal = 0;
    for (int earlier = 0; earlier < place; ++earlier)
        ordinal += QLatin1String(findSetup(impl().setups.at(earlier))->model) == QLatin1String(setup.model);
    const EmulatedHubConfig &hubConfig = hubConfigOf(setup.model, ordinal);
    // Copied by the device; what it points to is static.
    EmulatedDeviceDescription description = descriptionOf(setup);
    description.firmwareVersion = impl().firmwareVersions.value(place, description.firmwareVersion);
    description.serialNumber = serialNumberOf(description.serialNumber, ordinal);
    auto transport = std::make_shared<Tandem::TandemEmulationTransport>(description, &hubConfig);
    auto protocol = std::make_shared<TandemHidProtocol>(transport, *manifest, QUuid::createUuid());
    qCInfo(lcEmulatedEnumerator) << "Plug in emulated" << name;
    const std::weak_ptr<TandemHidProtocol> weak = protocol;
    if (setup.unplugMidTransfer) {
        // Pulled out the moment half the image is in, inside the write that
        // brought it: however long the unplug below waits for the event
        // loop, the rest of the transfer never reaches the keyboard.
        Tandem::TandemEmulationTransport *cable = transport.get();
        connect(cable, &Tandem::TandemEmulationTransport::upgradeEvents, cable,
                [cable](int events, quint32) {
                    if (events & EmulatorUpgrade_HalfTransferred)
                        cable->cutOff();
                },
                Qt::DirectConnection);
    }
    connect(transport.get(), &Tandem::TandemEmulationTransport::upgradeEvents, this,
            [this, weak, place, unplugMidTransfer = setup.unplugMidTransfer](int events, quint32 firmwareVersion) {
                const auto protocol = weak.lock();
                if (!protocol)
                    return;
                if ((events & EmulatorUpgrade_HalfTransferred) && unplugMidTransfer) {
                    qCInfo(lcEmulatedEnumerator) << "Unplug emulated" << impl().setups.at(place) << "mid-transfer";
                    unplug(protocol);
                } else if (events & EmulatorUpgrade_Committed) {
                    impl().firmwareVersions.insert(place, firmwareVersion);
                    restart(protocol, place);
                }
            },
            // Never inside the transport's write, which may run in this thread.
            Qt::QueuedConnection);
    const std::weak_ptr<Tandem::TandemEmulationTransport> hub = transport;
    connect(transport.get(), &Tandem::TandemEmulationTransport::nodeUpgradeEvents, this,
            [this, hub, place](quint8 nodeId, int events) {
                if (events & EmulatorUpgrade_Committed)
                    restartNode(hub, place, nodeId);
            },
            Qt::QueuedConnection);
    // Held while it starts, then as announced. Before the continuation
    // is attached: a start that has finished already runs it at once.
    impl().starting.append(protocol);
    auto started = FutureUtils::then(protocol->init(), this, [this, weak](std::true_type) -> QFuture<std::true_type> {
        const auto protocol = weak.lock();
        const auto factory = impl().factory.lock();
        if (!protocol || !factory)
            return FutureUtils::makeCompletionFuture();
        // As a plugged-in device: features first, so that whoever sees it
        // added (the hubs enumerator) finds them.
        return FutureUtils::then(factory->attachFeatures(protocol), this, [this, weak](std::true_type) {
            const auto protocol = weak.lock();
            if (!protocol || !impl().starting.removeOne(protocol))
                return std::true_type{};
            impl().protocols.append(protocol);
            emit protocolAdded(protocol);
            emit protocolInitialized(protocol);
            return std::true_type{};
        });
    });
    FutureUtils::onFailed(FutureUtils::unwrap(started), this, [name](const QException &error) {
        qCWarning(lcEmulatedEnumerator) << "Emulated" << name << "did not start:" << error.what();
        return std::true_type{};
    });
}

QFuture<std::true_type> EmulatedProtocolEnumerator::unplug(const DeviceProtocol::IProtocolPtr &protocol)
{
    impl().starting.removeOne(protocol);
    if (!impl().protocols.removeOne(protocol))
        return FutureUtils::makeCompletionFuture();
    emit protocolRemoved(protocol);
    return protocol->deinit();
}

// As a keyboard does after a committed upgrade: away for a moment, then back
// with the same serial number and its new firmware.
void EmulatedProtocolEnumerator::restart(const DeviceProtocol::IProtocolPtr &protocol, int place)
{
    QTimer::singleShot(restartMs, this, [this, weak = std::weak_ptr<DeviceProtocol::IProtocol>(protocol), place] {
        const auto protocol = weak.lock();
        if (!protocol || !impl().protocols.contains(protocol))
            return;
        qCInfo(lcEmulatedEnumerator) << "Restart emulated" << impl().setups.at(place);
        // Held until its session is closed: its end would cancel the closing.
        FutureUtils::then(unplug(protocol), this, [this, place, protocol](const QFuture<std::true_type> &) {
            plug(place);
            return std::true_type{};
        });
    });
}

// As a node does after a committed upgrade: it leaves its hub for a moment,
// which the hub tells, and comes back with its new firmware (the node keeps
// it) and no session.
void EmulatedProtocolEnumerator::restartNode(const std::weak_ptr<Tandem::TandemEmulationTransport> &hub, int place,
                                             quint8 nodeId)
{
    QTimer::singleShot(restartMs, this, [this, hub, place, nodeId] {
        const auto transport = hub.lock();
        if (!transport)
            return;
        qCInfo(lcEmulatedEnumerator) << "Restart emulated" << impl().setups.at(place) << "node" << nodeId;
        transport->emulationFacade()->emulateNodeConnectionChange(nodeId, 0);
        QTimer::singleShot(restartMs, this, [hub, nodeId] {
            if (const auto transport = hub.lock())
                transport->emulationFacade()->emulateNodeConnectionChange(nodeId, 1);
        });
    });
}

QList<DeviceProtocol::IProtocolPtr> EmulatedProtocolEnumerator::protocols() const
{
    return impl().protocols;
}

QFuture<std::true_type> EmulatedProtocolEnumerator::cleanup()
{
    impl().starting.clear();
    QList<QFuture<std::true_type>> closing;
    // The last plugged first; each device's own writes go before its
    // session, all side by side.
    const QList<DeviceProtocol::IProtocolPtr> plugged = impl().protocols;
    for (auto it = plugged.crbegin(); it != plugged.crend(); ++it) {
        const DeviceProtocol::IProtocolPtr protocol = *it;
        closing.append(FutureUtils::unwrap(FutureUtils::then(protocol->finishWrites(), this, [this, protocol](std::true_type) {
            return unplug(protocol);
        })));
    }
    return FutureUtils::whenAllEnded(closing);
}
