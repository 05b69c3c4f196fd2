#pragma once

// A virtual X server of a benchmark's own with a panel's notification area
// on it, the tests' (tavrin_test_tray), started before any program: a
// program that starts there with "--minimize" waits in the tray with its
// icon docked, as on a user's desktop. Xvfb picks a free display.

#include <QByteArray>
#include <QProcess>
#include <QString>

class TrayDisplay
{
public:
    // `screen` as Xvfb takes it: width x height x depth.
    explicit TrayDisplay(const QString &screen = QStringLiteral("1600x1000x24"));
    ~TrayDisplay();
    TrayDisplay(const TrayDisplay &) = delete;
    TrayDisplay &operator=(const TrayDisplay &) = delete;

    // ":N", or empty when the server did not start.
    QString display() const { return m_display; }
    // Whether the notification area owns the tray; what went wrong if not.
    bool hasTray() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // The icons docked so far, with what the notification area has said.
    int docked();
    // Waits until more than `count` icons have docked: false when it ended,
    // or after 60 s without one.
    bool waitForDocked(int count);

private:
    void readTray();

    QProcess m_server;
    QProcess m_tray;
    QString m_display;
    QByteArray m_trayOutput;
    QString m_error;
};
