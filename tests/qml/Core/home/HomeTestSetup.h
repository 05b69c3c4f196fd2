#pragma once

#include "ui/keylayout/KeyLayoutModel.h"
#include "ui/mediadock/MediaDockModel.h"
#include "ui/mimic/MimicLightingModel.h"
#include "qml/Core/home/FakeDevicesListModel.h"
#include "qml/Core/common/RecordingTestSetup.h"

#include <QObject>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class QAbstractItemModel;
class QQmlEngine;

namespace CoreTest {
struct FakeDevices;
}
namespace Translator {
class Translator;
}
namespace Ui {
class DeviceModel;
class DeviceSubscreensModel;
} // namespace Ui
namespace Ui::Banner {
class BannerModel;
}

namespace ToastNotifications {
class ToastNotificationsManager;
}

namespace TestBench {

// What the home screen and the device settings screen read of "coreModel":
// the language, the sorted devices list, the banner's model and the active
// device.
class FakeCoreModel : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("ui/core/DeviceModel.h")
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QAbstractItemModel *devicesModel READ devicesModel CONSTANT)
    Q_PROPERTY(QObject *bannerModel READ bannerModel CONSTANT)
    Q_PROPERTY(Ui::DeviceModel *activeDeviceModel READ activeDeviceModel CONSTANT)
    // The real controller, without a device: the settings screen's picture stays empty.
    Q_PROPERTY(QObject *productSettingsController READ productSettingsController CONSTANT)
    // The panels' other models, bound to no device.
    Q_PROPERTY(QObject *fwUpdateModel READ fwUpdateModel CONSTANT)
    Q_PROPERTY(QObject *dpiModel READ dpiModel CONSTANT)
    // The real lighting root, bound to no device.
    Q_PROPERTY(QObject *illuminationModel READ illuminationModel CONSTANT)
    // The real LED preview and key layout, bound to no device.
    Q_PROPERTY(QObject *mimicModel READ mimicModel CONSTANT)
    Q_PROPERTY(QObject *keyLayoutModel READ keyLayoutModel CONSTANT)
    // The real key-binding model, without a device: no modes, binding off.
    Q_PROPERTY(QObject *keyBindingModel READ keyBindingModel CONSTANT)
    Q_PROPERTY(QObject *macroListModel READ nothing CONSTANT)
    Q_PROPERTY(QObject *numpadModel READ nothing CONSTANT)
    // The real media-dock model, bound to no device.
    Q_PROPERTY(QObject *mediaDockModel READ mediaDockModel CONSTANT)

public:
    FakeCoreModel(QAbstractItemModel *devicesModel, Ui::DeviceModel *activeDeviceModel, QObject *bannerModel,
                  QObject *parent = nullptr);
    ~FakeCoreModel() override;

    [[nodiscard]] QString language() const { return m_language; }
    void setLanguage(const QString &language);
    [[nodiscard]] QAbstractItemModel *devicesModel() const { return m_devicesModel; }
    [[nodiscard]] QObject *bannerModel() const { return m_bannerModel; }
    [[nodiscard]] Ui::DeviceModel *activeDeviceModel() const { return m_activeDeviceModel; }
    [[nodiscard]] QObject *productSettingsController() const;
    [[nodiscard]] QObject *fwUpdateModel() const { return m_fwUpdateModel; }
    [[nodiscard]] QObject *dpiModel() const { return m_dpiModel; }
    [[nodiscard]] QObject *illuminationModel() const;
    [[nodiscard]] QObject *mimicModel() const;
    [[nodiscard]] QObject *keyLayoutModel() const;
    [[nodiscard]] QObject *keyBindingModel() const;
    [[nodiscard]] QObject *nothing() const { return nullptr; }
    [[nodiscard]] QObject *mediaDockModel() const;

signals:
    void languageChanged();

private:
    QString m_language = QStringLiteral("en");
    QAbstractItemModel *m_devicesModel;
    QObject *m_bannerModel;
    Ui::DeviceModel *m_activeDeviceModel;
    QObject *m_productSettingsController;
    // A real one without a device (its checks post toasts).
    std::shared_ptr<ToastNotifications::ToastNotificationsManager> m_toasts;
    QObject *m_fwUpdateModel;
    QObject *m_dpiModel;
    QObject *m_illuminationModel;
    std::unique_ptr<Ui::Mimic::MimicLightingModel> m_mimicModel;
    std::unique_ptr<Ui::KeyLayout::KeyLayoutModel> m_keyLayoutModel;
    QObject *m_keyBindingModel;
    std::unique_ptr<Ui::MediaDock::MediaDockModel> m_mediaDockModel;
};

// The bench of the home screen's tests: the fake core model as "coreModel",
// its devices list ("bench.devices"), sub-screen models and active devices
// of scripted devices, a real banner model on a cache with only the
// built-in banner, the program's translator and the warnings a test logged.
class HomeTestSetup : public RecordingTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QObject *devices READ devices CONSTANT)
    Q_PROPERTY(QObject *coreModel READ coreModel CONSTANT)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)

public:
    explicit HomeTestSetup(QObject *parent = nullptr);
    ~HomeTestSetup() override;

    [[nodiscard]] QObject *devices() const;
    [[nodiscard]] QObject *coreModel() const;
    [[nodiscard]] QString galleryPath() const;

    // The sub-screens of a scripted device that lists `subscreens`
    // (DeviceSubscreen values) in that order; a media dock among them is
    // shown only with `dockAttached`. The bench owns the model.
    Q_INVOKABLE QObject *subscreensModel(const QVariantList &subscreens, bool dockAttached);
    // A scripted device of `type` (DeviceType value) becomes the active
    // device, with a battery at `batteryLevel` or none for -1.
    Q_INVOKABLE void setActiveDevice(int type, const QString &name, int batteryLevel);

    // The user-interface language through the program's translator ("en",
    // "de", "fr"); the core model's language follows it.
    Q_INVOKABLE void switchLanguage(const QString &language);

    // Emits fenced() once the timers due now have fired: with
    // QT_QPA_UPDATE_IDLE_TIME=0, a frame the window asked for before this
    // call is drawn before it.
    Q_INVOKABLE void fence();

signals:
    void fenced();

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    std::unique_ptr<CoreTest::FakeDevices> m_devices;
    std::shared_ptr<Translator::Translator> m_translator;
    FakeDevicesListModel m_list;
    QSortFilterProxyModel m_sorted;
    std::unique_ptr<Ui::DeviceModel> m_activeDevice;
    std::unique_ptr<Ui::Banner::BannerModel> m_bannerModel;
    std::unique_ptr<FakeCoreModel> m_core;
    std::vector<std::unique_ptr<Ui::DeviceSubscreensModel>> m_subscreens;
};

} // namespace TestBench
