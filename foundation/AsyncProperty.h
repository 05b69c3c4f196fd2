#pragma once

#include "foundation/FutureUtils.h"
#include "foundation/WorkTracker.h"

#include <QException>
#include <QFuture>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace FutureUtils {

// "future_utils.async_prop", for properties given no category of their own.
const QLoggingCategory &lcAsyncProperty();

// The non-template part of AsyncProperty: its state and signals.
class AsyncPropertyBase : public QObject
{
    Q_OBJECT
public:
    enum State {
        NoValue = 0,    // nothing written yet, or the last write failed or was canceled
        InProgress = 1, // a write is in flight
        Ready = 2,      // the last write has finished, wholly or in part
    };
    Q_ENUM(State)

    ~AsyncPropertyBase() override;

    [[nodiscard]] State state() const;
    // Emits stateChanged only on a change.
    void setState(State state);

    // Writes a waiting value at once, past its debounce, and so every value
    // asked for until nothing waits or is being written; a write under way
    // is let end rather than canceled, as its device-side work would go on
    // unobserved. Finishes once no write waits or is under way (at once when
    // none is), also when the property goes first.
    virtual QFuture<std::true_type> flush() = 0;
    // A write waits or is under way.
    [[nodiscard]] virtual bool isWriting() const = 0;
    // What starts its log lines.
    [[nodiscard]] virtual const QString &name() const = 0;

signals:
    void stateChanged(FutureUtils::AsyncPropertyBase::State state);
    void valueChanged();

protected:
    AsyncPropertyBase();

private:
    State m_state = NoValue;
};

// The joint flush of `properties`, and the names of those of them writing.
QFuture<std::true_type> flushAll(const QList<AsyncPropertyBase *> &properties);
QStringList namesWriting(const QList<AsyncPropertyBase *> &properties);

// A device value with a cached copy and coalesced, cancellable writes: a
// request replaces any request still waiting, at most one write is in
// flight, a newer request cancels it, and an optional debounce interval
// delays the write. Lives in and is used from one thread.
template<typename T>
class AsyncProperty : public AsyncPropertyBase
{
public:
    using Writer = std::function<QFuture<std::true_type>(const T &)>;

    // Thrown by a writer (inside its future) that wrote only `value()`.
    class PartialWriteException : public QException
    {
    public:
        explicit PartialWriteException(const T &written) : m_written(written) {}
        const char *what() const noexcept override { return "PartialWriteException"; }
        void raise() const override { throw *this; }
        PartialWriteException *clone() const override { return new PartialWriteException(*this); }
        [[nodiscard]] const T &value() const { return m_written; }

    private:
        T m_written;
    };

    AsyncProperty(const QString &name, const Writer &writer,
                  std::chrono::milliseconds debounce = std::chrono::milliseconds::zero(),
                  const QLoggingCategory *category = nullptr);
    ~AsyncProperty() override;

    // The value known to be on the device; a requested value shows here
    // only once its write has finished.
    [[nodiscard]] const std::optional<T> &value() const { return impl()->cached; }

    // A value read from the device; state and writes are left alone.
    void setValue(const T &value);

    // Asks for `value` to be written.
    void update(const T &value);

    QFuture<std::true_type> flush() override;
    [[nodiscard]] bool isWriting() const override { return impl()->pending || impl()->active; }
    [[nodiscard]] const QString &name() const override { return impl()->name; }

private:
    // Every continuation of a write is bound to it; deleting it drops them.
    class FutureContext : public QObject
    {
    };

    struct Impl
    {
        QString name;
        Writer writer;
        std::chrono::milliseconds debounce;
        std::unique_ptr<QTimer> timer;
        const QLoggingCategory *category;
        std::optional<T> pending;
        std::optional<std::pair<quint64, T>> active;
        std::optional<T> cached;
        QFutureWatcher<std::true_type> watcher;
        QPointer<FutureContext> context;
        // Set by flush until nothing is being written.
        bool flushing = false;
        // Whether `work` counts this property's writing as under way.
        bool working = false;
        WorkTracker work;
    };

    Impl *impl() { return m_impl.get(); }
    const Impl *impl() const { return m_impl.get(); }

    void scheduleUpdate();
    void maybeUpdate();
    void startWrite();
    // Follows whether a write waits or is under way; last in each step, as
    // its end may run what waited for it.
    void followWork();

    void storeCached(const T &value);
    void clearCached();
    // The outcome handlers' common tail.
    void endWrite(State state);

    void log(const char *text) const;
    void logUpdate(const char *piece, quint64 id, const char *suffix = "") const;

    // One counter per value type, shared by all its properties.
    static inline std::atomic<quint64> s_nextUpdateId { 0 };

    std::unique_ptr<Impl> m_impl;
};

// ---------------------------------------------------------------------------

template<typename T>
AsyncProperty<T>::AsyncProperty(const QString &name, const Writer &writer, std::chrono::milliseconds debounce,
                                const QLoggingCategory *category)
    : m_impl(std::make_unique<Impl>())
{
    Impl *d = impl();
    d->name = name;
    d->writer = writer;
    d->debounce = debounce;
    d->category = category ? category : &lcAsyncProperty();
    d->context = new FutureContext;
    if (debounce > std::chrono::milliseconds::zero()) {
        d->timer = std::make_unique<QTimer>();
        d->timer->setSingleShot(true);
        d->timer->setInterval(debounce);
        connect(d->timer.get(), &QTimer::timeout, this, [this] {
            log("timer timeout");
            maybeUpdate();
        });
    }
}

