#include "foundation/BlockingQueue.h"

namespace NvCore {

BlockingQueue::BlockingQueue() = default;

BlockingQueue::~BlockingQueue() = default;

void BlockingQueue::push(const QString &line)
{
    const std::lock_guard lock(m_mutex);
    if (!m_running)
        return;
    m_lines.push_back(line);
    m_condition.notify_one();
}

QString BlockingQueue::pop()
{
    std::unique_lock lock(m_mutex);
    m_condition.wait(lock, [this] { return !m_lines.empty() || !m_running; });
    if (m_lines.empty())
        return QString();
    QString line = std::move(m_lines.front());
    m_lines.pop_front();
    m_lineInHand = true;
    return line;
}

void BlockingQueue::stop()
{
    const std::lock_guard lock(m_mutex);
    m_running = false;
    m_condition.notify_all();
}

bool BlockingQueue::isRunning() const
{
    return m_running;
}

bool BlockingQueue::isEmpty() const
{
    const std::lock_guard lock(m_mutex);
    return m_lines.empty();
}

void BlockingQueue::lineHandled()
{
    const std::lock_guard lock(m_mutex);
    m_lineInHand = false;
    if (m_lines.empty())
        m_handledCondition.notify_all();
}

bool BlockingQueue::waitUntilHandled(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_handledCondition.wait_for(lock, timeout, [this] { return m_lines.empty() && !m_lineInHand; });
}

} // namespace NvCore
