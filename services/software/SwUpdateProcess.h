#pragma once

#include <QException>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QTemporaryFile>
#include <QVersionNumber>

#include <memory>

namespace Platform {
class IInstallerLock;
}

namespace SwUpdateUtils {

class SwPackagesManager;
struct SwPackageInfo;

// How an update of the program failed.
class SwUpdateProcessError : public QException
{
public:
    enum Code {
        ConnectionError = 0, // the server could not be reached
        PackageError = 1,    // the server's answer, the index or the installer is unfit
        InstallerError = 2,  // the installer did not start, failed or ended
    };

    explicit SwUpdateProcessError(int code);
    ~SwUpdateProcessError() override;

    const char *what() const noexcept override;
    void raise() const override;
    SwUpdateProcessError *clone() const override;

    [[nodiscard]] int code() const;

private:
    int m_code;
};

// One update of the program, when the user asks for it: reads the index
// again, downloads the installer package, stores it in the local data folder
// with the version it installs once its SHA-512 matches the index, and starts
// it. On Linux the package is a ".deb" or ".rpm" file: the command of the
// setting "SwUpdate/installerCommand" installs it, holding the installer lock
// while it runs, or, without one, the desktop's handler for the file type
// takes it over. The next start tells from the stored version whether the
// update arrived. GUI thread only; reused for every attempt.
class SwUpdateProcess : public QObject
{
    Q_OBJECT

public:
    enum State {
        Idle = 0,
        Downloading = 1,
        Verification = 2,
        Instalation = 3,
    };
    Q_ENUM(State)

    SwUpdateProcess(const std::shared_ptr<SwPackagesManager> &manager,
                    const std::shared_ptr<Platform::IInstallerLock> &installerLock, QObject *parent = nullptr);
    // Leaves the stored files, a download and an installer as they are.
    ~SwUpdateProcess() override;

    // Stays unfinished while the installer runs (and for good after a
    // hand-over to the desktop); ends with success when the installer command
    // exits with 0, and fails with SwUpdateProcessError (a non-zero exit:
    // InstallerError, its code in the log), or with the FileError of a file
    // that cannot be hashed. One run at a time.
    QFuture<void> run();

    // At start-up, with the running version: whether the stored installer
    // was of that version. Removes the stored files when there are any.
    bool checkUpdateResult(const QVersionNumber &version);

signals:
    void stateChanged(SwUpdateUtils::SwUpdateProcess::State newState);
    void loadInstallerProcessChanged(int valueInPercent);

private:
    std::shared_ptr<SwPackagesManager> packagesManager() const;
    QFuture<void> install(const SwPackageInfo &info);
    bool isInstallerLoaded(const QVersionNumber &version) const;
    QFuture<bool> storedInstallerMatches(const SwPackageInfo &info);
    QFuture<void> loadInstaller(const SwPackageInfo &info);
    void writeVersionFile(const QVersionNumber &version, const std::shared_ptr<QTemporaryFile> &tempFile);
    QFuture<void> startInstaller();
    QFuture<void> startCommand(QStringList command);
    QFuture<void> openWithDesktop();
    [[noreturn]] void fail(const QException &error);
    void removeTemporaryFiles();
    void setState(State state);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace SwUpdateUtils
