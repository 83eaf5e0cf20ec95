#include "model/WandeloFieldReader.h"

#include "platform/Json.h"

#include <QRegularExpression>
#include <cmath>

void WandeloFieldReader::readText(const QJsonObject &dict, QLatin1String key, QString &field)
{
    const QJsonValue v = dict.value(key);
    if (v.isString())
        field = v.toString();
}

void WandeloFieldReader::readInt(const QJsonObject &dict, QLatin1String key, int &field)
{
    const QJsonValue v = dict.value(key);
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

double WandeloFieldReader::leadingDecimal(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0.0;
    bool ok = false;
    const double d = m.captured(0).trimmed().toDouble(&ok);  // QString::toDouble ignores the locale
    return ok && std::isfinite(d) ? d : 0.0;
}
