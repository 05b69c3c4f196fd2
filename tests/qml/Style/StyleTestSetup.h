#pragma once

#include "qml/common/QmlTestSetup.h"

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

class QQmlEngine;

namespace TestBench {

// The bench of the style's QML tests: where grabs are saved ("grabsDir"),
// the messages the program logged, for console assertions, and the
// program's catalogues.
class StyleTestSetup : public QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)

public:
    explicit StyleTestSetup(QObject *parent = nullptr);
    ~StyleTestSetup() override;

    QString grabsDir() const;
    QString galleryPath() const;

    // Messages logged since the last clearMessages() that match `pattern`;
    // the first clearMessages() starts the recording.
    Q_INVOKABLE int countMessages(const QString &pattern) const;
    Q_INVOKABLE void clearMessages();

    // Loads the program's catalogue of `language` ("de"), or none for an
    // empty code, and translates the documents again.
    Q_INVOKABLE bool setLanguage(const QString &language);

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    QQmlEngine *m_engine = nullptr;
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace TestBench
