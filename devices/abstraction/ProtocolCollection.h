#pragma once

#include "devices/abstraction/IProtocol.h"

#include <QList>
#include <QObject>

#include <memory>

namespace DeviceProtocol {

class IProtocolEnumerator;

// The one ordered list of live protocols. Everything that needs to know about
// protocols listens to its three signals only.
class ProtocolCollection : public QObject
{
    Q_OBJECT

public:
    ProtocolCollection();
    ~ProtocolCollection() override;

    // Follows the enumerator's signals and adopts the protocols it already
    // holds. The enumerator is not kept.
    void addEnumerator(IProtocolEnumerator *enumerator);
    // In order of addition.
    QList<IProtocolPtr> protocols() const;

    void add(const DeviceProtocol::IProtocolPtr &protocol);
    void remove(const DeviceProtocol::IProtocolPtr &protocol);

signals:
    void protocolAdded(DeviceProtocol::IProtocolPtr protocol);
    void protocolInitialized(DeviceProtocol::IProtocolPtr protocol);
    void protocolRemoved(DeviceProtocol::IProtocolPtr protocol);

private:
    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace DeviceProtocol
