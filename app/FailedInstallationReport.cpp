#include "app/FailedInstallationReport.h"

#include "foundation/FutureUtils.h"
#include "foundation/Logging.h"
#include "foundation/Settings.h"
#include "platform/IDesktopNotifications.h"

#include <QPromise>
#include <QTimer>

#include <optional>

NV_DECLARE_LOGGING_CATEGORY(lcAppMain)

namespace App {

namespace {

const QString keptKey = QStringLiteral("FwUpdate/failedBeforeTheQuit");

} // namespace

struct FailedInstallationReport::Impl
{
    std::shared_ptr<Platform::IDesktopNotifications> notices;
    std::optional<quint64> notice;
    QPromise<std::true_type> sent;
    QTimer bound;
};

FailedInstallationReport::FailedInstallationReport(std::shared_ptr<Platform::IDesktopNotifications> notices,
                                                   QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
    m_impl->notices = std::move(notices);
    m_impl->sent.start();
    m_impl->bound.setSingleShot(true);
    m_impl->bound.setInterval(noticeBound);
    const auto answered = [this] {
        m_impl->bound.stop();
        if (!m_impl->sent.future().isFinished()) {
            m_impl->sent.addResult(std::true_type{});
            m_impl->sent.finish();
        }
    };
    connect(&m_impl->bound, &QTimer::timeout, this, [answered] {
        qCWarning(lcAppMain) << "The notification server did not answer the notice of the failed installation within"
                             << noticeBound.count() << "ms";
        answered();
    });
    connect(m_impl->notices.get(), &Platform::IDesktopNotifications::shown, this, [this, answered](quint64 notice) {
        if (notice == m_impl->notice)
            answered();
    });
    connect(m_impl->notices.get(), &Platform::IDesktopNotifications::notShown, this,
            [this, answered](quint64 notice, const QString &reason) {
                if (notice != m_impl->notice)
                    return;
                qCWarning(lcAppMain).noquote() << "The notice of the failed installation was not shown:" << reason;
                answered();
            });
}

FailedInstallationReport::~FailedInstallationReport() = default;

void FailedInstallationReport::report(const QString &device)
{
    qCWarning(lcAppMain).noquote() << "The firmware installation of" << device
                                   << "failed while the quit waited for it: told by a notice and at the next start";
    CommonUtils::writeSetting(keptKey, device);
    // No time given: the program is gone when the user comes to read it.
    m_impl->notice = m_impl->notices->show(
        {tr("Firmware update failed"),
         tr("The firmware update of %1 failed, and Tavrin ended as asked. Connect the device, start Tavrin and "
            "update it again.")
             .arg(device),
         QString(), std::chrono::milliseconds(0)});
    m_impl->bound.start();
}

QFuture<std::true_type> FailedInstallationReport::noticeSent() const
{
    if (!m_impl->notice)
        return FutureUtils::makeCompletionFuture();
    return m_impl->sent.future();
}

QString FailedInstallationReport::takeKept()
{
    const QString device = CommonUtils::readSetting(keptKey).toString();
    if (CommonUtils::hasSetting(keptKey))
        CommonUtils::removeSetting(keptKey);
    return device;
}

QString FailedInstallationReport::keptText(const QString &device)
{
    return tr("The firmware update of %1 failed when Tavrin ran last. Update it again from its product settings.")
        .arg(device);
}

} // namespace App
