#include "services/software/SwUpdateProcess.h"

#include "foundation/Download.h"
#include "foundation/FileUtils.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/RegularFile.h"
#include "foundation/SaveFile.h"
#include "foundation/StartEnvironment.h"
#include "platform/IInstallerLock.h"
#include "services/software/SwPackagesManager.h"
#include "services/software/SwUpdateConfig.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMetaEnum>
#include <QProcess>
#include <QPromise>
#include <QStandardPaths>
#include <QTime>

#include <optional>

NV_LOGGING_CATEGORY(lcSwProcess, "sw_upd.process")

namespace SwUpdateUtils {

namespace {

using Code = SwUpdateProcessError::Code;

// Desktop handlers choose by file type, so only these.
const QStringList PackageSuffixes {QStringLiteral(".deb"), QStringLiteral(".rpm")};

int codeOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::SslHandshakeFailedError:
        return Code::ConnectionError;
    default:
        return Code::PackageError;
    }
}

void finishWith(QPromise<void> &promise, const QException &error)
{
    promise.setException(error);
    promise.finish();
}

// Removes the file; one that is still there afterwards is warned about. A
// file that was never there (no download got that far) needs no removal.
void removeStoredFile(const QString &path, const char *warning)
{
    if (QFile::remove(path))
        return;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    qCWarning(lcSwProcess) << warning << info.exists() << "permissions" << info.permissions();
}

// The version file holds a few bytes and is read on the GUI thread at start:
// whatever else lies at its place is not read.
std::optional<QVersionNumber> readVersion(const QString &path)
{
    const CommonUtils::RegularFileRead file = CommonUtils::readRegularFile(path, 1024);
    if (!file)
        return std::nullopt;
    return QVersionNumber::fromString(QString::fromUtf8(file.data));
}

} // namespace

SwUpdateProcessError::SwUpdateProcessError(int code) : m_code(code) {}

SwUpdateProcessError::~SwUpdateProcessError() = default;

const char *SwUpdateProcessError::what() const noexcept
{
    return "SwUpdateProcessError";
}

void SwUpdateProcessError::raise() const
{
    throw *this;
}

SwUpdateProcessError *SwUpdateProcessError::clone() const
{
    return new SwUpdateProcessError(*this);
}

int SwUpdateProcessError::code() const
{
    return m_code;
}

struct SwUpdateProcess::Impl
{
    State state = Idle;
    std::weak_ptr<SwPackagesManager> manager;
    std::shared_ptr<Platform::IInstallerLock> installerLock;
    QString folder;
    QString installerBasePath; // without the package's suffix
    QString installerFilePath; // of the index being installed
    QString versionFilePath;
    QFutureWatcher<std::shared_ptr<QTemporaryFile>> downloadWatcher;
    // The run handed to the desktop: never told how it ends.
    std::unique_ptr<QPromise<void>> handedOver;
};

SwUpdateProcess::SwUpdateProcess(const std::shared_ptr<SwPackagesManager> &manager,
                                 const std::shared_ptr<Platform::IInstallerLock> &installerLock, QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    NV_ASSERT(installerLock, "installerLock");
    impl().manager = manager;
    impl().installerLock = installerLock;
    impl().folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString application = QCoreApplication::applicationName();
    impl().installerBasePath = QStringLiteral("%1/%2 updater").arg(impl().folder, application);
    impl().installerFilePath = impl().installerBasePath + PackageSuffixes.first();
    impl().versionFilePath = QStringLiteral("%1/%2_ver.txt").arg(impl().folder, application);
    connect(&impl().downloadWatcher, &QFutureWatcherBase::progressValueChanged, this,
            &SwUpdateProcess::loadInstallerProcessChanged);
}

SwUpdateProcess::~SwUpdateProcess() = default;

std::shared_ptr<SwPackagesManager> SwUpdateProcess::packagesManager() const
{
    auto mngLock = impl().manager.lock();
    NV_ASSERT(mngLock, "mngLock");
    return mngLock;
}

QFuture<void> SwUpdateProcess::run()
{
    setState(Downloading);
    impl().handedOver.reset();
    const auto installed = FutureUtils::then(packagesManager()->loadSwPackageInfo(), this,
                                             [this](const SwPackageInfo &info) { return install(info); });
    return FutureUtils::onFailed(FutureUtils::unwrap(installed), this, [this](const QException &error) { fail(error); });
}

