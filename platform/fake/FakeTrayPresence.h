#pragma once

#include "platform/ITrayPresence.h"

namespace Platform {

// A notification area that comes and goes when the test says so.
class FakeTrayPresence : public ITrayPresence
{
    Q_OBJECT

public:
    explicit FakeTrayPresence(bool available = true)
        : m_available(available)
    {
    }

    bool isAvailable() const override { return m_available; }
    void set(bool available)
    {
        m_available = available;
        emit changed();
    }

private:
    bool m_available;
};

} // namespace Platform
