#pragma once

#include "platform/IForegroundWindows.h"

#include <QObject>
#include <QString>

#include <memory>

// The script a process was started to run, as an interpreter is: its first
// argument past its own options, where that names a script ("#!") of the
// user's or root's, by its absolute path with links followed; else empty.
QString scriptRunBy(const Platform::ProcessStart &start);

// Reports the executable whose window is in front, each time it or the
// scripts that started it change; the empty path where it cannot be read,
// or no window of a known process is in front.
class ForegroundAppWatcher : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isStarted() const = 0;
    virtual QString currentAppPath() const = 0;
    // False where the session never tells the program in front: a profile
    // linked to one does not switch.
    [[nodiscard]] virtual bool canTellFront() const { return true; }

    // The process-wide watcher; first used on the GUI thread.
    static ForegroundAppWatcher *instance();

signals:
    // `launchers`: the scripts that the window's process and its ancestors
    // were started to run (as an interpreter's argument), nearest first, by
    // their absolute paths.
    void appChanged(QString path, QStringList launchers);
};

// Over the window system's active window and the process table.
class SystemForegroundAppWatcher : public ForegroundAppWatcher
{
    Q_OBJECT

public:
    SystemForegroundAppWatcher(std::shared_ptr<Platform::IForegroundWindowSource> windows,
                               std::shared_ptr<Platform::IProcessInfo> processes, QObject *parent = nullptr);
    ~SystemForegroundAppWatcher() override;

    static SystemForegroundAppWatcher *instance();

    bool start() override;
    void stop() override;
    bool isStarted() const override;
    QString currentAppPath() const override;
    [[nodiscard]] bool canTellFront() const override;

private:
    struct Impl;

    void onForegroundWindow(Platform::IForegroundWindowSource::WindowId window);
    QString processPath(quint32 processId);
    QStringList launchersOf(quint32 processId);

    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }

    std::unique_ptr<Impl> m_impl;
};
