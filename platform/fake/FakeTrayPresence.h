#pragma once

#include "platform/ITrayPresence.h"

namespace Platform {

// A notification area that comes and goes when the test says so, at once or
// as the answer to a question it holds until the test gives it.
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
    bool isAnswerPending() const override { return m_pending; }
    void askAgain() override { m_pending = m_answersLater; }

    // From now on each question waits for `set`, the first one asked now.
    void answerLater()
    {
        m_answersLater = true;
        m_pending = true;
    }
    // The notification area as it is now, the answer to a question held.
    void set(bool available)
    {
        m_available = available;
        m_pending = false;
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
    bool m_answersLater = false;
    bool m_pending = false;
};

} // namespace Platform
