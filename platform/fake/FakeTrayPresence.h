#pragma once

#include "platform/ITrayPresence.h"

namespace Platform {

// A notification area that comes and goes when the test says so.
class FakeTrayPresence : public ITrayPresence
{
    Q_OBJECT

public:
    explicit FakeTrayPresence(bool available = true, Kind kind = Kind::X11)
        : m_available(available)
        , m_kind(kind)
    {
    }

    bool isAvailable() const override { return m_available; }
    Kind kind() const override { return m_kind; }
    void set(bool available)
    {
        m_available = available;
        emit changed();
    }
    void set(bool available, Kind kind)
    {
        m_kind = kind;
        set(available);
    }

private:
    bool m_available;
    Kind m_kind;
};

} // namespace Platform
