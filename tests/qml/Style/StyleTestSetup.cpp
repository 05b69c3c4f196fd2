#include "qml/Style/StyleTestSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlEngine>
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

void StyleTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    QmlTestSetup::qmlEngineAvailable(engine);
    m_engine = engine;
}

bool StyleTestSetup::setLanguage(const QString &language)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QString catalogue = QStringLiteral(":/translations/Dunmore_%1.qm").arg(language);
    const bool found = language.isEmpty() || QFile::exists(catalogue);
    if (!language.isEmpty() && found) {
        m_translator = std::make_unique<QTranslator>();
        // The English catalogue translates nothing, and Qt refuses to load
        // it as empty; its texts are the sources.
        if (m_translator->load(catalogue))
            QCoreApplication::installTranslator(m_translator.get());
    }
    if (m_engine)
        m_engine->retranslate();
    return found;
}

} // namespace TestBench
