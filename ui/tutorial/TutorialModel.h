#pragma once

#include "devices/abstraction/DeviceController.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class DevicesList;
namespace Translator {
class Translator;
}

namespace Ui::Tutorial {

struct TutorialStep;

// The tutorial popup's model: one ordered list of pending steps (the
// application's tutorial at a first start, a device model's when such a
// device is first initialised), shown one at a time, and the tutorials the
// user has completed, kept in the settings ("Tutorial/completedTutorials").
// GUI thread only.
class TutorialModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY imageSourceChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged FINAL)
    Q_PROPERTY(bool tutorialAvailable READ tutorialAvailable NOTIFY tutorialAvailableChanged FINAL)
    Q_PROPERTY(bool backAvailable READ backAvailable NOTIFY backAvailableChanged FINAL)
    Q_PROPERTY(bool nextAvailable READ nextAvailable NOTIFY nextAvailableChanged FINAL)

public:
    enum TutorialKey { Application = 0, Kestrel = 1, Merlin = 2, FalconArc = 3 };
    Q_ENUM(TutorialKey)

    // The keyboards' step about the system's own lighting control is shown
    // only where the system offers it (`dynamicLightingOffered`).
    TutorialModel(const std::shared_ptr<DevicesList> &devicesList, const std::shared_ptr<::Translator::Translator> &translator,
                  bool dynamicLightingOffered = false);
    ~TutorialModel() override;

    QUrl imageSource() const;
    QString title() const;
    QString description() const;
    bool tutorialAvailable() const;
    bool backAvailable() const;
    bool nextAvailable() const;

    Q_INVOKABLE void next();
    Q_INVOKABLE void back();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void finish();
    // Every tutorial again: the application's and those of the connected devices.
    Q_INVOKABLE void review();

    // The content: a tutorial's steps in the current language, and the
    // tutorial of a device's model.
    QList<TutorialStep> tutorialSteps(TutorialKey key) const;
    static std::optional<TutorialKey> tutorialKeyForDevice(const DeviceController &device);

signals:
    void imageSourceChanged();
    void titleChanged();
    void descriptionChanged();
    void tutorialAvailableChanged();
    void backAvailableChanged();
    void nextAvailableChanged();

private:
    TutorialStep currentStep() const;
    bool dynamicLightingOffered() const;
    void beginUpdate();
    void endUpdate();
    QString assetsLocale() const;
    bool hasDeviceOfKey(TutorialKey key) const;
    bool isQueued(TutorialKey key) const;
    void completeAll();
    void storeCompletedTutorials() const;
    void onDeviceInitialized(const DeviceControllerPtr &dev);
    void onDeviceRemoved(const DeviceControllerPtr &dev);

    struct Impl;
    Impl &impl() { return *m_impl; }
    const Impl &impl() const { return *m_impl; }
    std::unique_ptr<Impl> m_impl;
};

struct TutorialStep
{
    TutorialModel::TutorialKey key = TutorialModel::Application;
    QUrl imageSource;
    QString title;
    QString description;
};

// The stored form of the completed tutorials: one line of JSON.
QString saveTutorialKeys(const QSet<TutorialModel::TutorialKey> &keys);
// Empty for an empty text, and (with a warning) for one that does not read or
// that the document check refuses.
QSet<TutorialModel::TutorialKey> loadTutorialKeys(const QString &text);

} // namespace Ui::Tutorial