template<typename T>
AsyncProperty<T>::~AsyncProperty()
{
    log("is about to be destroyed...");
    // Drops the continuations of a write in flight; that write runs on unobserved.
    delete impl()->context.data();
    log("destroyed");
}

template<typename T>
void AsyncProperty<T>::setValue(const T &value)
{
    if (!impl()->cached || !(*impl()->cached == value)) {
        impl()->cached = value;
        emit valueChanged();
    }
}

template<typename T>
void AsyncProperty<T>::update(const T &value)
{
    if (impl()->pending && *impl()->pending == value) {
        log("already updating with the same value");
        return;
    }
    impl()->pending = value;
    scheduleUpdate();
    followWork();
}

template<typename T>
QFuture<std::true_type> AsyncProperty<T>::flush()
{
    Impl *d = impl();
    if (!isWriting())
        return FutureUtils::makeCompletionFuture();
    log("flush");
    d->flushing = true;
    if (d->timer)
        d->timer->stop();
    // Taken first: a write that finishes at once ends the work within maybeUpdate.
    QFuture<std::true_type> idle = d->work.idle();
    if (d->pending)
        maybeUpdate();
    return idle;
}

template<typename T>
void AsyncProperty<T>::scheduleUpdate()
{
    if (impl()->timer && !impl()->flushing) {
        log("restart timer");
        impl()->timer->start();
    } else {
        QMetaObject::invokeMethod(this, [this] { maybeUpdate(); }, Qt::QueuedConnection);
    }
}

template<typename T>
void AsyncProperty<T>::maybeUpdate()
{
    Impl *d = impl();
    if (!d->pending) {
        log("nothing to update");
    } else if (d->active && d->flushing) {
        // Taken up once this write has ended, which is waited for.
        logUpdate(" let active upd_", d->active->first, " end");
    } else if (d->active) {
        // The pending value is taken up once this write has ended.
        logUpdate(" cancel active upd_", d->active->first);
        d->watcher.cancel();
    } else if (state() == Ready && d->cached && *d->cached == *d->pending) {
        log("already updated with the same value");
        d->pending.reset();
    } else {
        startWrite();
    }
    followWork();
}

template<typename T>
void AsyncProperty<T>::startWrite()
{
    Impl *d = impl();
    const quint64 id = s_nextUpdateId.fetch_add(1);
    d->active.emplace(id, std::move(*d->pending));
    d->pending.reset();
    logUpdate(" start upd_", id);
    setState(InProgress);

    const QFuture<std::true_type> write = d->writer(d->active->second);
    FutureContext *context = d->context.data();

    const QFuture<void> succeeded = FutureUtils::then(write, context, [this, id](std::true_type) {
        logUpdate(" upd_", id, " finished");
        storeCached(impl()->active->second);
        endWrite(Ready);
    });
    const QFuture<void> partial =
            FutureUtils::onFailed(succeeded, context, [this, id](const PartialWriteException &error) {
                logUpdate(" upd_", id, " finished. Not all values were written");
                storeCached(error.value());
                endWrite(Ready);
            });
    // std::exception rather than QException only: a writer failing with a
    // foreign exception must not leave the write active forever.
    QFuture<void> failed = FutureUtils::onFailed(partial, context, [this, id](const std::exception &error) {
        qCDebug(*impl()->category).noquote().nospace() << impl()->name << " upd_" << id << " failed:" << error.what();
        clearCached();
        endWrite(NoValue);
    });
    // Not bound to the context: it must also run while the context is being
    // deleted, to tell that case apart. It runs in this thread either way,
    // since `failed` finishes in the context's thread.
    FutureUtils::whenFinished(failed, [this, id, name = d->name, category = d->category,
                                       guard = d->context](const QFuture<void> &outcome) {
        if (!FutureUtils::isCanceledWithoutFailure(outcome))
            return;
        if (!guard) {
            qCDebug(*category).noquote() << name << "canceled due to context removal";
            return;
        }
        logUpdate(" upd_", id, " canceled");
        clearCached();
        endWrite(NoValue);
    });
    d->watcher.setFuture(write);
}

template<typename T>
void AsyncProperty<T>::storeCached(const T &value)
{
    if (!impl()->cached || !(*impl()->cached == value)) {
        impl()->cached = value;
        emit valueChanged();
    }
}

template<typename T>
void AsyncProperty<T>::clearCached()
{
    if (impl()->cached) {
        impl()->cached.reset();
        emit valueChanged();
    }
}

template<typename T>
void AsyncProperty<T>::endWrite(State state)
{
    setState(state);
    impl()->active.reset();
    scheduleUpdate();
    followWork();
}

template<typename T>
void AsyncProperty<T>::followWork()
{
    Impl *d = impl();
    const bool writing = isWriting();
    if (writing == d->working)
        return;
    d->working = writing;
    if (writing) {
        d->work.begin();
        return;
    }
    d->flushing = false;
    d->work.end();
}

template<typename T>
void AsyncProperty<T>::log(const char *text) const
{
    qCDebug(*impl()->category).noquote() << impl()->name << text;
}

template<typename T>
void AsyncProperty<T>::logUpdate(const char *piece, quint64 id, const char *suffix) const
{
    qCDebug(*impl()->category).noquote().nospace() << impl()->name << piece << id << suffix;
}

} // namespace FutureUtils
