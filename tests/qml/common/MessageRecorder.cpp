#include "qml/common/MessageRecorder.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace TestBench {

namespace {

QMutex messagesMutex;
QStringList recorded;
QtMessageHandler previousHandler = nullptr;
bool installed = false;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        QMutexLocker lock(&messagesMutex);
        recorded.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

MessageRecorder::~MessageRecorder()
{
    if (installed) {
        qInstallMessageHandler(previousHandler);
        installed = false;
    }
}

void MessageRecorder::clear()
{
    if (!installed) {
        previousHandler = qInstallMessageHandler(recordMessage);
        installed = true;
    }
    QMutexLocker lock(&messagesMutex);
    recorded.clear();
}

QStringList MessageRecorder::messages() const
{
    QMutexLocker lock(&messagesMutex);
    return recorded;
}

int MessageRecorder::count(const QString &pattern) const
{
    const QRegularExpression expression(pattern);
    QMutexLocker lock(&messagesMutex);
    int matches = 0;
    for (const QString &message : std::as_const(recorded)) {
        if (expression.match(message).hasMatch())
            ++matches;
    }
    return matches;
}

} // namespace TestBench
