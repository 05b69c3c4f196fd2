#pragma once

#include "qml/common/QmlTestSetup.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVariantList>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace TestBench {

// The bench of the style's QML tests: where grabs are saved ("grabsDir"),
// the messages the program logged, for console assertions, the program's
// catalogues and the icon catalogue for the icon sheet.
class StyleTestSetup : public QmlTestSetup
{
    Q_OBJECT
    Q_PROPERTY(QString grabsDir READ grabsDir CONSTANT)
    Q_PROPERTY(QString galleryPath READ galleryPath CONSTANT)
    Q_PROPERTY(QString iconSheetPath READ iconSheetPath CONSTANT)
    Q_PROPERTY(QVariantList iconFolders READ iconFolders CONSTANT)

public:
    explicit StyleTestSetup(QObject *parent = nullptr);
    ~StyleTestSetup() override;

    QString grabsDir() const;
    QString galleryPath() const;
    QString iconSheetPath() const;
    // The catalogue's icons by folder: [{ folder, icons: [{ name, width, height }] }].
    QVariantList iconFolders() const;

    // Messages logged since the last clearMessages() that match `pattern`;
    // the first clearMessages() starts the recording.
    Q_INVOKABLE int countMessages(const QString &pattern) const;
    Q_INVOKABLE void clearMessages();
    // The graphics driver's libraries this process has mapped.
    Q_INVOKABLE QStringList driverLibraries() const;
    // From one grab of `root`: the object names of the `items` in whose area
    // no pixel differs from `ground`.
    Q_INVOKABLE QStringList blankItems(QQuickItem *root, const QVariantList &items, const QColor &ground) const;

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
