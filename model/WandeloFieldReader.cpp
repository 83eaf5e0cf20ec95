/*
 * Copies JSON values into model fields behind a QJsonValue type check, so a missing key or a null
 * leaves the caller's default standing.
 */
#include "model/WandeloFieldReader.h"

#include "platform/Json.h"


void WandeloFieldReader::readText(const QJsonObject &dict, QLatin1String key, QString &field)
{
    const QJsonValue v = dict.value(key);
    if (v.isString())
        field = v.toString();
}

void WandeloFieldReader::readInt(const QJsonObject &dict, QLatin1String key, int &field)
{
    const QJsonValue v = dict.value(key);
    // A string without digits still counts as usable: "abc" turns an earlier 5 into 0, while null
    // keeps the 5.
    if (v.isDouble() || v.isString())
        field = Json::intValueOf(v).value_or(0);
}

void WandeloFieldReader::readDouble(const QJsonObject &dict, QLatin1String key, double &field)
{
    const QJsonValue v = dict.value(key);
    if (v.isDouble())
        field = v.toDouble();
    else if (v.isString())
        field = leadingDecimal(v.toString());
}

double WandeloFieldReader::leadingDecimal(const QString &text) { return Json::leadingDecimal(text); }
