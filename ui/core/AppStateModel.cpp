#include "ui/core/AppStateModel.h"

#include "foundation/Logging.h"
#include "foundation/NvAssert.h"

NV_STATIC_LOGGING_CATEGORY(lcAppStateModel, "ui.app_state_model")

namespace Ui {

struct AppStateModel::Impl
{
    Global::DeviceId activeDeviceId;
    AppScreenEnum activeScreen = AppScreen::Home;
    DeviceSubscreenEnum activeDeviceSubscreen = DeviceSubscreen::None;
    AppScreenOverlayEnum activeScreenOverlay = AppScreenOverlay::None;
    bool macroRecordingActive = false;
    bool profilesSelectorVisible = false;
};

namespace {

// Stores and reports a changed value only.
template<typename T, typename Signal>
void store(T &field, const T &value, AppStateModel *model, Signal signal)
{
    if (field == value)
        return;
    field = value;
    emit(model->*signal)(value);
}

} // namespace

AppStateModel::AppStateModel(QObject *parent)
    : QObject(parent)
    , m_impl(std::make_unique<Impl>())
{
}

AppStateModel::~AppStateModel() = default;

QUuid AppStateModel::activeDeviceId() const { return impl().activeDeviceId; }
AppScreenEnum AppStateModel::activeScreen() const { return impl().activeScreen; }
DeviceSubscreenEnum AppStateModel::activeDeviceSubscreen() const { return impl().activeDeviceSubscreen; }
AppScreenOverlayEnum AppStateModel::activeScreenOverlay() const { return impl().activeScreenOverlay; }
bool AppStateModel::macroRecordingActive() const { return impl().macroRecordingActive; }
bool AppStateModel::profilesSelectorVisible() const { return impl().profilesSelectorVisible; }

// The identifier goes first, so the per-device models follow before the
// screen signals reach QML.
void AppStateModel::activateDevice(const Global::DeviceId &devId)
{
    setActiveDeviceId(devId);
    setActiveDeviceSubscreen(DeviceSubscreen::None);
    setActiveScreen(AppScreen::Home);
    updateProfilesSelectorVisible();
    setActiveScreenOverlay(AppScreenOverlay::None);
}

// The screen goes first: QML sees it while the per-device models still show
// the old device.
void AppStateModel::openScreen(AppScreenEnum screen)
{
    NV_ASSERT(screen != AppScreen::DeviceSettings, "Device settings screen cannot be activated without a device.");
    qCDebug(lcAppStateModel) << "Open screen" << screen;
    setActiveScreen(screen);
    setActiveDeviceId(Global::DeviceId());
    setActiveDeviceSubscreen(DeviceSubscreen::None);
    updateProfilesSelectorVisible();
    setActiveScreenOverlay(AppScreenOverlay::None);
}

void AppStateModel::openDeviceSubscreen(const Global::DeviceId &devId, DeviceSubscreenEnum subscreen)
{
    qCDebug(lcAppStateModel) << "Open device subscreen" << subscreen;
    setActiveDeviceId(devId);
    setActiveDeviceSubscreen(subscreen);
    setActiveScreen(AppScreen::DeviceSettings);
    updateProfilesSelectorVisible();
    setActiveScreenOverlay(AppScreenOverlay::None);
}

void AppStateModel::openScreenOverlay(AppScreenOverlayEnum overlay)
{
    qCDebug(lcAppStateModel) << "Open screen overlay" << overlay;
    setActiveScreenOverlay(overlay);
}

void AppStateModel::resetScreen()
{
    openScreen(AppScreen::Home);
}

void AppStateModel::resetScreenOverlay()
{
    setActiveScreenOverlay(AppScreenOverlay::None);
}

void AppStateModel::setMacroRecordingActive(bool state)
{
    store(impl().macroRecordingActive, state, this, &AppStateModel::macroRecordingActiveChanged);
}

void AppStateModel::setActiveDeviceId(const Global::DeviceId &devId)
{
    store(impl().activeDeviceId, devId, this, &AppStateModel::activeDeviceIdChanged);
}

void AppStateModel::setActiveScreen(AppScreenEnum screen)
{
    store(impl().activeScreen, screen, this, &AppStateModel::activeScreenChanged);
}

void AppStateModel::setActiveDeviceSubscreen(DeviceSubscreenEnum subscreen)
{
    store(impl().activeDeviceSubscreen, subscreen, this, &AppStateModel::activeDeviceSubscreenChanged);
}

void AppStateModel::setActiveScreenOverlay(AppScreenOverlayEnum overlay)
{
    store(impl().activeScreenOverlay, overlay, this, &AppStateModel::activeScreenOverlayChanged);
}

void AppStateModel::updateProfilesSelectorVisible()
{
    const bool visible = impl().activeScreen == AppScreen::DeviceSettings
        && impl().activeDeviceSubscreen != DeviceSubscreen::ProductSettings;
    store(impl().profilesSelectorVisible, visible, this, &AppStateModel::profilesSelectorVisibleChanged);
}

} // namespace Ui
