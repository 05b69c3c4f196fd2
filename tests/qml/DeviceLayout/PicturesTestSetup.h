#pragma once

#include "qml/common/MessageRecorder.h"
#include "qml/common/QmlTestSetup.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

class QQmlEngine;

namespace TestBench {

// The bench of the device-picture and assignment QML tests: picture models
// over a fake keyboard of flat fixture pictures (1000 x 400, a numpad of
// 200 x 300 that attaches on the left) and over emulated shipped models,
// assignment controllers of given squares or of an emulated model's keys,
// and the warnings a test logged.
class PicturesTestSetup : public QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)

public:
    explicit PicturesTestSetup(QObject *parent = nullptr);
    ~PicturesTestSetup() override;

    [[nodiscard]] QString grabsDir() const;
    [[nodiscard]] QString galleryPath() const;

    // A model without a picture.
    Q_INVOKABLE QObject *emptyModel();
    // The fake keyboard's picture, with the numpad while attached.
    Q_INVOKABLE QObject *fixtureModel();
    // Attaches (true) or removes the numpad and sets every fixture model again.
    Q_INVOKABLE void attachNumpad(bool attached);
    // The picture of an emulated model (plugged in on first use with the
    // emulator setups `setups`) for a view (0 top, 1 bottom) and a purpose
    // code; null when it does not come up.
    Q_INVOKABLE QObject *emulatedModel(const QStringList &setups, const QString &model, int view = 0,
                                       int purposeCode = 0);

    // A controller over squares [{ id, x, y, width, height }] in layout
    // units, bounded by `bounds`.
    Q_INVOKABLE QObject *squaresController(const QVariantList &squares, const QRect &bounds);
    // A controller over the outlined keys of an emulated model's lighting
    // picture (set up by emulatedModel first).
    Q_INVOKABLE QObject *emulatedController(const QString &model);
    Q_INVOKABLE void setEnabled(QObject *controller, bool enabled);
    Q_INVOKABLE void setSelection(QObject *controller, const QVariantList &ids);
    // The selection and the assignment, as after a committed gesture.
    Q_INVOKABLE void assign(QObject *controller, const QVariantList &ids);
    Q_INVOKABLE QVariantList selection(QObject *controller) const;
    Q_INVOKABLE QVariantList assignment(QObject *controller) const;
    // Identifiers by key name ("Key_A").
    Q_INVOKABLE int keyId(const QString &name) const;

    Q_INVOKABLE void clearMessages();
    Q_INVOKABLE QStringList warnings() const;

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);
    // The emulated devices go while the application still runs.
    void cleanupTestCase();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    MessageRecorder m_messages;
};

} // namespace TestBench
