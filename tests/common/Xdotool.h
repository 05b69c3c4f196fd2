#pragma once

// xdotool on the display the test runs on: the X server's own pointer and
// keyboard, as a user's.

#include <QProcess>
#include <QStringList>

namespace TestSupport {

// Whether xdotool ran `arguments` to their end.
inline bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

} // namespace TestSupport
