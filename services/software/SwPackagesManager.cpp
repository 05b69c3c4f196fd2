#include "services/software/SwPackagesManager.h"

#include "foundation/AppVersion.h"
#include "foundation/Download.h"
#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "foundation/Settings.h"
#include "services/software/SwUpdateConfig.h"

#include <QTimer>

#include <optional>

NV_LOGGING_CATEGORY(lcSwPackageManager, "sw_upd.package_manager")

namespace SwUpdateUtils {

namespace {

const QString AutoCheckKey = QStringLiteral("autocheckFlag");

template<typename T>
QFuture<T> refusedUrl()
{
    return FutureUtils::makeExceptionalFuture<T>(CommonUtils::NetworkError(QNetworkReply::ProtocolInvalidOperationError));
}

QFuture<QByteArray> downloadDocument(const std::optional<QUrl> &url)
{
    if (!url)
        return refusedUrl<QByteArray>();
    return CommonUtils::downloadDocument(*url, MaxDocumentSize);
}

} // namespace

struct SwPackagesManager::Impl
{
    std::optional<SwPackageInfo> swInfo;
    QTimer checkTimer;
};

SwPackagesManager::SwPackagesManager(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    impl().checkTimer.setInterval(swCheckIntervalMs());
    connect(&impl().checkTimer, &QTimer::timeout, &impl().checkTimer, [this] { (void)loadSwPackageInfo(); },
            Qt::DirectConnection);
    setAutoCheckEnabled(CommonUtils::readSetting(AutoCheckKey, true).toBool());
}

SwPackagesManager::~SwPackagesManager() = default;

bool SwPackagesManager::isAutoCheckEnabled() const
{
    return impl().checkTimer.isActive();
}

void SwPackagesManager::setAutoCheckEnabled(bool enabled)
{
    if (enabled == isAutoCheckEnabled())
        return;
    CommonUtils::writeSetting(AutoCheckKey, enabled);
    if (enabled) {
        impl().checkTimer.start();
        (void)loadSwPackageInfo();
    } else {
        impl().checkTimer.stop();
    }
}

QFuture<SwPackageInfo> SwPackagesManager::loadSwPackageInfo()
{
    const std::optional<QUrl> indexUrl = swFileUrl(QStringLiteral("index.json"));
    const std::optional<QUrl> notesUrl = swFileUrl(QStringLiteral("desktopapp-patch-notes.json"));

    const auto index = FutureUtils::then(downloadDocument(indexUrl), this, [](const QByteArray &bytes) {
        // Bytes that do not parse give an empty document, which is refused.
        return parseSwPackageInfo(QJsonDocument::fromJson(bytes));
    });
    // The notes only once the index has been read.
    const auto withNotes = FutureUtils::then(index, this, [this, notesUrl](const SwPackageInfo &info) {
        const auto notes = FutureUtils::then(downloadDocument(notesUrl), this,
                                             [](const QByteArray &bytes) { return parsePatchNotesPackage(bytes); });
        const auto merged = FutureUtils::then(notes, this, [info](const PatchNotesPackage &package) {
            SwPackageInfo complete = info;
            complete.patchNotes = package;
            return complete;
        });
        return FutureUtils::onFailed(merged, this, [info, notesUrl]() {
            qCWarning(lcSwPackageManager) << "Can't download patch notes, url:" << notesUrl.value_or(QUrl());
            return info;
        });
    });
    return FutureUtils::then(FutureUtils::unwrap(withNotes), this, [this](const SwPackageInfo &info) { return store(info); });
}

SwPackageInfo SwPackagesManager::store(const SwPackageInfo &info)
{
    qCDebug(lcSwPackageManager) << "Loaded" << info;
    if (!impl().swInfo || *impl().swInfo != info) {
        impl().swInfo = info;
        emit swInfoChanged(*impl().swInfo);
    }
    return info;
}

QFuture<std::true_type> SwPackagesManager::checkForUpdates()
{
    return FutureUtils::then(loadSwPackageInfo(), this, [this](const SwPackageInfo &info) {
        if (isNewerThanApplication(info))
            emit updateAvailable();
        return std::true_type {};
    });
}

SwPackageInfo SwPackagesManager::swInfo() const
{
    NV_ASSERT(impl().swInfo, "impl().swInfo");
    return *impl().swInfo;
}

bool SwPackagesManager::isNewerThanApplication(const SwPackageInfo &info)
{
    return QVersionNumber::compare(info.version, CommonUtils::applicationVersion()) > 0;
}

QFuture<std::shared_ptr<QTemporaryFile>> SwPackagesManager::downloadPackage(const QString &source) const
{
    const std::optional<QUrl> url = swFileUrl(source);
    if (!url)
        return refusedUrl<std::shared_ptr<QTemporaryFile>>();
    return CommonUtils::downloadToTemporaryFile(*url, MaxInstallerSize);
}

} // namespace SwUpdateUtils
