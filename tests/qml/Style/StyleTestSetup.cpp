#include "qml/Style/StyleTestSetup.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace TestBench {

namespace {

QMutex messagesMutex;
QStringList loggedMessages;
QtMessageHandler previousHandler = nullptr;
bool recording = false;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&messagesMutex);
        loggedMessages.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

StyleTestSetup::StyleTestSetup(QObject *parent) : QmlTestSetup(parent)
{
    QDir().mkpath(grabsDir());
}

StyleTestSetup::~StyleTestSetup()
{
    if (recording)
        qInstallMessageHandler(previousHandler);
}

QString StyleTestSetup::grabsDir() const
{
    return QStringLiteral(TAVRIN_STYLE_GRABS_DIR);
}

QString StyleTestSetup::galleryPath() const
{
    return QStringLiteral(TAVRIN_STYLE_GALLERY_PATH);
}

int StyleTestSetup::countMessages(const QString &pattern) const
{
    const QRegularExpression expression(pattern);
    QMutexLocker lock(&messagesMutex);
    int count = 0;
    for (const QString &message : std::as_const(loggedMessages)) {
        if (expression.match(message).hasMatch())
            ++count;
    }
    return count;
}

void StyleTestSetup::clearMessages()
{
    // Installed here, once the test log has put its own handler in place,
    // which goes on receiving every message.
    if (!recording) {
        previousHandler = qInstallMessageHandler(recordMessage);
        recording = true;
    }
    QMutexLocker lock(&messagesMutex);
    loggedMessages.clear();
}

} // namespace TestBench
