#include "ui/banner/BannerModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "services/notifications/ToastNotifications.h"
#include "translations/Translator.h"
#include "ui/banner/BannerDataCache.h"

#include <QDesktopServices>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <optional>

NV_LOGGING_CATEGORY(lcBannerModel, "ui.banner_model")

namespace Ui::Banner {

namespace {

// A timer counts in int milliseconds, and a banner stays at least 1 ms.
int timerMs(qint64 ms)
{
    return int(std::clamp<qint64>(ms, 1, INT_MAX));
}

} // namespace

struct BannerModel::Impl
{
    struct State
    {
        QUrl imageSource;
        QUrl targetUrl;
        bool previousAvailable = false;
        bool nextAvailable = false;
    };

    explicit Impl(std::unique_ptr<IBannerDataCache> cache)
        : dataCache(std::move(cache))
    { }

    BannerImageData currentImageData() const
    {
        if (currentIndex < 0)
            return {};
        NV_ASSERT(currentIndex < data.size(),
                  QStringLiteral("Invalid currentIndex %1 for %2 steps").arg(currentIndex).arg(data.size()));
        return data.at(currentIndex);
    }

    QString currentLanguage() const
    {
        const std::shared_ptr<::Translator::Translator> locked = translator.lock();
        NV_ASSERT(locked, QString());
        return locked->language();
    }

    // After every change of the shown banner: its whole time, on the timer
    // or, while switching is held or there is nothing to switch to, kept
    // for resume().
    void updateNextImageTimer()
    {
        const int time = timerMs(currentImageData().displayTimeMs);
        if (data.size() < 2 || suspended) {
            timeToNextImage = time;
            nextImageTimer.stop();
            return;
        }
        nextImageTimer.start(time);
    }

