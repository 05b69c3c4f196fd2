#pragma once

#include "devices/abstraction/IKeyboard.h"
#include "ui/productsettings/IProductSettingsModel.h"
#include "ui/qmlutils/ComboBoxModel.h"

#include <QObject>

#include <memory>

namespace Ui::ProductSettings {

// The keyboard's game-mode key locks and state, its USB polling rate and its
// visual layout. Nothing is kept of its own: a write goes to the keyboard and
// shows once the keyboard reports it.
class KeyboardProductSettingsModel : public IProductSettingsModel
{
    Q_OBJECT
    Q_PROPERTY(bool disableShiftTabMode READ disableShiftTabMode WRITE setDisableShiftTabMode
                       NOTIFY disableShiftTabModeChanged FINAL)
    Q_PROPERTY(bool disableAltF4Mode READ disableAltF4Mode WRITE setDisableAltF4Mode NOTIFY disableAltF4ModeChanged
                       FINAL)
    Q_PROPERTY(bool disableWindowsKeyMode READ disableWindowsKeyMode WRITE setDisableWindowsKeyMode
                       NOTIFY disableWindowsKeyModeChanged FINAL)
    Q_PROPERTY(bool disableAltTabMode READ disableAltTabMode WRITE setDisableAltTabMode
                       NOTIFY disableAltTabModeChanged FINAL)
    // Empty for a keyboard without the polling-rate feature.
    Q_PROPERTY(Ui::ComboBoxModel *pollingRatesModel READ pollingRatesModel CONSTANT FINAL)
    // Null unless the keyboard switches its visual layout.
    Q_PROPERTY(Ui::ComboBoxModel *visualLayoutsModel READ visualLayoutsModel CONSTANT FINAL)
    Q_PROPERTY(bool isGameModeOn READ isGameModeOn NOTIFY isGameModeOnChanged FINAL)
    // False for a keyboard without the keyboard feature: no game-mode section.
    Q_PROPERTY(bool gameModeSupported READ gameModeSupported CONSTANT FINAL)

public:
    explicit KeyboardProductSettingsModel(const DeviceControllerPtr &dev, QObject *parent = nullptr);
    ~KeyboardProductSettingsModel() override;

    [[nodiscard]] QUrl componentUrl() const override;
    [[nodiscard]] DeviceProtocol::DeviceInfo::DeviceType deviceType() const override;

    [[nodiscard]] bool disableShiftTabMode() const;
    void setDisableShiftTabMode(bool disable);
    [[nodiscard]] bool disableAltF4Mode() const;
    void setDisableAltF4Mode(bool disable);
    [[nodiscard]] bool disableWindowsKeyMode() const;
    void setDisableWindowsKeyMode(bool disable);
    [[nodiscard]] bool disableAltTabMode() const;
    void setDisableAltTabMode(bool disable);
    [[nodiscard]] ComboBoxModel *pollingRatesModel() const;
    [[nodiscard]] ComboBoxModel *visualLayoutsModel() const;
    [[nodiscard]] bool isGameModeOn() const;
    [[nodiscard]] bool gameModeSupported() const;

    Q_INVOKABLE void resetToDefault();

signals:
    void disableShiftTabModeChanged();
    void disableAltF4ModeChanged();
    void disableWindowsKeyModeChanged();
    void disableAltTabModeChanged();
    void isGameModeOnChanged();

public slots:
    void onConfigChanged();
    void onGameModeStateChanged();
    void onPollingRateChanged();
    void onPollingRateIndexChanged(int index);
    void onVisualLayoutIndexChanged(int index);

private:
    void retranslate() override;
    void writeFlag(DeviceProtocol::Keyboard::GameModeFlag flag, bool on);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

} // namespace Ui::ProductSettings
