#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace Platform {

// The window system's active window. Signals come on the source's thread.
class IForegroundWindowSource : public QObject
{
    Q_OBJECT

public:
    using WindowId = quint64;

    using QObject::QObject;

    // 0 when no window is active.
    virtual WindowId foregroundWindow() = 0;
    // The window's process, 0 when it is not known.
    virtual quint32 processIdOf(WindowId window) = 0;
    // Starts the change events; false with `*errorCode` set when it cannot.
    virtual bool startEvents(int *errorCode) = 0;
    virtual void stopEvents() = 0;
    // False where the session tells no window in front at all (Wayland).
    [[nodiscard]] virtual bool canReport() const { return true; }

signals:
    // 0 when no window is active any more, also where the active one has
    // ended and no other took its place.
    void foregroundChanged(Platform::IForegroundWindowSource::WindowId window);
};

struct ProcessPath
{
    // Refused: the process is not the user's to look into (another user's,
    // or one that keeps itself closed to its own user).
    enum class Error { None, OpenFailed, QueryFailed, Refused };
    QString path;  // native form
    Error error = Error::None;
    int errorCode = 0;
};

// How a process was started, as far as it can be read: each field empty
// (0) where the process is gone or the entry cannot be read.
struct ProcessStart
{
    quint32 parentId = 0;
    QStringList arguments;  // its command line, the program first
    QString workingFolder;  // native form
};

class IProcessInfo
{
public:
    virtual ~IProcessInfo() = default;
    virtual ProcessPath executablePath(quint32 processId) = 0;
    virtual ProcessStart startOf(quint32 processId) = 0;
};

// X11's active window where the session has an X display, else a source
// that never reports (Wayland, no display).
std::shared_ptr<IForegroundWindowSource> createForegroundWindowSource();
std::shared_ptr<IProcessInfo> createProcessInfo();

class NullForegroundWindowSource : public IForegroundWindowSource
{
    Q_OBJECT

public:
    using IForegroundWindowSource::IForegroundWindowSource;
    WindowId foregroundWindow() override { return 0; }
    quint32 processIdOf(WindowId) override { return 0; }
    bool startEvents(int *errorCode) override
    {
        *errorCode = 0;
        return false;
    }
    void stopEvents() override {}
    [[nodiscard]] bool canReport() const override { return false; }
};

} // namespace Platform
