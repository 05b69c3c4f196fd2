#include "foundation/SettingsValues.h"

#include "foundation/DocumentCheck.h"
#include "foundation/Logging.h"
#include "foundation/Settings.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStringList>
#include <QVariant>

NV_STATIC_LOGGING_CATEGORY(lcSettingsValues, "common.settings")

namespace CommonUtils {

namespace {

// Once per key and reason in a run: a value is read again by later readers.
void refuse(QAnyStringView key, const QString &why)
{
    static QMutex lock;
    static QSet<QString> logged;
    const QString line = QStringLiteral("Settings value \"%1\" refused, read as absent: %2").arg(key.toString(), why);
    const QMutexLocker locker(&lock);
    if (!logged.contains(line)) {
        logged.insert(line);
        qCWarning(lcSettingsValues).noquote() << line;
    }
}

std::optional<QString> checked(QAnyStringView key, const QString &text, QString *refusedText)
{
    QString why;
    if (text.size() > kMaxSettingTextLength)
        why = QStringLiteral("longer than %1 characters").arg(kMaxSettingTextLength);
    else if (text.contains(QChar(u'\0')))
        why = QStringLiteral("it holds a NUL character");
    if (why.isEmpty())
        return text;
    refuse(key, why);
    if (refusedText)
        *refusedText = text;
    return std::nullopt;
}

QString typeRefusal(const QVariant &value)
{
    return QStringLiteral("a value of the type %1, not a text").arg(QString::fromLatin1(value.typeName()));
}

} // namespace

std::optional<QString> readTextSetting(QAnyStringView key)
{
    const QVariant value = readSetting(key);
    // Absent, or stored as no value at all.
    if (!value.isValid())
        return std::nullopt;
    if (value.metaType() != QMetaType::fromType<QString>()) {
        refuse(key, typeRefusal(value));
        return std::nullopt;
    }
    return checked(key, value.toString(), nullptr);
}

std::optional<QString> readDocumentSetting(QAnyStringView key, QString *refusedText)
{
    const QVariant value = readSetting(key);
    if (!value.isValid())
        return std::nullopt;
    QString text;
    if (value.metaType() == QMetaType::fromType<QStringList>()) {
        text = value.toStringList().join(QStringLiteral(", "));
    } else if (value.metaType() == QMetaType::fromType<QString>()) {
        text = value.toString();
    } else {
        refuse(key, typeRefusal(value));
        return std::nullopt;
    }
    std::optional<QString> document = checked(key, text, refusedText);
    if (!document)
        return std::nullopt;
    if (const QString refusal = documentRefusal(document->toStdString()); !refusal.isEmpty()) {
        refuse(key, refusal);
        if (refusedText)
            *refusedText = *document;
        return std::nullopt;
    }
    return document;
}

} // namespace CommonUtils
