#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace TestSupport {

// The graphics driver's libraries mapped into process `pid` ("self" for
// this one): Mesa's GLX and EGL vendors, the DRI drivers and what they load.
// Qt Gui itself links the dispatch libraries (libGL, libEGL, libGLX,
// libOpenGL, libGLdispatch), which load no driver until a context is made.
inline QStringList driverLibraries(const QString &pid = QStringLiteral("self"))
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(maps unreadable)")};
    static const QRegularExpression driver(
        QStringLiteral(R"((/\S*(libGLX_mesa|libEGL_mesa|_dri\.so|libgallium|libLLVM|libglapi|libgbm)\S*))"));
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = driver.match(QString::fromUtf8(line));
        if (match.hasMatch() && !found.contains(match.captured(1)))
            found.append(match.captured(1));
    }
    return found;
}

} // namespace TestSupport
