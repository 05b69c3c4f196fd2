#pragma once

#include "platform/ISingleInstance.h"

#include <memory>

namespace Platform {

// The lock file "<name>.lock" in `folder` picks the instance that runs; it
// listens on the socket "<name>.socket" beside it, reachable by its own user
// only. A later start sends the one handshake line there. A lock left by a
// process that died is taken over.
class LocalSingleInstance : public ISingleInstance
{
    Q_OBJECT

public:
    // The handshake a later start sends; any other input shows nothing.
    static const QByteArray handshake;

    LocalSingleInstance(const QString &folder, const QString &name, QObject *parent = nullptr);
    ~LocalSingleInstance() override;

    bool claim(std::chrono::milliseconds timeout) override;
    bool isPrimary() const override;

    QString lockPath() const;
    QString socketPath() const;

private:
    struct Impl;

    bool listen();
    bool handOver(std::chrono::milliseconds timeout);
    void onNewConnection();

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};

} // namespace Platform
