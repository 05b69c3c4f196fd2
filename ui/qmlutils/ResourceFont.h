#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace Ui {

// An application font from a file or the program's resources, added once
// for the whole process: a resource stored uncompressed is added over its
// own bytes in the program's image, so no copy of it stays on the heap, as
// one read by a font loader would once its engine and window have gone.
// The family's name, once added; the status as a font loader's.
class ResourceFont : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)

    using QObject::QObject;

    [[nodiscard]] QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] Status status() const { return m_status; }

    // The font's id in the application's fonts, added on first use; -1
    // where it cannot be.
    static int fontId(const QString &path);

signals:
    void sourceChanged();
    void nameChanged();
    void statusChanged();

private:
    QUrl m_source;
    QString m_name;
    Status m_status = Null;
};

} // namespace Ui
