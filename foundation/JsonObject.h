#pragma once

#include "foundation/JsonErrors.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace CommonUtils {

// A JSON object that knows where it sits in its document, so that every
// failure names its dotted path (root.profiles[0].version). Getters either
// return the member or throw a JsonParsingError; there are no defaults.
class JsonObject
{
public:
    // The root of `document` (an empty object unless it holds one).
    explicit JsonObject(const QJsonDocument &document);
    JsonObject(const QJsonObject &object, const QString &name, const QStringList &path);

    [[nodiscard]] const QJsonObject &object() const { return m_object; }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const QStringList &path() const { return m_path; }

    // A member holding null counts as present.
    [[nodiscard]] bool contains(QStringView key) const;

    [[nodiscard]] QStringList keyPath(QStringView key) const;
    [[nodiscard]] QStringList elementPath(QStringView key, qsizetype index) const;

    [[nodiscard]] bool getBool(QStringView key) const;
    [[nodiscard]] double getDouble(QStringView key) const;
    [[nodiscard]] int getInt(QStringView key) const;
    [[nodiscard]] QString getString(QStringView key) const;
    [[nodiscard]] JsonObject getObject(QStringView key) const;
    [[nodiscard]] QList<JsonObject> getObjects(QStringView key) const;
    [[nodiscard]] QList<int> getIntList(QStringView key) const;

private:
    [[nodiscard]] QJsonValue scalar(QStringView key) const;

    QJsonObject m_object;
    QString m_name;
    QStringList m_path;
};

QDebug operator<<(QDebug debug, const JsonObject &object);

} // namespace CommonUtils
