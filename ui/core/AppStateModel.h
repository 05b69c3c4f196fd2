#pragma once

#include "devices/abstraction/DeviceId.h"
#include "ui/qmlenums/QmlEnums.h"

#include <QObject>
#include <QUuid>

#include <memory>

namespace Ui {

// The main window's navigation: the screen, the device the device screens
// show, its open subscreen, the overlay, whether a macro is being recorded
// and whether the profiles selector shows. Changes only through the
// invokables; every changed field is announced at once, in the invokable's
// order. GUI thread only.
class AppStateModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUuid activeDeviceId READ activeDeviceId NOTIFY activeDeviceIdChanged FINAL)
    Q_PROPERTY(Ui::AppScreenEnum activeScreen READ activeScreen NOTIFY activeScreenChanged FINAL)
    Q_PROPERTY(Ui::DeviceSubscreenEnum activeDeviceSubscreen READ activeDeviceSubscreen
                   NOTIFY activeDeviceSubscreenChanged FINAL)
    Q_PROPERTY(Ui::AppScreenOverlayEnum activeScreenOverlay READ activeScreenOverlay
                   NOTIFY activeScreenOverlayChanged FINAL)
    Q_PROPERTY(bool macroRecordingActive READ macroRecordingActive NOTIFY macroRecordingActiveChanged FINAL)
    Q_PROPERTY(bool profilesSelectorVisible READ profilesSelectorVisible NOTIFY profilesSelectorVisibleChanged FINAL)

public:
    explicit AppStateModel(QObject *parent = nullptr);
    ~AppStateModel() override;

    [[nodiscard]] QUuid activeDeviceId() const;
    [[nodiscard]] AppScreenEnum activeScreen() const;
    [[nodiscard]] DeviceSubscreenEnum activeDeviceSubscreen() const;
    [[nodiscard]] AppScreenOverlayEnum activeScreenOverlay() const;
    [[nodiscard]] bool macroRecordingActive() const;
    [[nodiscard]] bool profilesSelectorVisible() const;

    // The device becomes active while the home screen shows.
    Q_INVOKABLE void activateDevice(const Global::DeviceId &devId);
    // Not for the device settings screen: that needs a device.
    Q_INVOKABLE void openScreen(Ui::AppScreenEnum screen);
    Q_INVOKABLE void openDeviceSubscreen(const Global::DeviceId &devId, Ui::DeviceSubscreenEnum subscreen);
    Q_INVOKABLE void openScreenOverlay(Ui::AppScreenOverlayEnum overlay);
    Q_INVOKABLE void resetScreen();
    Q_INVOKABLE void resetScreenOverlay();

    // Follows the macro recording; nothing else writes it.
    void setMacroRecordingActive(bool state);

signals:
    void activeDeviceIdChanged(Global::DeviceId devId);
    void activeScreenChanged(Ui::AppScreenEnum screen);
    void activeDeviceSubscreenChanged(Ui::DeviceSubscreenEnum subscreen);
    void activeScreenOverlayChanged(Ui::AppScreenOverlayEnum overlay);
    void macroRecordingActiveChanged(bool state);
    void profilesSelectorVisibleChanged(bool state);

private:
    void setActiveDeviceId(const Global::DeviceId &devId);
    void setActiveScreen(AppScreenEnum screen);
    void setActiveDeviceSubscreen(DeviceSubscreenEnum subscreen);
    void setActiveScreenOverlay(AppScreenOverlayEnum overlay);
    void updateProfilesSelectorVisible();

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui
