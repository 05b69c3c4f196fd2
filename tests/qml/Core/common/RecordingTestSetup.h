#pragma once

#include "qml/common/MessageRecorder.h"
#include "qml/common/QmlTestSetup.h"

#include <QString>
#include <QStringList>

namespace TestBench {

// The bench of a main-window QML test with the warnings it logged: the
// warning and critical messages since the last clearMessages(), which
// starts the recording.
class RecordingTestSetup : public QmlTestSetup
{
    Q_OBJECT

public:
    using QmlTestSetup::QmlTestSetup;

    Q_INVOKABLE void clearMessages() { m_messages.clear(); }
    Q_INVOKABLE QStringList warnings() const { return m_messages.messages(); }
    Q_INVOKABLE int countMessages(const QString &pattern) const { return m_messages.count(pattern); }

private:
    MessageRecorder m_messages;
};

} // namespace TestBench
