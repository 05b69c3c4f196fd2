#pragma once

// What the engine needs of the stack that owns an adapter and its features:
// the adapter under its lock, the session id the root feature holds, the
// option bits and the transport. The facade implements it; the engine and
// the features see nothing else of it, so the dependency runs one way.

#include "protocol/wire/Types.h"

#include <QtGlobal>

#include <memory>
#include <mutex>

namespace Tandem {

class TandemAdapter;
class Transport;

// Holds the owner's adapter lock for as long as it lives. Tests false once
// the owner's destruction has begun.
class LockedAdapter
{
public:
    LockedAdapter(std::unique_lock<std::mutex> lock, TandemAdapter *adapter)
        : m_lock(std::move(lock))
        , m_adapter(adapter)
    {
    }
    explicit operator bool() const { return m_adapter != nullptr; }
    TandemAdapter *get() const { return m_adapter; }
    TandemAdapter *operator->() const { return m_adapter; }

private:
    std::unique_lock<std::mutex> m_lock;
    TandemAdapter *m_adapter;
};

class ITandemAdapterOwner
{
public:
    virtual ~ITandemAdapterOwner() = default;

    virtual LockedAdapter lockedAdapter() const = 0;
    // The open session's id; 0 without one. Any thread.
    virtual TD_SessionId sessionId() const = 0;
    // FacadeOption bits. Any thread.
    virtual quint32 options() const = 0;
    virtual std::shared_ptr<Transport> transport() const = 0;
};

} // namespace Tandem
