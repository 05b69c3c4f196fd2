#pragma once

#include "qml/common/CatalogueSwitch.h"
#include "qml/common/MessageRecorder.h"
#include "qml/common/QmlTestSetup.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QQmlEngine;

namespace TestBench {

// The bench of the lighting panel's QML tests: fake layers lists, colours
// and gradients as the models give them, the program's catalogues and the
// warnings a test logged. The settings file is emptied at start, so the
// preset lists begin with their built-ins.
class PanelTestSetup : public QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)

public:
    explicit PanelTestSetup(QObject *parent = nullptr);
    ~PanelTestSetup() override;

    [[nodiscard]] QString grabsDir() const;
    [[nodiscard]] QString galleryPath() const;

    Q_INVOKABLE QStringList moduleTypes() const;
    // The real models on an emulated Kestrel, owned by `owner`; not yet plugged in.
    Q_INVOKABLE QObject *makeKestrelBench(QObject *owner) const;
    // A layers list owned by `owner` (a test object), empty.
    Q_INVOKABLE QObject *makeLayersModel(QObject *owner) const;
    // A gradient (list<gradientPoint>) of [colour, time] pairs.
    Q_INVOKABLE QVariant gradient(const QVariantList &stops) const;
    // colorVariant values of one colour, two colours or a gradient.
    Q_INVOKABLE QVariant singleColor(const QColor &color) const;
    Q_INVOKABLE QVariant dualColor(const QColor &first, const QColor &second) const;
    Q_INVOKABLE QVariant gradientColor(const QVariantList &stops) const;

    Q_INVOKABLE bool useLanguage(const QString &language);

    Q_INVOKABLE void clearMessages();
    Q_INVOKABLE QStringList warnings() const;
    Q_INVOKABLE int countMessages(const QString &pattern) const;

public Q_SLOTS:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    QQmlEngine *m_engine = nullptr;
    CatalogueSwitch m_catalogue;
    MessageRecorder m_messages;
};

} // namespace TestBench
