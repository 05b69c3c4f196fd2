#pragma once

#include <QFuture>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <type_traits>

namespace Platform {
class IDesktopNotifications;
}

namespace App {

// A firmware installation that failed while a quit that must come waited
// for its end (a signal's, the session's, the display's): the window goes
// with the quit a moment later, so the failure is told by a desktop notice,
// and kept in the settings for the next start to tell once.
// GUI thread only.
class FailedInstallationReport : public QObject
{
    Q_OBJECT

public:
    // The longest the quit waits for the notification server's answer.
    static constexpr std::chrono::milliseconds noticeBound{2000};

    explicit FailedInstallationReport(std::shared_ptr<Platform::IDesktopNotifications> notices,
                                      QObject *parent = nullptr);
    ~FailedInstallationReport() override;

    // The notice sent, and the failure of `device` (its model name) kept.
    void report(const QString &device);
    // Finished once the notification server has taken or refused the
    // notice, or within noticeBound; at once where none was sent. The
    // process's end would take a notice still on its way with it.
    [[nodiscard]] QFuture<std::true_type> noticeSent() const;

    // The device a run before left with a failed installation, empty for
    // none; taken out of the settings, so that one start tells it.
    [[nodiscard]] static QString takeKept();
    // What that start says of it.
    [[nodiscard]] static QString keptText(const QString &device);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
