#pragma once

#include "qml/common/CatalogueSwitch.h"
#include "qml/Core/common/RecordingTestSetup.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QQmlEngine;

namespace TestBench {

// The bench of the application menu, title bar and popup tests: the real
// devices list, its model behind the type-sorted proxy, the active device's
// model and the patch-notes model, over scripted devices; and on demand the
// same models over emulated shipped devices, one emulated enumerator per
// device. Plus the program's catalogues and the warnings a test logged.
class AppMenuTestSetup : public RecordingTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)
    Q_PROPERTY(QObject *devicesModel READ devicesModel NOTIFY modelsChanged)
    Q_PROPERTY(QObject *activeDeviceModel READ activeDeviceModel NOTIFY modelsChanged)
    Q_PROPERTY(QObject *patchNotesModel READ patchNotesModel NOTIFY modelsChanged)

public:
    explicit AppMenuTestSetup(QObject *parent = nullptr);
    ~AppMenuTestSetup() override;

    [[nodiscard]] QString grabsDir() const;
    QObject *devicesModel() const;
    QObject *activeDeviceModel() const;
    QObject *patchNotesModel() const;

    // A scripted device of `type` ("Keyboard", "Mouse", "Dongle", ...),
    // initialised; its id as text.
    Q_INVOKABLE QString plug(const QString &model, const QString &type);
    Q_INVOKABLE void unplug(const QString &id);
    // Makes the device the active one; "" for none.
    Q_INVOKABLE void activate(const QString &id);
    // Patch notes stored for the scripted device's product: one "New" line
    // per text, none for an empty list.
    Q_INVOKABLE void setDeviceNotes(const QString &id, const QString &version, const QStringList &lines);
    Q_INVOKABLE void setApplicationNotes(const QString &version, const QStringList &lines);
    // Every scripted device away, no device active.
    Q_INVOKABLE void reset();

    // Switches the models over to emulated devices (none plugged yet), and
    // back to the scripted ones.
    Q_INVOKABLE void useEmulated();
    Q_INVOKABLE void useScripted();
    // Plugs the emulated setup in through an enumerator of its own; true
    // once a device of `modelName` is initialised.
    Q_INVOKABLE bool plugEmulated(const QString &setup, const QString &modelName);
    Q_INVOKABLE void unplugEmulated(const QString &setup);

    Q_INVOKABLE bool useLanguage(const QString &language);

signals:
    void modelsChanged();

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    struct Scripted;
    struct Emulated;
    std::unique_ptr<Scripted> m_scripted;
    std::unique_ptr<Emulated> m_emulated;
    QQmlEngine *m_engine = nullptr;
    CatalogueSwitch m_catalogue;
};

} // namespace TestBench
