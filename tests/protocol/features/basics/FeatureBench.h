#pragma once

// The host stacks the device-basics feature tests run on.
//
// EmulatedStack: TandemFacade over TandemEmulationTransport into the device
// emulator, session open. ScriptedStack: TandemFacade over the scripted device
// of the engine tests, for what the emulator never sends (short, long or odd
// replies, any status, malformed notifications); its session is 5.
//
// Signals are recorded on the test thread (queued from the adapter's), so a
// recording also proves that the argument types cross threads.

#include "protocol/engine/ProtocolTestBench.h"
#include "protocol/engine/RootFeature.h"
#include "protocol/facade/TandemEmulationFacade.h"
#include "protocol/facade/TandemEmulationTransport.h"
#include "protocol/facade/TandemFacade.h"
#include "protocol/wire/Exceptions.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>
#include <tuple>

namespace BasicsBench {

using TandemTest::waitFor;
using TandemTest::waitUntil;

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The debug form of a value, as the features log it.
template <typename T>
QString printed(const T &value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

// The printed result, or the failure's message, of a finished future.
template <typename T>
QString outcome(QFuture<T> future)
{
    if (!waitFor(future))
        return QStringLiteral("pending");
    const QString failure = TandemTest::failureText(future);
    if (!failure.isEmpty())
        return failure;
    return printed(future.result());
}

// The status of an InvalidStatusException the future failed with.
template <typename T>
std::optional<TD_Status> failedStatus(QFuture<T> future)
{
    if (!waitFor(future))
        return std::nullopt;
    try {
        future.waitForFinished();
    } catch (const Tandem::InvalidStatusException &error) {
        return error.status();
    } catch (...) {
    }
    return std::nullopt;
}

template <typename T>
bool succeeds(QFuture<T> future)
{
    return waitFor(future) && TandemTest::failureText(future).isEmpty();
}

template <typename T>
T resultOf(QFuture<T> future)
{
    if (!succeeds(future))
        qFatal("future did not succeed: %s", qPrintable(TandemTest::failureText(future)));
    return future.result();
}

// Every emission of one signal, copied on the test thread.
template <typename... Args>
class Recorder : public QObject
{
public:
    template <typename Sender, typename Signal>
    Recorder(Sender *sender, Signal signal)
    {
        connect(sender, signal, this, [this](Args... args) { calls.append(std::make_tuple(args...)); });
    }

    bool waitForCount(qsizetype count, int timeoutMs = 5000)
    {
        return waitUntil([&] { return calls.size() >= count; }, timeoutMs);
    }

    QList<std::tuple<Args...>> calls;
};

// Log lines of the given categories ("category: message"), from any thread.
// Debug lines are switched on for those categories while it lives.
class LogCapture
{
public:
    explicit LogCapture(QStringList categories, bool withDebug = false)
        : m_categories(std::move(categories))
    {
        if (withDebug) {
            QStringList rules;
            for (const QString &category : m_categories)
                rules.append(category + QStringLiteral(".debug=true"));
            QLoggingCategory::setFilterRules(rules.join(QLatin1Char('\n')));
        }
        instance() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        instance() = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }

    QStringList lines() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lines;
    }
    QStringList warnings() const
    {
        QMutexLocker locker(&m_mutex);
        return m_warnings;
    }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_lines.clear();
        m_warnings.clear();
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
        const QString category = QString::fromLatin1(context.category ? context.category : "");
        if (self && self->m_categories.contains(category)) {
            QMutexLocker locker(&self->m_mutex);
            const QString line = category + QStringLiteral(": ") + message;
            self->m_lines.append(line);
            if (type == QtWarningMsg)
                self->m_warnings.append(line);
            return;
        }
        if (self && self->m_previous)
            self->m_previous(type, context, message);
    }

    QStringList m_categories;
    mutable QMutex m_mutex;
    QStringList m_lines;
    QStringList m_warnings;
    QtMessageHandler m_previous = nullptr;
};

// An emulated device's whole stack, with the session open.
struct EmulatedStack
{
    explicit EmulatedStack(const EmulatedDeviceDescription &description = Tandem::EmulatedDevices::keyboard(),
                           const EmulatedHubConfig *hubConfig = nullptr)
        : transport(std::make_shared<Tandem::TandemEmulationTransport>(description, hubConfig))
        , facade(std::make_unique<Tandem::TandemFacade>(transport))
    {
        opened = succeeds(facade->rootFeature()->openSession(0x0C0FFEE1, TD_Root_ClientType_Dunmore));
    }

    // A second host on the same device: its session is open but not active.
    std::unique_ptr<Tandem::TandemFacade> secondClient() const
    {
        auto second = std::make_unique<Tandem::TandemFacade>(transport);
        if (!succeeds(second->rootFeature()->openSession(0x0C0FFEE2, TD_Root_ClientType_Dunmore)))
            return nullptr;
        return second;
    }

    Tandem::TandemEmulationFacade *emulation() const { return transport->emulationFacade(); }
    TD_SessionId sessionId() const { return facade->rootFeature()->sessionId(); }

    std::shared_ptr<Tandem::TandemEmulationTransport> transport;
    std::unique_ptr<Tandem::TandemFacade> facade;
    bool opened = false;
};

// The scripted device: OpenSession gets session 5, every other request the
// next queued answer (none queued: no answer at all).
struct ScriptedStack
{
    static constexpr TD_SessionId Session = 5;

    explicit ScriptedStack(quint16 frameSize = 61)
        : device(std::make_shared<TandemTest::ScriptedDevice>(frameSize))
    {
        device->setHandler([this](TandemTest::ScriptedDevice &scripted, const TandemTest::Request &request) {
            if (request.is(TD_FeatureId_Root, 1)) {
                scripted.reply(request, TD_Status_Success, TandemTest::ScriptedDevice::openSessionReply(request, Session));
                return;
            }
            std::optional<std::pair<TD_Status, QByteArray>> answer;
            {
                QMutexLocker locker(&mutex);
                if (!answers.empty()) {
                    answer = answers.front();
                    answers.pop_front();
                }
            }
            if (answer)
                scripted.reply(request, answer->first, answer->second);
        });
        facade = std::make_unique<Tandem::TandemFacade>(device);
        opened = succeeds(facade->rootFeature()->openSession(1, TD_Root_ClientType_Dunmore));
    }

    void answer(TD_Status status, const QByteArray &params = {})
    {
        QMutexLocker locker(&mutex);
        answers.emplace_back(status, params);
    }
    void answer(const QByteArray &params) { answer(TD_Status_Success, params); }

    void notify(TD_FeatureId featureId, TD_CommandId notificationId, const QByteArray &params)
    {
        device->notify(Session, featureId, notificationId, params);
    }

    // The parameters of the last request the device got.
    QByteArray lastParams() const { return device->lastRequest().params; }

    QMutex mutex;
    std::deque<std::pair<TD_Status, QByteArray>> answers;
    std::shared_ptr<TandemTest::ScriptedDevice> device;
    std::unique_ptr<Tandem::TandemFacade> facade;
    bool opened = false;
};

} // namespace BasicsBench
