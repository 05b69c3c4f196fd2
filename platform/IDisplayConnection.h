#pragma once

#include <QObject>
#include <QString>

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

} // namespace Platform
