#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace Platform {

// One running instance per user and data folder. The first start claims it
// and hears of every later start; a later start hands itself over to the
// first, with the options the first is to act on, and ends.
class ISingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        // This start is the instance that keeps running; it listens for later starts.
        Primary,
        // Another instance runs and has this start's request.
        HandedOver,
        // Another instance runs but did not take the request within the time-out.
        Unanswered,
        // Another instance runs but cannot be reached: it listens nowhere a
        // later start can find.
        Unreachable,
        // Another instance quits, and had not ended within the quit's wait.
        Quitting,
        // No place to hold a lock in (warned): this start cannot tell
        // whether another runs.
        NoPlace,
    };

    using QObject::QObject;

    // `options`: this start's own options, handed to the running instance
    // where another runs (none: it shows its windows).
    virtual Claim claim(std::chrono::milliseconds timeout, const QStringList &options) = 0;
    virtual bool isPrimary() const = 0;
    // Why no place could hold the lock (NoPlace): a line "<place>: <why>"
    // for each place tried.
    virtual QStringList refusals() const { return {}; }
    // The emulated setups this instance was started with, told to a later
    // start given --emulate; before the claim.
    virtual void setEmulated(const QStringList &setups) { Q_UNUSED(setups) }
    // Once handed over: the emulated setups the running instance told, none
    // where it told none (an earlier version).
    virtual std::optional<QStringList> runningEmulated() const { return std::nullopt; }
    // This instance lost its display and ends once the installation under
    // way has ended, or no longer: a later start is told so instead of
    // being taken, waits for this one's end and runs itself.
    virtual void setEndingWithoutDisplay(bool ending) { Q_UNUSED(ending) }

signals:
    // A later start of the same user asked this instance to show itself,
    // or to act on its `options` instead.
    void instanceStarted(const QStringList &options);
};

// The lock in `dataFolder` (the program's data folder, the same for every
// start of this user on it) and in `runtimeFolder` (Platform::runtimeFolder(),
// where this start listens, and where an earlier version keeps its lock),
// both named after `name`. Either may be empty: no lock there. A start
// that meets an instance that quits waits up to `quitWait` for it to end.
std::unique_ptr<ISingleInstance> createSingleInstance(const QString &dataFolder, const QString &runtimeFolder,
                                                      const QString &name, std::chrono::milliseconds quitWait = {});

} // namespace Platform
