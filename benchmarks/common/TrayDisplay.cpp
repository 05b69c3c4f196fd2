#include "TrayDisplay.h"

#include <QProcessEnvironment>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int waitMs = 60000;

} // namespace

TrayDisplay::TrayDisplay(const QString &screen)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        m_error = QStringLiteral("no pipe for Xvfb's display");
        return;
    }
    m_server.setProgram(QStringLiteral("Xvfb"));
    m_server.setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"), screen});
    m_server.setChildProcessModifier([fd = fds[1]] { ::fcntl(fd, F_SETFD, 0); });
    m_server.start();
    ::close(fds[1]);
    char buffer[16] = {};
    const ssize_t size = ::read(fds[0], buffer, sizeof(buffer) - 1);
    ::close(fds[0]);
    if (size <= 0) {
        m_error = QStringLiteral("Xvfb did not start");
        return;
    }
    m_display = QStringLiteral(":") + QString::fromLatin1(buffer, int(size)).trimmed();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    m_tray.setProcessEnvironment(env);
    m_tray.setProcessChannelMode(QProcess::MergedChannels);
    m_tray.start(QStringLiteral(TAVRIN_TEST_TRAY));
    // It says so once it owns the tray selection, before any program asks.
    while (!m_trayOutput.contains("tray ready ")) {
        if (!m_tray.waitForReadyRead(waitMs)) {
            m_error = QStringLiteral("no notification area on %1: %2 %3")
                          .arg(m_display, QStringLiteral(TAVRIN_TEST_TRAY), QString::fromUtf8(m_trayOutput));
            return;
        }
        m_trayOutput += m_tray.readAll();
    }
}

TrayDisplay::~TrayDisplay()
{
    m_tray.terminate();
    m_tray.waitForFinished(10000);
    m_server.terminate();
    m_server.waitForFinished(10000);
}

void TrayDisplay::readTray()
{
    while (m_tray.waitForReadyRead(0))
        m_trayOutput += m_tray.readAll();
    m_trayOutput += m_tray.readAll();
}

int TrayDisplay::docked()
{
    readTray();
    return int(m_trayOutput.count("\ndocked "));
}

bool TrayDisplay::waitForDocked(int count)
{
    while (docked() <= count) {
        if (!m_tray.waitForReadyRead(waitMs))
            return false;
    }
    return true;
}
