#pragma once

#include "profiles/core/IProfileProperty.h"
#include "profiles/properties/mediadock/MediaDockTypes.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Profiles {

// The media-dock display settings of one keyboard model.
class MediaDockSubproperty : public IProfileSubproperty
{
    Q_OBJECT

public:
    explicit MediaDockSubproperty(QObject *parent = nullptr);
    ~MediaDockSubproperty() override;

    [[nodiscard]] QColor menuColor() const;
    [[nodiscard]] bool screenTurnOffEnabled() const;
    [[nodiscard]] std::chrono::seconds screenTurnOffTimeout() const;
    [[nodiscard]] MediaDock::ClockMode screensaverClockMode() const;
    [[nodiscard]] bool screensaverEnabled() const;
    [[nodiscard]] MediaDock::Image screensaverImage() const;
    [[nodiscard]] MediaDock::ScreensaverMode screensaverMode() const;
    [[nodiscard]] std::chrono::seconds screensaverTimeout() const;
    [[nodiscard]] MediaDock::Config config() const;

    void setMenuColor(const QColor &color);
    void setScreenTurnOffEnabled(bool state);
    // Out of range stores the default (60 s).
    void setScreenTurnOffTimeout(std::chrono::seconds timeout);
    void setScreensaverClockMode(MediaDock::ClockMode mode);
    void setScreensaverEnabled(bool state);
    // Stores the image with its crop normalised.
    void setScreensaverImage(const MediaDock::Image &image);
    void setScreensaverMode(MediaDock::ScreensaverMode mode);
    // Out of range stores the default (30 s).
    void setScreensaverTimeout(std::chrono::seconds timeout);

    [[nodiscard]] static constexpr std::chrono::seconds minTimeout() { return MediaDock::kMinTimeout; }
    [[nodiscard]] static constexpr std::chrono::seconds maxTimeout() { return MediaDock::kMaxTimeout; }

    void resetToDefaults() override;
    [[nodiscard]] std::shared_ptr<IProfileSubproperty> clone() const override;

    // Defined with the record.
    template <class Archive>
    void save(Archive &archive, std::uint32_t version) const;
    template <class Archive>
    void load(Archive &archive, std::uint32_t version);

signals:
    void menuColorChanged(QColor color);
    void screenTurnOffEnabledChanged(bool state);
    void screenTurnOffTimeoutChanged(std::chrono::seconds timeout);
    void screensaverEnabledChanged(bool state);
    void screensaverClockModeChanged(Profiles::MediaDock::ClockMode mode);
    void screensaverModeChanged(Profiles::MediaDock::ScreensaverMode mode);
    void screensaverImageChanged(Profiles::MediaDock::Image image);
    void screensaverTimeoutChanged(std::chrono::seconds timeout);

private:
    // Store and emit the setting's own signal; true when something changed.
    bool storeMenuColor(const QColor &color);
    bool storeScreenTurnOffEnabled(bool state);
    bool storeScreenTurnOffTimeout(std::chrono::seconds timeout);
    bool storeScreensaverClockMode(MediaDock::ClockMode mode);
    bool storeScreensaverEnabled(bool state);
    bool storeScreensaverImage(const MediaDock::Image &image);
    bool storeScreensaverMode(MediaDock::ScreensaverMode mode);
    bool storeScreensaverTimeout(std::chrono::seconds timeout);

    MediaDock::Config m_config;
};

} // namespace Profiles
