/*
 * Reads single fields of agency JSON by type, giving a null text or 0 where the value is unusable.
 */
#include "model/TravelAgencyFieldReader.h"

#include "platform/Json.h"

QString TravelAgencyFieldReader::text(const QJsonObject &dict, QLatin1String key)
{
    const QJsonValue v = dict.value(key);
    if (v.isString() || v.isDouble())
        return Json::toString(v);
    return QString();
}

QString TravelAgencyFieldReader::textNonZero(const QJsonObject &dict, QLatin1String key)
{
    const QJsonValue v = dict.value(key);
    // The test is for a JSON number, so the string "0" still comes back as the text "0".
    if (v.isDouble() && v.toDouble() == 0.0)
        return QString();
    return text(dict, key);
}

int TravelAgencyFieldReader::integer(const QJsonObject &dict, QLatin1String key)
{
    const QJsonValue v = dict.value(key);
    if (v.isDouble() || v.isString())
        return Json::intValueOf(v).value_or(0);
    return 0;
}
