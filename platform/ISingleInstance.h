#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

namespace Platform {

// One running instance per user. The first start claims it and hears of
// every later start; a later start hands itself over to the first and ends.
class ISingleInstance : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True in the instance that keeps running, which then listens for later
    // starts. False in a later start, which has told the running one within
    // `timeout` (or found it deaf) and must end; false (warned) also where
    // there is no folder to hold the lock in.
    virtual bool claim(std::chrono::milliseconds timeout) = 0;
    virtual bool isPrimary() const = 0;

signals:
    // A later start of the same user asked this instance to show itself.
    void instanceStarted();
};

// Over a lock file and a local socket in `folder` (the user's runtime
// folder, Platform::runtimeFolder()), both named after `name`.
std::unique_ptr<ISingleInstance> createSingleInstance(const QString &folder, const QString &name);

} // namespace Platform
