#pragma once

// Collects log messages while it lives, from any thread: those of the given
// categories, or of every category when none is given. Messages of other
// categories go on to the handler installed before it. Captures may nest
// (destroyed in reverse order); the innermost one that takes a category gets
// its messages.
//
//     LogCapture all;                                  // everything, nothing printed
//     LogCapture one("nv_hid.dev");                    // one category
//     LogCapture some({"tandem.hub", "tandem.adapter"}, true); // their debug lines on

#include "common/TestWait.h"

#include <QList>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class LogCapture
{
public:
    LogCapture() { install(); }
    explicit LogCapture(const char *category)
        : LogCapture(QStringList {QString::fromLatin1(category)})
    {
    }
    // `withDebug` switches the debug lines of the categories on while it lives.
    explicit LogCapture(QStringList categories, bool withDebug = false)
        : m_categories(std::move(categories))
        , m_setRules(withDebug)
    {
        if (m_setRules) {
            QStringList rules;
            for (const QString &category : m_categories)
                rules.append(category + QStringLiteral(".debug=true"));
            QLoggingCategory::setFilterRules(rules.join(QLatin1Char('\n')));
        }
        install();
    }
    ~LogCapture()
    {
        {
            QMutexLocker locker(&lock());
            qInstallMessageHandler(m_previous);
            innermost() = m_outer;
        }
        if (m_setRules)
            QLoggingCategory::setFilterRules(QString());
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // "category: message" each.
    QStringList lines() const
    {
        QMutexLocker locker(&lock());
        QStringList result;
        for (const Entry &entry : m_entries)
            result.append(entry.category + QStringLiteral(": ") + entry.message);
        return result;
    }
    // The lines of the warnings.
    QStringList warnings() const
    {
        QMutexLocker locker(&lock());
        QStringList result;
        for (const Entry &entry : m_entries) {
            if (entry.type == QtWarningMsg)
                result.append(entry.category + QStringLiteral(": ") + entry.message);
        }
        return result;
    }
    // The messages alone, without their category.
    QStringList messages() const
    {
        QMutexLocker locker(&lock());
        QStringList result;
        for (const Entry &entry : m_entries)
            result.append(entry.message);
        return result;
    }
    QStringList messages(QtMsgType type) const
    {
        QMutexLocker locker(&lock());
        QStringList result;
        for (const Entry &entry : m_entries) {
            if (entry.type == type)
                result.append(entry.message);
        }
        return result;
    }
    QList<QtMsgType> types() const
    {
        QMutexLocker locker(&lock());
        QList<QtMsgType> result;
        for (const Entry &entry : m_entries)
            result.append(entry.type);
        return result;
    }
    // How many messages start with `prefix`.
    int count(const QString &prefix) const
    {
        int n = 0;
        for (const QString &message : messages())
            n += message.startsWith(prefix) ? 1 : 0;
        return n;
    }
    void clear()
    {
        QMutexLocker locker(&lock());
        m_entries.clear();
    }
    // Spins the event loop until `line` ("category: message") was logged.
    bool waitFor(const QString &line, int timeoutMs = 3000) const
    {
        return TestSupport::waitUntil([&] { return lines().contains(line); }, timeoutMs);
    }

private:
    struct Entry
    {
        QtMsgType type;
        QString category;
        QString message;
    };

    void install()
    {
        QMutexLocker locker(&lock());
        m_outer = innermost();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
        innermost() = this;
    }
    bool takes(const QString &category) const { return m_categories.isEmpty() || m_categories.contains(category); }

    static QMutex &lock()
    {
        static QMutex mutex;
        return mutex;
    }
    static LogCapture *&innermost()
    {
        static LogCapture *current = nullptr;
        return current;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        const QString category = QString::fromLatin1(context.category ? context.category : "default");
        QtMessageHandler next = nullptr;
        {
            QMutexLocker locker(&lock());
            for (LogCapture *capture = innermost(); capture; capture = capture->m_outer) {
                if (capture->takes(category)) {
                    capture->m_entries.append({type, category, message});
                    return;
                }
                next = capture->m_previous; // the outermost one's is the handler before all captures
            }
        }
        if (next)
            next(type, context, message);
    }

    QStringList m_categories; // empty: every category
    bool m_setRules = false;
    LogCapture *m_outer = nullptr;
    QtMessageHandler m_previous = nullptr;
    QList<Entry> m_entries;
};
