#include "profiles/webimport/WebReading.h"

#include <cmath>

namespace WebProfiles::Reading {

namespace {

QString rangeText(const QString &min, const QString &max)
{
    return QStringLiteral("number in %1..%2").arg(min, max);
}

} // namespace

int readIntInRange(const CommonUtils::JsonObject &reader, QStringView key, int min, int max)
{
    const int value = reader.getInt(key);
    if (value < min || value > max)
        throw CommonUtils::ValueParsingError(reader.keyPath(key), rangeText(QString::number(min), QString::number(max)),
                                             QString::number(value));
    return value;
}

double readDoubleInRange(const CommonUtils::JsonObject &reader, QStringView key, double min, double max)
{
    const double value = reader.getDouble(key);
    if (!std::isfinite(value) || value < min || value > max)
        throw CommonUtils::ValueParsingError(reader.keyPath(key), rangeText(QString::number(min), QString::number(max)),
                                             QString::number(value));
    return value;
}

} // namespace WebProfiles::Reading
