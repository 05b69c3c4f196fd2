#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>

namespace Ui {

// The values of one group of a settings file, for QML, read and written
// through the program's settings (foundation/Settings.h): what the file holds
// is screened before the settings library reads it, and a write that fails
// is told and goes to the private copy. What is set in one pass of the event
// loop is written at once, as the library's own objects do; what is left
// when the object goes, then. GUI thread only.
class StoredSettings : public QObject
{
    Q_OBJECT
    // Empty: the program's settings file.
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged FINAL)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged FINAL)

public:
    explicit StoredSettings(QObject *parent = nullptr);
    ~StoredSettings() override;

    [[nodiscard]] QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);
    [[nodiscard]] QString category() const { return m_category; }
    void setCategory(const QString &category);

    Q_INVOKABLE QVariant value(const QString &key, const QVariant &defaultValue = {}) const;
    Q_INVOKABLE void setValue(const QString &key, const QVariant &value);
    // Writes what is set now.
    Q_INVOKABLE void sync();

signals:
    void fileNameChanged();
    void categoryChanged();

private:
    [[nodiscard]] QString path() const;
    [[nodiscard]] QString fullKey(const QString &key) const;

    QString m_fileName;
    QString m_category;
    // By their keys in the file.
    QVariantMap m_pending;
    QTimer m_write;
};

} // namespace Ui
