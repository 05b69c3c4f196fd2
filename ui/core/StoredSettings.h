#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantMap>

namespace Ui {

// The values of one group of a settings file, for QML, read and written
// through the program's settings store (foundation/Settings.h), which
// screens what the file holds and keeps a write that fails in memory. What
// is set in one pass of the event loop is written at once; what is left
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
