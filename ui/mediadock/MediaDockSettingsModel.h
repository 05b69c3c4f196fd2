#pragma once

#include "profiles/properties/mediadock/MediaDockTypes.h"
#include "translations/ITranslatable.h"
#include "ui/mediadock/MediaDockImageModels.h"

#include <QColor>
#include <QObject>

#include <chrono>
#include <memory>

namespace Profiles {
class MediaDockSubproperty;
}
namespace Ui {
class ComboBoxModel;
}

namespace Ui::MediaDock {

// The dock's display settings of the active profile: a view over one
// subproperty. Writes go to the subproperty; what QML reads changes only when
// the subproperty reports it. Without a subproperty (no device, or the
// device went while the panel is open) writes are ignored with a warning.
class MediaDockSettingsModel : public Translator::ITranslatable<QObject>
{
    Q_OBJECT
    Q_MOC_INCLUDE("ui/qmlutils/ComboBoxModel.h")
    Q_PROPERTY(Ui::ComboBoxModel *screensaverModesModel READ screensaverModesModel CONSTANT FINAL)
    Q_PROPERTY(Ui::ComboBoxModel *clockModesModel READ clockModesModel CONSTANT FINAL)
    Q_PROPERTY(Ui::MediaDock::MediaDockImageModel *imageModel READ imageModel CONSTANT FINAL)
    Q_PROPERTY(Ui::MediaDock::MediaDockImageEditModel *imageEditModel READ imageEditModel CONSTANT FINAL)
    Q_PROPERTY(int minTimeout READ minTimeout NOTIFY minTimeoutChanged FINAL)
    Q_PROPERTY(int maxTimeout READ maxTimeout NOTIFY maxTimeoutChanged FINAL)
    Q_PROPERTY(QColor menuColor READ menuColor WRITE setMenuColor NOTIFY menuColorChanged FINAL)
    Q_PROPERTY(int turnOffTimeout READ turnOffTimeout WRITE setTurnOffTimeout NOTIFY turnOffTimeoutChanged FINAL)
    Q_PROPERTY(int screensaverTimeout READ screensaverTimeout WRITE setScreensaverTimeout NOTIFY
                       screensaverTimeoutChanged FINAL)
    Q_PROPERTY(bool turnOffEnabled READ turnOffEnabled WRITE setTurnOffEnabled NOTIFY turnOffEnabledChanged FINAL)
    Q_PROPERTY(bool screensaverEnabled READ screensaverEnabled WRITE setScreensaverEnabled NOTIFY
                       screensaverEnabledChanged FINAL)
    Q_PROPERTY(bool isImageBusy READ isImageBusy NOTIFY isImageBusyChanged FINAL)

public:
    explicit MediaDockSettingsModel(const std::shared_ptr<::AssetsStorage::MediaDockAssetsStorage> &assets,
                                    QObject *parent = nullptr);
    ~MediaDockSettingsModel() override;

    void setSubproperty(const std::shared_ptr<::Profiles::MediaDockSubproperty> &sub);
    void setImageBusy(bool busy);

    [[nodiscard]] ComboBoxModel *screensaverModesModel() const;
    [[nodiscard]] ComboBoxModel *clockModesModel() const;
    [[nodiscard]] MediaDockImageModel *imageModel();
    [[nodiscard]] MediaDockImageEditModel *imageEditModel();
    [[nodiscard]] int minTimeout() const;
    [[nodiscard]] int maxTimeout() const;
    [[nodiscard]] QColor menuColor() const;
    void setMenuColor(const QColor &color);
    [[nodiscard]] int turnOffTimeout() const;
    void setTurnOffTimeout(int seconds);
    [[nodiscard]] int screensaverTimeout() const;
    void setScreensaverTimeout(int seconds);
    [[nodiscard]] bool turnOffEnabled() const;
    void setTurnOffEnabled(bool enabled);
    [[nodiscard]] bool screensaverEnabled() const;
    void setScreensaverEnabled(bool enabled);
    [[nodiscard]] bool isImageBusy() const;

    [[nodiscard]] static QString screensaverModeName(::Profiles::MediaDock::ScreensaverMode mode);

    Q_INVOKABLE void resetToDefault();
    // The stored image again in the edit model: an unsubmitted choice goes.
    Q_INVOKABLE void resetImageEditModel();

signals:
    void minTimeoutChanged(int timeout);
    void maxTimeoutChanged(int timeout);
    void menuColorChanged(QColor color);
    void turnOffEnabledChanged(bool enabled);
    void turnOffTimeoutChanged(int timeout);
    void screensaverEnabledChanged(bool enabled);
    void screensaverTimeoutChanged(int timeout);
    void isImageBusyChanged(bool busy);

public slots:
    void onMenuColorChanged(QColor color);
    void onTurnOffEnabledChanged(bool state);
    void onTurnOffTimeoutChanged(std::chrono::seconds timeout);
    void onScreensaverEnabledChanged(bool state);
    void onScreensaverTimeoutChanged(std::chrono::seconds timeout);
    void onScreensaverModeChanged(Profiles::MediaDock::ScreensaverMode mode);
    void onScreensaverImageChanged(Profiles::MediaDock::Image image);
    void onClockModeChanged(Profiles::MediaDock::ClockMode mode);
    void onScreensaverModeIndexChanged();
    void onClockModeIndexChanged();
    void submitScreensaverImage();

protected:
    void retranslate() override;

private:
    // The bound subproperty, or null after a warning that `what` is ignored.
    [[nodiscard]] std::shared_ptr<::Profiles::MediaDockSubproperty> liveSubproperty(const char *what) const;
    void fillScreensaverModes();
    void updateFromSubproperty();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::MediaDock
