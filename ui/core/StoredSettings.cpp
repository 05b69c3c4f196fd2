#include "ui/core/StoredSettings.h"

#include "foundation/Settings.h"

namespace Ui {

StoredSettings::StoredSettings(QObject *parent)
    : QObject(parent)
{
    m_write.setSingleShot(true);
    m_write.setInterval(0);
    connect(&m_write, &QTimer::timeout, this, &StoredSettings::sync);
}

StoredSettings::~StoredSettings()
{
    sync();
}

void StoredSettings::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    sync();
    m_fileName = fileName;
    emit fileNameChanged();
}

void StoredSettings::setCategory(const QString &category)
{
    if (category == m_category)
        return;
    sync();
    m_category = category;
    emit categoryChanged();
}

QVariant StoredSettings::value(const QString &key, const QVariant &defaultValue) const
{
    const QString stored = fullKey(key);
    const auto pending = m_pending.constFind(stored);
    if (pending != m_pending.cend())
        return *pending;
    return CommonUtils::SettingsStore::of(path()).value(stored, defaultValue);
}

void StoredSettings::setValue(const QString &key, const QVariant &value)
{
    m_pending.insert(fullKey(key), value);
    m_write.start();
}

void StoredSettings::sync()
{
    m_write.stop();
    if (m_pending.isEmpty())
        return;
    const QVariantMap values = std::exchange(m_pending, {});
    CommonUtils::writeSettings(path(), values);
}

QString StoredSettings::path() const
{
    return m_fileName.isEmpty() ? CommonUtils::settingsFilePath() : m_fileName;
}

QString StoredSettings::fullKey(const QString &key) const
{
    return m_category.isEmpty() ? key : m_category + QLatin1Char('/') + key;
}

} // namespace Ui
