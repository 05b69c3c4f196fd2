#pragma once

#include <QObject>

#include <chrono>
#include <memory>

namespace Tandem {

// The periodic trigger of the session keep-alive. It only ticks; the root
// feature decides on each tick whether a KeepAlive is needed.
class TandemPinger : public QObject
{
    Q_OBJECT

public:
    explicit TandemPinger(QObject *parent = nullptr);
    ~TandemPinger() override;

    // Any thread; applied in the timer's thread.
    void start(std::chrono::milliseconds interval);
    void stop();
    // The interval given to the last start.
    std::chrono::milliseconds interval() const;

Q_SIGNALS:
    void pingRequested();

private:
    struct Impl;
    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tandem
