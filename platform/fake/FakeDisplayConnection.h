#pragma once

#include "platform/IDisplayConnection.h"

namespace Platform {

// A display whose end the test brings.
class FakeDisplayConnection : public IDisplayConnection
{
    Q_OBJECT

public:
    using IDisplayConnection::IDisplayConnection;

    bool isGone() const override { return m_gone; }
    QString unheld() const override { return {}; }

    void end()
    {
        if (!std::exchange(m_gone, true))
            emit gone();
    }

private:
    bool m_gone = false;
};

} // namespace Platform