QFuture<void> SwUpdateProcess::install(const SwPackageInfo &info)
{
    const auto suffix = std::find_if(PackageSuffixes.cbegin(), PackageSuffixes.cend(),
                                     [&](const QString &candidate) { return info.source.endsWith(candidate); });
    if (suffix == PackageSuffixes.cend()) {
        qCWarning(lcSwProcess) << "The installer" << info.source << "is no .deb or .rpm package";
        throw SwUpdateProcessError(Code::PackageError);
    }
    impl().installerFilePath = impl().installerBasePath + *suffix;

    QFuture<void> stored;
    if (isInstallerLoaded(info.version)) {
        // What lies in the folder may have changed since it was stored.
        stored = FutureUtils::unwrap(FutureUtils::then(storedInstallerMatches(info), this, [this, info](bool matches) {
            if (matches) {
                emit loadInstallerProcessChanged(100);
                return FutureUtils::makeReadyVoidFuture();
            }
            qCWarning(lcSwProcess) << "The stored installer does not match the index; it is downloaded again";
            removeTemporaryFiles();
            return loadInstaller(info);
        }));
    } else {
        stored = loadInstaller(info);
    }
    return FutureUtils::unwrap(FutureUtils::then(stored, this, [this] { return startInstaller(); }));
}

bool SwUpdateProcess::isInstallerLoaded(const QVersionNumber &version) const
{
    // The stored installer is hashed next: a FIFO there would hold the
    // hashing thread, and the quit waits for it.
    if (!CommonUtils::statRegularFile(impl().installerFilePath))
        return false;
    return readVersion(impl().versionFilePath) == version;
}

QFuture<bool> SwUpdateProcess::storedInstallerMatches(const SwPackageInfo &info)
{
    return FutureUtils::then(CommonUtils::calculateHash(impl().installerFilePath, QCryptographicHash::Sha512), this,
                             [integrity = info.integrity](const QByteArray &digest) { return digest.toBase64() == integrity; });
}

QFuture<void> SwUpdateProcess::loadInstaller(const SwPackageInfo &info)
{
    using Downloaded = std::shared_ptr<QTemporaryFile>;
    const QFuture<Downloaded> download = packagesManager()->downloadPackage(info.source);
    impl().downloadWatcher.setFuture(download);
    const auto hashed = FutureUtils::then(download, this, [this](const Downloaded &file) {
        qCInfo(lcSwProcess).nospace().noquote() << "QTemporaryFile: " << file->fileName()
                                                << "; time: " << QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        setState(Verification);
        return FutureUtils::then(CommonUtils::calculateHash(file->fileName(), QCryptographicHash::Sha512), this,
                                 [file](const QByteArray &digest) { return std::make_pair(file, digest); });
    });
    const auto written = FutureUtils::then(FutureUtils::unwrap(hashed), this,
                                           [this, info](const std::pair<Downloaded, QByteArray> &result) {
                                               if (result.second.toBase64() != info.integrity)
                                                   throw SwUpdateProcessError(Code::PackageError);
                                               writeVersionFile(info.version, result.first);
                                               // Only the stored copy stays.
                                               result.first->remove();
                                           });
    // What starts is the stored copy: that is what is checked.
    return FutureUtils::unwrap(FutureUtils::then(written, this, [this, info] {
        return FutureUtils::then(storedInstallerMatches(info), this, [](bool matches) {
            if (!matches)
                throw SwUpdateProcessError(Code::PackageError);
        });
    }));
}

void SwUpdateProcess::writeVersionFile(const QVersionNumber &version, const std::shared_ptr<QTemporaryFile> &tempFile)
{
    NV_ASSERT(tempFile, "tempFile");
    // Whatever was at the path before is replaced whole, once every byte is
    // on the disk, and nothing half-written is ever there; the save makes
    // the folder the user's alone where it is missing, and uses none but
    // the user's own. Readable by others: the desktop's package installer
    // may read it as another user.
    QFile source(tempFile->fileName());
    CommonUtils::SaveFile installer(impl().installerFilePath);
    installer.setPermissions(CommonUtils::ReadableByOthers);
    if (!source.open(QIODevice::ReadOnly) || !installer.open(QIODevice::WriteOnly)
        || !CommonUtils::copyDeviceData(source, installer) || !installer.commit()) {
        qCWarning(lcSwProcess).noquote() << "Cannot store the installer as" << impl().installerFilePath << "-"
                                         << installer.errorString();
        throw SwUpdateProcessError(Code::PackageError);
    }
    const CommonUtils::SaveResult versionSaved =
        CommonUtils::saveFile(impl().versionFilePath, version.toString().toUtf8(), CommonUtils::ReadableByOthers);
    if (!versionSaved) {
        qCWarning(lcSwProcess).noquote() << "Cannot write" << impl().versionFilePath << "-" << versionSaved.error;
        throw SwUpdateProcessError(Code::PackageError);
    }
}

