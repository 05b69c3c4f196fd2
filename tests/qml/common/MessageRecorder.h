#pragma once

#include <QString>
#include <QStringList>

namespace TestBench {

// The warning, critical and fatal messages logged while a QML test runs,
// passed on to the handler that was installed before. Install it once the
// test log has put its own handler in place (from a test, not at start-up).
class MessageRecorder
{
public:
    MessageRecorder() = default;
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    // Starts the recording on first use; forgets what was recorded.
    void clear();
    [[nodiscard]] QStringList messages() const;
    [[nodiscard]] int count(const QString &pattern) const;
};

} // namespace TestBench