    std::weak_ptr<::Translator::Translator> translator;
    std::unique_ptr<IBannerDataCache> dataCache;
    BannerImageList data;
    int currentIndex = -1;
    std::optional<State> prevState;
    QTimer nextImageTimer;
    int timeToNextImage = 0;
    bool suspended = false;
    std::function<void(const QString &)> tell;
    UrlOpener opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
};

BannerModel::BannerModel(const std::shared_ptr<::Translator::Translator> &translator, QObject *parent)
    : BannerModel(translator, std::make_unique<BannerDataCache>(), parent)
{ }

BannerModel::BannerModel(const std::shared_ptr<::Translator::Translator> &translator,
                         std::unique_ptr<IBannerDataCache> cache, QObject *parent)
    : Translator::ITranslatable<QObject>(parent)
    , m_impl(std::make_unique<Impl>(std::move(cache)))
{
    NV_ASSERT(impl().dataCache, "No banner data cache");
    impl().translator = translator;
    // A coarse timer may end up to a twentieth late: its time left would
    // pass the banner's own, beyond int for the longest ones.
    impl().nextImageTimer.setTimerType(Qt::PreciseTimer);
    connect(&impl().nextImageTimer, &QTimer::timeout, this, &BannerModel::next);
    connect(impl().dataCache.get(), &IBannerDataCache::dataChanged, this, &BannerModel::resetModel);
    resetModel();
}

BannerModel::~BannerModel() = default;

void BannerModel::setToasts(const std::shared_ptr<::ToastNotifications::IToastNotificationsManager> &toasts)
{
    impl().tell = toasts ? ::ToastNotifications::errorPoster(toasts) : nullptr;
}

void BannerModel::setUrlOpener(UrlOpener opener)
{
    impl().opener = std::move(opener);
}

void BannerModel::openTarget()
{
    const QUrl link = targetUrl();
    if (link.isEmpty() || impl().opener(link))
        return;
    qCWarning(lcBannerModel).noquote() << "No browser took the banner's link" << link.toString();
    if (impl().tell)
        impl().tell(tr("No browser could be started to open %1.").arg(link.toDisplayString()));
}

QUrl BannerModel::imageSource() const
{
    return impl().currentImageData().imageSource;
}

QUrl BannerModel::targetUrl() const
{
    return impl().currentImageData().targetUrl;
}

bool BannerModel::previousAvailable() const
{
    return impl().data.size() > 1;
}

bool BannerModel::nextAvailable() const
{
    return impl().data.size() > 1;
}

bool BannerModel::isSuspended() const
{
    return impl().suspended;
}

void BannerModel::previous()
{
    if (!previousAvailable()) {
        qCWarning(lcBannerModel) << "No previous banner to show";
        return;
    }
    beginUpdate();
    impl().currentIndex = impl().currentIndex <= 0 ? int(impl().data.size()) - 1 : impl().currentIndex - 1;
    endUpdate();
    impl().updateNextImageTimer();
}

void BannerModel::next()
{
    if (!nextAvailable()) {
        qCWarning(lcBannerModel) << "No next banner to show";
        return;
    }
    beginUpdate();
    impl().currentIndex = impl().currentIndex < impl().data.size() - 1 ? impl().currentIndex + 1 : 0;
    endUpdate();
    impl().updateNextImageTimer();
}

void BannerModel::suspend()
{
    // A view that went while hovered never said resume(): the next one's
    // first suspend() must keep the time left, not take it again.
    if (impl().suspended)
        return;
    impl().suspended = true;
    if (impl().data.size() < 2)
        return;
    // A countdown that has just run out, its timeout not yet delivered,
    // leaves the least time; none is left beyond the banner's own.
    const int whole = timerMs(impl().currentImageData().displayTimeMs);
    impl().timeToNextImage = impl().nextImageTimer.isActive()
        ? std::min(timerMs(impl().nextImageTimer.remainingTime()), whole)
        : whole;
    impl().nextImageTimer.stop();
    qCDebug(lcBannerModel) << "Suspend switching. Remaining" << impl().timeToNextImage << "ms";
}

void BannerModel::resume()
{
    if (!impl().suspended)
        return;
    impl().suspended = false;
    if (impl().data.size() < 2)
        return;
    impl().nextImageTimer.start(impl().timeToNextImage);
    qCDebug(lcBannerModel) << "Resume switching";
}

void BannerModel::retranslate()
{
    resetModel();
}

void BannerModel::resetModel()
{
    const QString language = impl().currentLanguage();
    BannerImageList picked = impl().dataCache->data(language);
    QString origin = QStringLiteral("\"%1\" data").arg(language);
    if (picked.isEmpty()) {
        picked = impl().dataCache->data(QStringLiteral("en"));
        origin = QStringLiteral("default language data");
    }
    if (picked.isEmpty()) {
        picked = impl().dataCache->fallbackData(language);
        origin = QStringLiteral("\"%1\" fallback data").arg(language);
    }
    if (picked == impl().data)
        return;
    qCDebug(lcBannerModel).noquote() << "Reset model with" << origin;
    beginUpdate();
    impl().data = std::move(picked);
    impl().currentIndex = impl().data.isEmpty() ? -1 : 0;
    endUpdate();
    impl().updateNextImageTimer();
}

void BannerModel::beginUpdate()
{
    NV_ASSERT(!impl().prevState.has_value(), "Update already requested");
    impl().prevState = Impl::State {imageSource(), targetUrl(), previousAvailable(), nextAvailable()};
}

void BannerModel::endUpdate()
{
    NV_ASSERT(impl().prevState.has_value(), "Update is not active");
    // Taken before the signals: a handler that steps the banner on starts
    // an update of its own.
    const Impl::State before = *std::exchange(impl().prevState, std::nullopt);
    if (imageSource() != before.imageSource)
        emit imageSourceChanged();
    if (targetUrl() != before.targetUrl)
        emit targetUrlChanged();
    if (previousAvailable() != before.previousAvailable)
        emit previousAvailableChanged();
    if (nextAvailable() != before.nextAvailable)
        emit nextAvailableChanged();
}

} // namespace Ui::Banner
