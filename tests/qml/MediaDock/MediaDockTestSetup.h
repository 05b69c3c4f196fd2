#pragma once

#include "qml/common/MessageRecorder.h"
#include "qml/common/QmlTestSetup.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace TestBench {

// The media-dock screen's real models over an emulated Kestrel with real
// profiles, shown as the core model shows the device, and a second screen
// model without a device to swap in; the warnings a test logged.
class MediaDockTestSetup : public QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QObject *model READ model CONSTANT)
    Q_PROPERTY(QObject *spareModel READ spareModel CONSTANT)
    Q_PROPERTY(QString galleryDir READ galleryDir CONSTANT)

public:
    explicit MediaDockTestSetup(QObject *parent = nullptr);
    ~MediaDockTestSetup() override;

    [[nodiscard]] QObject *model() const;
    [[nodiscard]] QObject *spareModel() const;
    [[nodiscard]] QString galleryDir() const;

    Q_INVOKABLE QStringList moduleTypes() const;
    // Plugs the Kestrel in (once) and shows it with the profile's dock
    // settings back at their defaults; false when that failed.
    Q_INVOKABLE bool plugIn();
    // The stored idle image's source.
    Q_INVOKABLE QUrl storedImage() const;
    Q_INVOKABLE void setMenuColor(const QColor &color);
    // As the device reports it while it takes a picture.
    Q_INVOKABLE void setImageBusy(bool busy);
    Q_INVOKABLE QUrl builtIn(int index) const;
    // A key id as QML hands it on, and the play/pause button's.
    Q_INVOKABLE int keyCode(const QVariant &key) const;
    Q_INVOKABLE int playPauseKey() const;
    // Two clicks at the item's point as a pointer sends them, 50 ms apart
    // by their time stamps: Qt Test's own keep clicks apart.
    Q_INVOKABLE void doubleClick(QQuickItem *item, const QPointF &point) const;

    Q_INVOKABLE void clearMessages();
    Q_INVOKABLE QStringList warnings() const;

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);
    // The device goes while the application still runs.
    void cleanupTestCase();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    MessageRecorder m_messages;
};

} // namespace TestBench
