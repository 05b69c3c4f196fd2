#pragma once

// What of a graphics driver a running program has mapped, read from its
// /proc maps.

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace AppTest {

// The graphics driver's libraries mapped into the process: Mesa's drivers
// and the LLVM of its rasteriser, not the dispatch libraries every Qt GUI
// program links.
inline QStringList driverLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QStringList found;
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("unreadable maps")};
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(std::max<qsizetype>(line.indexOf('/'), 0)));
        const QString file = path.section(QLatin1Char('/'), -1);
        if ((path.contains(QStringLiteral("/dri/")) || file.startsWith(QStringLiteral("libLLVM"))
             || file.startsWith(QStringLiteral("libGLX_mesa")) || file.startsWith(QStringLiteral("libglapi")))
            && !found.contains(file))
            found.append(file);
    }
    return found;
}

} // namespace AppTest
