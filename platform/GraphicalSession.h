#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace Platform {

// Before the application object is made, which ends the process where no
// windowing platform it tries can start (with Qt's advice to reinstall):
// why the platforms it would try for these arguments and this environment
// find no graphical session, as "DISPLAY is not set"; empty where one of
// them finds its display, or where one needs none (offscreen, vnc). Qt tries
// those of "-platform", else of QT_QPA_PLATFORM, else Wayland where
// WAYLAND_DISPLAY is set or XDG_SESSION_TYPE says "wayland", then X11, this
// build's default, Wayland only where Qt has its platform; X11 on the
// display of "-display", else of DISPLAY. A display that takes the
// connection and answers nothing is given a few seconds, and said; an X
// server's refusal is said with its reason. What the server or the
// environment gave is said as terminalText makes it. Only what Qt starts
// on counts: an X server's sound setup and answer to a request, a compositor's
// callback to a round trip; what answers otherwise is said to be none. The
// look ends with the process, a signal during it too.
QString graphicalSessionMissing(const QStringList &arguments, const QProcessEnvironment &environment);

} // namespace Platform
