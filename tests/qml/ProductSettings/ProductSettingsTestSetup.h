#pragma once

#include "qml/Core/common/RecordingTestSetup.h"
#include "qml/common/CatalogueSwitch.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

namespace ProductSettingsTest {
struct Device;
}
namespace Platform {
class InMemoryMouseSettings;
}
namespace Ui::ProductSettings {
class ProductSettingsController;
class ProductSettingsModelsFactory;
}

namespace TestBench {

// The language the quick start link reads, as "coreModel".
class LanguageSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString language MEMBER m_language NOTIFY languageChanged)

signals:
    void languageChanged();

private:
    QString m_language = QStringLiteral("en");
};

// The product settings views over fake keyboards and mice ("bench"): the
// models are the real ones, the devices the tests' fakes, which hold a mouse
// write until echoMouse() and refuse what the test says.
class ProductSettingsTestSetup : public RecordingTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QObject *controller READ controller CONSTANT)
    Q_PROPERTY(QObject *coreModel READ coreModel CONSTANT)

public:
    explicit ProductSettingsTestSetup(QObject *parent = nullptr);
    ~ProductSettingsTestSetup() override;

    QObject *controller() const;
    QObject *coreModel() const;

    // A fresh keyboard or mouse for the controller ("keyboard", "mouse",
    // "fan" or "" for none); the previous device goes once replaced.
    Q_INVOKABLE void setDevice(const QString &kind, int pollingRate = 1000, bool powerSaving = false);
    // A keyboard model of its own over a keyboard that switches layouts
    // (with the controller, its picture would need drawing); it becomes the
    // last device.
    Q_INVOKABLE QObject *keyboardModel();
    // The last device's fakes.
    Q_INVOKABLE void setRefusing(bool refusing);
    Q_INVOKABLE int keyboardWrites() const;
    Q_INVOKABLE int mouseWrites() const;
    Q_INVOKABLE int lastMouseOptions() const;
    Q_INVOKABLE int rateWrites() const;
    Q_INVOKABLE QStringList layoutRequests() const;
    Q_INVOKABLE int resets() const;
    Q_INVOKABLE void echoMouse();
    Q_INVOKABLE int pointerSpeed() const;
    Q_INVOKABLE QString galleryPath() const;
    // Installs the program's catalogue of `language` and translates again.
    Q_INVOKABLE bool useLanguage(const QString &language);

public slots:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    QQmlEngine *m_engine = nullptr;
    CatalogueSwitch m_catalogue;
    std::shared_ptr<Platform::InMemoryMouseSettings> m_settings;
    std::shared_ptr<Ui::ProductSettings::ProductSettingsModelsFactory> m_factory;
    std::unique_ptr<Ui::ProductSettings::ProductSettingsController> m_controller;
    std::unique_ptr<LanguageSource> m_language;
    std::vector<std::unique_ptr<ProductSettingsTest::Device>> m_devices;
    std::vector<std::unique_ptr<QObject>> m_models;
};

} // namespace TestBench
