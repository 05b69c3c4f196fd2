#pragma once

#include "qml/common/QmlTestSetup.h"

#include <QString>
#include <QStringList>

namespace TestBench {

// The bench of the style's QML tests: where grabs are saved ("grabsDir"),
// and the messages the program logged, for console assertions.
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
};

} // namespace TestBench
