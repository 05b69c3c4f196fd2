#include "ui/mediadock/MediaDockSettingsModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"
#include "profiles/properties/mediadock/MediaDockSubproperty.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QHash>

NV_LOGGING_CATEGORY(lcMediaDockSettingsModel, "ui.media_dock.settings_model")

namespace Ui::MediaDock {

namespace {

using ::Profiles::MediaDock::ClockMode;
using ::Profiles::MediaDock::ScreensaverMode;

QList<ComboBoxModel::Data> clockModes()
{
    ComboBoxModel::Data h12;
    h12.value = int(ClockMode::Clock12h);
    h12.name = MediaDockSettingsModel::tr("12H");
    h12.enabled = false;
    ComboBoxModel::Data h24 = h12;
    h24.value = int(ClockMode::Clock24h);
    h24.name = MediaDockSettingsModel::tr("24H");
    return {h12, h24};
}

} // namespace

struct MediaDockSettingsModel::Impl
{
    explicit Impl(const std::shared_ptr<::AssetsStorage::MediaDockAssetsStorage> &assets)
        : imageEditModel(assets, nullptr)
    {
    }

    std::weak_ptr<::Profiles::MediaDockSubproperty> subproperty;
    QColor menuColor;
    int minTimeout = 0;
    int maxTimeout = 0;
    int screensaverTimeout = 0;
    int turnOffTimeout = 0;
    bool screensaverEnabled = false;
    bool turnOffEnabled = false;
    bool isImageBusy = false;
    std::unique_ptr<ComboBoxModel> screensaverModesModel = std::make_unique<ComboBoxModel>();
    std::unique_ptr<ComboBoxModel> clockModesModel = std::make_unique<ComboBoxModel>(clockModes());
    MediaDockImageModel imageModel;
    MediaDockImageEditModel imageEditModel;
};

MediaDockSettingsModel::MediaDockSettingsModel(const std::shared_ptr<::AssetsStorage::MediaDockAssetsStorage> &assets,
                                               QObject *parent)
    : ITranslatable(parent)
    , m_impl(std::make_unique<Impl>(assets))
{
    impl().screensaverModesModel->setCurrentIndex(-1);
    fillScreensaverModes();
    impl().clockModesModel->setCurrentIndex(-1);
    connect(impl().clockModesModel.get(), &ComboBoxModel::currentIndexChanged, this,
            &MediaDockSettingsModel::onClockModeIndexChanged);
    connect(&impl().imageEditModel, &MediaDockImageEditModel::submitRequested, this,
            &MediaDockSettingsModel::submitScreensaverImage);
}

MediaDockSettingsModel::~MediaDockSettingsModel() = default;

QString MediaDockSettingsModel::screensaverModeName(ScreensaverMode mode)
{
    const QHash<ScreensaverMode, QString> modeNames{{ScreensaverMode::Image, tr("Image")},
                                                   {ScreensaverMode::Clock, tr("Clock")}};
    const auto found = modeNames.constFind(mode);
    NV_ASSERT(found != modeNames.cend(), QStringLiteral("Unsupported mode: %1").arg(int(mode)));
    return found.value();
}

void MediaDockSettingsModel::fillScreensaverModes()
{
    ComboBoxModel &modes = *impl().screensaverModesModel;
    const int index = modes.currentIndex();
    disconnect(&modes, nullptr, this, nullptr);
    QList<ComboBoxModel::Data> entries;
    for (const ScreensaverMode mode : {ScreensaverMode::Image, ScreensaverMode::Clock}) {
        ComboBoxModel::Data entry;
        entry.value = int(mode);
        entry.name = screensaverModeName(mode);
        entry.enabled = false;
        entries.append(entry);
    }
    modes.resetData(entries);
    modes.setCurrentIndex(index);
    connect(&modes, &ComboBoxModel::currentIndexChanged, this, &MediaDockSettingsModel::onScreensaverModeIndexChanged);
}

void MediaDockSettingsModel::retranslate()
{
    fillScreensaverModes();
    // The clock formats' names follow the language too; refilled while
    // disconnected, the format in the record stays as it is.
    ComboBoxModel &formats = *impl().clockModesModel;
    const int index = formats.currentIndex();
    disconnect(&formats, nullptr, this, nullptr);
    formats.resetData(clockModes());
    formats.setCurrentIndex(index);
    connect(&formats, &ComboBoxModel::currentIndexChanged, this, &MediaDockSettingsModel::onClockModeIndexChanged);
}

std::shared_ptr<::Profiles::MediaDockSubproperty> MediaDockSettingsModel::liveSubproperty(const char *what) const
{
    auto sub = impl().subproperty.lock();
    if (!sub)
        qCWarning(lcMediaDockSettingsModel) << "No media-dock settings to change," << what << "ignored";
    return sub;
}

void MediaDockSettingsModel::setSubproperty(const std::shared_ptr<::Profiles::MediaDockSubproperty> &sub)
{
    const auto held = impl().subproperty.lock();
    if (held == sub)
        return;
    if (held)
        disconnect(held.get(), nullptr, this, nullptr);
    impl().subproperty = sub;
    if (sub) {
        using Sub = ::Profiles::MediaDockSubproperty;
        connect(sub.get(), &Sub::menuColorChanged, this, &MediaDockSettingsModel::onMenuColorChanged);
        connect(sub.get(), &Sub::screenTurnOffEnabledChanged, this, &MediaDockSettingsModel::onTurnOffEnabledChanged);
        connect(sub.get(), &Sub::screenTurnOffTimeoutChanged, this, &MediaDockSettingsModel::onTurnOffTimeoutChanged);
        connect(sub.get(), &Sub::screensaverEnabledChanged, this, &MediaDockSettingsModel::onScreensaverEnabledChanged);
        connect(sub.get(), &Sub::screensaverTimeoutChanged, this, &MediaDockSettingsModel::onScreensaverTimeoutChanged);
        connect(sub.get(), &Sub::screensaverModeChanged, this, &MediaDockSettingsModel::onScreensaverModeChanged);
        connect(sub.get(), &Sub::screensaverImageChanged, this, &MediaDockSettingsModel::onScreensaverImageChanged);
        connect(sub.get(), &Sub::screensaverClockModeChanged, this, &MediaDockSettingsModel::onClockModeChanged);
    }
    updateFromSubproperty();
}

void MediaDockSettingsModel::updateFromSubproperty()
{
    const auto sub = impl().subproperty.lock();
    if (!sub) {
        onScreensaverImageChanged({QUrl(), QRectF()});
        return;
    }
    const int min = int(::Profiles::MediaDockSubproperty::minTimeout().count());
    if (min != impl().minTimeout) {
        impl().minTimeout = min;
        emit minTimeoutChanged(min);
    }
    const int max = int(::Profiles::MediaDockSubproperty::maxTimeout().count());
    if (max != impl().maxTimeout) {
        impl().maxTimeout = max;
        emit maxTimeoutChanged(max);
    }
    onMenuColorChanged(sub->menuColor());
    onTurnOffEnabledChanged(sub->screenTurnOffEnabled());
    onTurnOffTimeoutChanged(sub->screenTurnOffTimeout());
    onScreensaverEnabledChanged(sub->screensaverEnabled());
    onScreensaverTimeoutChanged(sub->screensaverTimeout());
    onScreensaverModeChanged(sub->screensaverMode());
    onScreensaverImageChanged(sub->screensaverImage());
    onClockModeChanged(sub->screensaverClockMode());
}

void MediaDockSettingsModel::setImageBusy(bool busy)
{
    if (busy == impl().isImageBusy)
        return;
    impl().isImageBusy = busy;
    emit isImageBusyChanged(busy);
}

ComboBoxModel *MediaDockSettingsModel::screensaverModesModel() const
{
    return impl().screensaverModesModel.get();
}

ComboBoxModel *MediaDockSettingsModel::clockModesModel() const
{
    return impl().clockModesModel.get();
}

MediaDockImageModel *MediaDockSettingsModel::imageModel()
{
    return &impl().imageModel;
}

MediaDockImageEditModel *MediaDockSettingsModel::imageEditModel()
{
    return &impl().imageEditModel;
}

int MediaDockSettingsModel::minTimeout() const
{
    return impl().minTimeout;
}

int MediaDockSettingsModel::maxTimeout() const
{
    return impl().maxTimeout;
}

QColor MediaDockSettingsModel::menuColor() const
{
    return impl().menuColor;
}

void MediaDockSettingsModel::setMenuColor(const QColor &color)
{
    if (const auto sub = liveSubproperty("menu colour"))
        sub->setMenuColor(color);
}

int MediaDockSettingsModel::turnOffTimeout() const
{
    return impl().turnOffTimeout;
}

void MediaDockSettingsModel::setTurnOffTimeout(int seconds)
{
    if (const auto sub = liveSubproperty("switch-off delay"))
        sub->setScreenTurnOffTimeout(std::chrono::seconds(seconds));
}

int MediaDockSettingsModel::screensaverTimeout() const
{
    return impl().screensaverTimeout;
}

void MediaDockSettingsModel::setScreensaverTimeout(int seconds)
{
    if (const auto sub = liveSubproperty("idle-screen delay"))
        sub->setScreensaverTimeout(std::chrono::seconds(seconds));
}

bool MediaDockSettingsModel::turnOffEnabled() const
{
    return impl().turnOffEnabled;
}

void MediaDockSettingsModel::setTurnOffEnabled(bool enabled)
{
    if (const auto sub = liveSubproperty("switch-off switch"))
        sub->setScreenTurnOffEnabled(enabled);
}

bool MediaDockSettingsModel::screensaverEnabled() const
{
    return impl().screensaverEnabled;
}

void MediaDockSettingsModel::setScreensaverEnabled(bool enabled)
{
    if (const auto sub = liveSubproperty("idle-screen switch"))
        sub->setScreensaverEnabled(enabled);
}

bool MediaDockSettingsModel::isImageBusy() const
{
    return impl().isImageBusy;
}

void MediaDockSettingsModel::resetToDefault()
{
    if (const auto sub = liveSubproperty("reset"))
        sub->resetToDefaults();
}

void MediaDockSettingsModel::resetImageEditModel()
{
    if (const auto sub = liveSubproperty("image reset"))
        onScreensaverImageChanged(sub->screensaverImage());
}

void MediaDockSettingsModel::onMenuColorChanged(QColor color)
{
    if (color == impl().menuColor)
        return;
    impl().menuColor = color;
    emit menuColorChanged(color);
}

void MediaDockSettingsModel::onTurnOffEnabledChanged(bool state)
{
    if (state == impl().turnOffEnabled)
        return;
    impl().turnOffEnabled = state;
    emit turnOffEnabledChanged(state);
}

void MediaDockSettingsModel::onTurnOffTimeoutChanged(std::chrono::seconds timeout)
{
    const int seconds = int(timeout.count());
    if (seconds == impl().turnOffTimeout)
        return;
    impl().turnOffTimeout = seconds;
    emit turnOffTimeoutChanged(seconds);
}

void MediaDockSettingsModel::onScreensaverEnabledChanged(bool state)
{
    if (state == impl().screensaverEnabled)
        return;
    impl().screensaverEnabled = state;
    emit screensaverEnabledChanged(state);
}

void MediaDockSettingsModel::onScreensaverTimeoutChanged(std::chrono::seconds timeout)
{
    const int seconds = int(timeout.count());
    if (seconds == impl().screensaverTimeout)
        return;
    impl().screensaverTimeout = seconds;
    emit screensaverTimeoutChanged(seconds);
}

void MediaDockSettingsModel::onScreensaverModeChanged(Profiles::MediaDock::ScreensaverMode mode)
{
    impl().screensaverModesModel->setCurrentValue(int(mode));
}

void MediaDockSettingsModel::onScreensaverImageChanged(Profiles::MediaDock::Image image)
{
    impl().imageModel.setImage(image);
    impl().imageEditModel.setImage(image);
}

void MediaDockSettingsModel::onClockModeChanged(Profiles::MediaDock::ClockMode mode)
{
    impl().clockModesModel->setCurrentValue(int(mode));
}

void MediaDockSettingsModel::onScreensaverModeIndexChanged()
{
    // -1: an entry the record does not name; nothing to write.
    const ComboBoxModel &modes = *impl().screensaverModesModel;
    if (modes.currentIndex() < 0 || modes.currentIndex() >= modes.count())
        return;
    if (const auto sub = liveSubproperty("idle-screen kind"))
        sub->setScreensaverMode(ScreensaverMode(modes.currentValue()));
}

void MediaDockSettingsModel::onClockModeIndexChanged()
{
    const ComboBoxModel &modes = *impl().clockModesModel;
    if (modes.currentIndex() < 0 || modes.currentIndex() >= modes.count())
        return;
    if (const auto sub = liveSubproperty("clock format"))
        sub->setScreensaverClockMode(ClockMode(modes.currentValue()));
}

void MediaDockSettingsModel::submitScreensaverImage()
{
    if (const auto sub = liveSubproperty("idle image"))
        sub->setScreensaverImage(impl().imageEditModel.image());
}

} // namespace Ui::MediaDock
