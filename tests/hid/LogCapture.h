#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the messages of one logging category while it lives; the other
// messages go on to the previous handler.
class LogCapture
{
public:
    explicit LogCapture(const char *category)
        : m_category(category)
    {
        instance() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }

    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        instance() = nullptr;
    }

    QStringList messages() const
    {
        QMutexLocker locker(&m_mutex);
        return m_messages;
    }

    QStringList messages(QtMsgType type) const
    {
        QMutexLocker locker(&m_mutex);
        QStringList result;
        for (qsizetype i = 0; i < m_messages.size(); ++i) {
            if (m_types.at(i) == type)
                result.append(m_messages.at(i));
        }
        return result;
    }

    int count(const QString &prefix) const
    {
        QMutexLocker locker(&m_mutex);
        int n = 0;
        for (const QString &message : m_messages)
            n += message.startsWith(prefix) ? 1 : 0;
        return n;
    }

private:
    static LogCapture *&instance()
    {
        static LogCapture *current = nullptr;
        return current;
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        LogCapture *self = instance();
        if (self && context.category && qstrcmp(context.category, self->m_category) == 0) {
            QMutexLocker locker(&self->m_mutex);
            self->m_messages.append(message);
            self->m_types.append(type);
            return;
        }
        if (self && self->m_previous)
            self->m_previous(type, context, message);
    }

    const char *m_category;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_messages;
    QList<QtMsgType> m_types;
};
