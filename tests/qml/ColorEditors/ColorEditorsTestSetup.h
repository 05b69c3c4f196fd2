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

// The bench of the colour editors' QML tests: the module's type list,
// gradients built from [colour, time] pairs, the stored preset texts, the
// program's catalogues and the warnings a test logged. The settings file
// is emptied at start, so the preset lists begin with their built-ins.
class ColorEditorsTestSetup : public QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)

public:
    explicit ColorEditorsTestSetup(QObject *parent = nullptr);
    ~ColorEditorsTestSetup() override;

    [[nodiscard]] QString grabsDir() const;
    [[nodiscard]] QString galleryPath() const;

    // The type names of the module's qmldir, in its order.
    Q_INVOKABLE QStringList moduleTypes() const;
    // A gradient (list<gradientPoint>) of [colour, time] pairs.
    Q_INVOKABLE QVariant gradient(const QVariantList &stops) const;
    // The text stored under a settings key.
    Q_INVOKABLE QString storedText(const QString &key) const;

    Q_INVOKABLE bool useLanguage(const QString &language);

    // Warning and critical messages logged since the last clearMessages(),
    // which starts the recording.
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