QFuture<void> SwUpdateProcess::startInstaller()
{
    setState(Instalation);
    const QStringList command = installerCommand();
    return command.isEmpty() ? openWithDesktop() : startCommand(command);
}

QFuture<void> SwUpdateProcess::startCommand(QStringList command)
{
    for (QString &argument : command)
        argument.replace(QStringLiteral("%1"), impl().installerFilePath);
    std::unique_ptr<Platform::IInstallerLock::Hold> hold = impl().installerLock->take();
    if (!hold) {
        qCWarning(lcSwProcess) << "Installer didn't started: another installer holds the installer lock";
        return FutureUtils::makeExceptionalFuture<void>(SwUpdateProcessError(Code::InstallerError));
    }
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto *process = new QProcess;
    // It may outlive the program: nothing of it goes through a pipe that closes then.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Runs inside start() only, while the hold lives.
    const Platform::IInstallerLock::Hold *passed = hold.get();
    process->setChildProcessModifier([passed] {
        passed->passToChild();
        CommonUtils::restoreStartUmask();
        CommonUtils::restoreStartEnvironment();
    });
    connect(
            process, &QProcess::errorOccurred, process,
            [process, promise](QProcess::ProcessError error) {
                qCWarning(lcSwProcess).nospace().noquote()
                        << "Installer didn't started, error - " << QMetaEnum::fromType<QProcess::ProcessError>().valueToKey(error);
                finishWith(*promise, SwUpdateProcessError(Code::InstallerError));
                process->deleteLater();
            },
            Qt::DirectConnection);
    connect(
            process, &QProcess::finished, process,
            [process, promise](int exitCode, QProcess::ExitStatus status) {
                // The command returns once it has installed; its files stay
                // for the next start to find.
                if (status == QProcess::NormalExit && exitCode == 0) {
                    qCInfo(lcSwProcess) << "Installer finished";
                    promise->finish();
                } else {
                    if (status == QProcess::NormalExit)
                        qCWarning(lcSwProcess) << "Installer failed with exit code" << exitCode;
                    else
                        qCWarning(lcSwProcess) << "Installer crashed";
                    finishWith(*promise, SwUpdateProcessError(Code::InstallerError));
                }
                process->deleteLater();
            },
            Qt::DirectConnection);
    const QString program = command.takeFirst();
    process->start(program, command);
    // The installer holds the lock from now on, the starter no more.
    hold.reset();
    return promise->future();
}

QFuture<void> SwUpdateProcess::openWithDesktop()
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(impl().installerFilePath))) {
        qCWarning(lcSwProcess).nospace().noquote()
                << "Installer didn't started, error - " << QMetaEnum::fromType<QProcess::ProcessError>().valueToKey(QProcess::FailedToStart);
        return FutureUtils::makeExceptionalFuture<void>(SwUpdateProcessError(Code::InstallerError));
    }
    // The desktop's handler has it now; how it ends is never told.
    impl().handedOver = std::make_unique<QPromise<void>>();
    impl().handedOver->start();
    return impl().handedOver->future();
}

void SwUpdateProcess::fail(const QException &error)
{
    removeTemporaryFiles();
    if (const auto *network = dynamic_cast<const CommonUtils::NetworkError *>(&error)) {
        const QNetworkReply::NetworkError code = network->error();
        NV_ASSERT(code != QNetworkReply::NoError, "error != QNetworkReply::NoError");
        throw SwUpdateProcessError(codeOf(code));
    }
    if (dynamic_cast<const SwJsonParseError *>(&error))
        throw SwUpdateProcessError(Code::PackageError);
    error.raise();
    Q_UNREACHABLE();
}

bool SwUpdateProcess::checkUpdateResult(const QVersionNumber &version)
{
    if (!QFile::exists(impl().versionFilePath))
        return false;
    const std::optional<QVersionNumber> stored = readVersion(impl().versionFilePath);
    if (!stored)
        qCWarning(lcSwProcess).noquote() << "Cannot read" << impl().versionFilePath << "; the stored installer is dropped";
    removeTemporaryFiles();
    return stored == version;
}

void SwUpdateProcess::removeTemporaryFiles()
{
    removeStoredFile(impl().versionFilePath, "Temporary version file was not removed: exists");
    removeStoredFile(impl().installerFilePath, "Temporary installer file was not removed: exists");
    // One of the other kind, from an earlier index.
    for (const QString &suffix : PackageSuffixes) {
        const QString other = impl().installerBasePath + suffix;
        if (other != impl().installerFilePath && QFile::exists(other))
            removeStoredFile(other, "Temporary installer file was not removed: exists");
    }
}

void SwUpdateProcess::setState(State state)
{
    if (impl().state == state)
        return;
    impl().state = state;
    emit stateChanged(state);
}

} // namespace SwUpdateUtils
