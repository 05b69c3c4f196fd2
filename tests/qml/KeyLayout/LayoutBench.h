#pragma once

#include "qml/common/MessageRecorder.h"
#include "qml/common/QmlTestSetup.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <memory>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;

namespace TestBench {

// The LED preview's and the key layout's real models over an emulated
// Kestrel, Falcon Arc and Falcon Even with real profiles, shown as the core
// model shows a device; the warnings a test logged.
class LayoutBench : public QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QObject *mimicModel READ mimicModel CONSTANT)
    Q_PROPERTY(QObject *keyLayoutModel READ keyLayoutModel CONSTANT)
    Q_PROPERTY(QString galleryDir READ galleryDir CONSTANT)
    // The pictures the views' drawing is held to, and the shipped models'
    // manifests and pictures, in the source tree.
    Q_PROPERTY(QString dataDir READ dataDir CONSTANT)
    Q_PROPERTY(QString manifestsDir READ manifestsDir CONSTANT)

public:
    explicit LayoutBench(QObject *parent = nullptr);
    ~LayoutBench() override;

    [[nodiscard]] QObject *mimicModel() const;
    [[nodiscard]] QObject *keyLayoutModel() const;
    [[nodiscard]] QString galleryDir() const;
    [[nodiscard]] QString dataDir() const;
    [[nodiscard]] QString manifestsDir() const;

    Q_INVOKABLE QStringList moduleTypes(const QString &module) const;
    // Plugs them in (once); false when that failed.
    Q_INVOKABLE bool plugIn();
    // "kestrel", "falcon" (the Falcon Arc), "falcon-even" or "" for none;
    // the key layout enabled.
    Q_INVOKABLE void show(const QString &device);
    // How many listen to the Kestrel's frames.
    Q_INVOKABLE int frameListeners() const;
    // The Kestrel's lighting mode (0 off, 1 general, 2 custom); true once the device took it.
    Q_INVOKABLE bool setLightingMode(int mode);
    // The Kestrel's general lighting one static colour, in the general mode.
    Q_INVOKABLE bool lightKestrel(const QColor &color);
    // A frame of one colour for every key of the preview, through the shown device's feature.
    Q_INVOKABLE void sendFrame(const QColor &color);
    // The item made of `component` in a window drawn by hand (a render
    // control, on the bench's graphics), brought to rest, then given a frame
    // of each colour in turn, each drawn once: per frame the times the scene
    // asked to be drawn by the frame's change ("asked") and while that
    // drawing was being made ("again": polished, synchronised, rendered), in
    // a list of {asked, again}; empty when it did not come to rest.
    Q_INVOKABLE QVariantList drawnByHand(QQmlComponent *component, const QVariantList &colours);
    // The shown device's common-layer binding of a key: "left", "right", or "" for its default.
    Q_INVOKABLE void bind(int key, const QString &action);
    // The Kestrel as a keyboard of that physical and visual layout ("ISO",
    // "FR") reports itself, its pictures made anew.
    Q_INVOKABLE void setKestrelLayouts(const QString &physical, const QString &visual);
    // The corners of a key's outline on the key layout's picture, when it is
    // a polygon; empty otherwise.
    Q_INVOKABLE QVariantList polygonOf(int key) const;

    // A picture of 256 x 128 with edges and gradients in each quarter, drawn
    // alike on every run, written to the gallery folder; its URL.
    Q_INVOKABLE QUrl writeKeyPicture() const;

    // One grab of the item, which the two below read.
    Q_INVOKABLE void grab(QQuickItem *item);
    // How many pixels of the grab within `rect` (item pixels) are legend ink:
    // light, as no key cap or body is.
    Q_INVOKABLE int inkIn(const QRectF &rect) const;
    // Whether a pixel within `radius` of `point` shows `color`, each channel
    // within `tolerance` of 255.
    Q_INVOKABLE bool colorNear(const QPointF &point, const QColor &color, int radius, int tolerance) const;

    // Of the grab of a LED preview `view`: the pixels where the view draws
    // the key `key` ("Key_MouseMiddleButton"), at least `inset` pixels inside
    // its outline, as {count, min, max, mean} (colours, each channel the
    // least, the greatest and the mean of those pixels).
    Q_INVOKABLE QVariantMap shapeColours(QQuickItem *view, const QString &key, double inset) const;

    // How many items under `root`, itself included, draw through a texture
    // of their own: an enabled layer or a shader effect source.
    Q_INVOKABLE int offscreenTextures(QQuickItem *root) const;

    Q_INVOKABLE void clearMessages();
    Q_INVOKABLE QStringList warnings() const;

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);
    // The devices go while the application still runs.
    void cleanupTestCase();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    MessageRecorder m_messages;
    QImage m_grab;
};

} // namespace TestBench
