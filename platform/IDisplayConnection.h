#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Platform {

// The program's connection to the display server. Its end (a logout that
// ends the X server, a crash of the X server or of a Wayland compositor)
// would end the process inside the platform plugin, with whatever it was
// writing cut; here it is told instead, and the program quits as it does
// on any other request: the window is gone, the rest of the quit runs.
class IDisplayConnection : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the connection broke.
    [[nodiscard]] virtual bool isGone() const = 0;
    // What of a display's end this platform cannot turn into a quit; empty
    // where it can.
    [[nodiscard]] virtual QString unheld() const = 0;

signals:
    // Once, on the thread the object lives in, after the connection broke.
    void gone();
};

// Before the application object is made: what the watch needs of Qt's event
// loop is set up (Qt's glib one on X). What it had to change is said.
QString prepareDisplayConnection();

// The application's display, once the application object stands; one that
// never goes on a platform without a display server.
std::unique_ptr<IDisplayConnection> createDisplayConnection();

// How the process ends where the display's end leaves it no way back into
// its event loop: lets go of what the process holds, says `why` in the log
// and ends with `status`; callable on any thread, never returns.
using DisplayEndInPlace = std::function<void(int status, const char *why)>;

// Set once the program holds what it must let go at its end; empty again
// before that is gone.
void setDisplayEndInPlace(DisplayEndInPlace end);

// The start is over: the window stands (its first frame is drawn), or the
// event loop runs without one. Until then nothing of a quit is due, and the
// window being made over a dead connection would crash or hang: the
// display's end, met on any thread, ends the process in its place. After it
// the end is a quit, as the watch tells it; where the platform plugin would
// still end the process on the GUI thread, the quit runs there in a loop of
// its own, and a GUI thread that stops answering after the display's end
// (held by a thread stuck on the dead display) is ended within a bound.
void setDisplayStartOver();

} // namespace Platform
