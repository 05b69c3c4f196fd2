#pragma once

#include "platform/IForegroundWindows.h"

#include <QHash>

namespace Platform {

// Windows and processes as the test declares them.
class FakeForegroundWindowSource : public IForegroundWindowSource
{
    Q_OBJECT

public:
    using IForegroundWindowSource::IForegroundWindowSource;

    void addWindow(WindowId window, quint32 processId) { m_processes.insert(window, processId); }
    // Makes the window active and raises the change event while started.
    void activate(WindowId window)
    {
        m_foreground = window;
        if (m_started)
            emit foregroundChanged(window);
    }
    void setForegroundSilently(WindowId window) { m_foreground = window; }

    WindowId foregroundWindow() override { return m_foreground; }
    quint32 processIdOf(WindowId window) override { return m_processes.value(window, 0); }
    bool startEvents(int *errorCode) override
    {
        if (startErrorCode != 0) {
            *errorCode = startErrorCode;
            return false;
        }
        m_started = true;
        return true;
    }
    void stopEvents() override { m_started = false; }

    int startErrorCode = 0;

private:
    QHash<WindowId, quint32> m_processes;
    WindowId m_foreground = 0;
    bool m_started = false;
};

class FakeProcessInfo : public IProcessInfo
{
public:
    void addProcess(quint32 processId, QString path) { m_paths.insert(processId, {std::move(path)}); }
    void addFailure(quint32 processId, ProcessPath::Error error, int code)
    {
        m_paths.insert(processId, {QString(), error, code});
    }
    // Started by `parentId` as `arguments` in `workingFolder`.
    void addStart(quint32 processId, quint32 parentId, QStringList arguments, QString workingFolder = {})
    {
        m_starts.insert(processId, {parentId, std::move(arguments), std::move(workingFolder)});
    }
    ProcessPath executablePath(quint32 processId) override
    {
        ++queries;
        return m_paths.value(processId, {QString(), ProcessPath::Error::OpenFailed, 3});
    }
    ProcessStart startOf(quint32 processId) override { return m_starts.value(processId); }

    int queries = 0;

private:
    QHash<quint32, ProcessPath> m_paths;
    QHash<quint32, ProcessStart> m_starts;
};

} // namespace Platform
