#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace NvCore {

// A line queue for one consumer: push() from any thread, pop() blocks until
// a line or stop(). Lines queued before stop() are still handed out.
class BlockingQueue
{
public:
    BlockingQueue();
    ~BlockingQueue();
    BlockingQueue(const BlockingQueue &) = delete;
    BlockingQueue &operator=(const BlockingQueue &) = delete;

    // Dropped once stopped.
    void push(const QString &line);
    // The next line; an empty string once stopped and empty.
    [[nodiscard]] QString pop();
    void stop();

    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] bool isEmpty() const;

    // The consumer is done with the line of its last pop().
    void lineHandled();
    // Waits until every line pushed so far has been popped and handled;
    // false on time-out.
    bool waitUntilHandled(std::chrono::milliseconds timeout);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    std::condition_variable m_handledCondition;
    std::deque<QString> m_lines;
    std::atomic<bool> m_running { true };
    bool m_lineInHand = false;
};

} // namespace NvCore
