#pragma once

#include "devices/abstraction/IProtocol.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <memory>
#include <type_traits>

namespace DeviceProtocol {

// A source of protocols (HID interfaces, the nodes of a hub). For each
// protocol it emits protocolAdded first and exactly once, protocolInitialized
// when its start-up and feature attachment are over, and protocolRemoved last.
class IProtocolEnumerator : public QObject
{
    Q_OBJECT

public:
    IProtocolEnumerator();
    ~IProtocolEnumerator() override;

    // Every protocol announced as added and not yet as removed.
    virtual QList<IProtocolPtr> protocols() const = 0;
    // Announces every held protocol as removed; completes when none is left.
    virtual QFuture<std::true_type> cleanup() = 0;

signals:
    void protocolAdded(DeviceProtocol::IProtocolPtr protocol);
    void protocolInitialized(DeviceProtocol::IProtocolPtr protocol);
    void protocolRemoved(DeviceProtocol::IProtocolPtr protocol);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace DeviceProtocol
