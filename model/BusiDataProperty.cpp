/*
 * Turns a service option into name and value texts, letting only JSON texts and numbers through.
 */
#include "model/BusiDataProperty.h"

#include "platform/Json.h"

BusiDataProperty::BusiDataProperty(const QJsonObject &dict)
    : propertyName(valueText(dict.value(QLatin1String("cn")))), propertyValue(valueText(dict.value(QLatin1String("id"))))
{
}

BusiDataProperty BusiDataProperty::zero() { return BusiDataProperty(QStringLiteral("不限"), QStringLiteral("0")); }

QString BusiDataProperty::valueText(const QJsonValue &value)
{
    if (value.isString() || value.isDouble())
        return Json::toString(value);
    return QString();
}

bool BusiDataProperty::isZeroId(const QJsonValue &id)
{
    if (!id.isString() && !id.isDouble())
        return false;
    // An id that yields no integer falls back to 1, so it is not taken for the no-restriction
    // option.
    return Json::intValueOf(id).value_or(1) == 0;
}
