#pragma once

#include "devices/abstraction/IProtocolEnumerator.h"

#include <QStringList>

#include <memory>

class TandemDeviceFactory;
namespace Tandem {
class TandemEmulationTransport;
}

// Plugs in emulated devices of the shipped models, started as real ones are:
// session first, then the feature adapters. Their protocols report
// isEmulated. After a committed firmware upgrade a device restarts as a real
// one does: unplugged, then plugged in again with its serial number and the
// firmware version the committed image names; a hub's node leaves its hub and
// comes back alike. GUI thread only.
class EmulatedProtocolEnumerator : public DeviceProtocol::IProtocolEnumerator
{
    Q_OBJECT

public:
    // What can be emulated, by name ("kestrel", "falcon-arc-dongle", ...).
    static QStringList setupNames();
    // Kind words for the help text: "keyboard with its numpad and media dock".
    static QString describe(const QString &setupName);

    // The factory is kept weakly. Every name must be one of setupNames().
    EmulatedProtocolEnumerator(const std::shared_ptr<TandemDeviceFactory> &factory, const QStringList &setups);
    ~EmulatedProtocolEnumerator() override;

    // Plugs every device in; call once the enumerator is in the collection.
    void start();

    QList<DeviceProtocol::IProtocolPtr> protocols() const override;
    QFuture<std::true_type> cleanup() override;

private:
    // The device of the setup at `place` in the list.
    void plug(int place);
    QFuture<std::true_type> unplug(const DeviceProtocol::IProtocolPtr &protocol);
    void restart(const DeviceProtocol::IProtocolPtr &protocol, int place);
    void restartNode(const std::weak_ptr<Tandem::TandemEmulationTransport> &hub, int place, quint8 nodeId);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};
