/*
 * Turns reply values into order fields through the Json helpers, with moment() built on price()
 * and cancelledFlag() on integer().
 */
#include "model/OrderFieldReader.h"

#include "platform/Json.h"

#include <cmath>

namespace OrderFieldReader {

int integer(const QJsonObject &dict, QLatin1String key) { return Json::toInt(dict.value(key), 0); }

double price(const QJsonObject &dict, QLatin1String key)
{
    const double value = Json::toDouble(dict.value(key), 0.0);
    // Infinity and NaN become 0, so moment() can round the result.
    return std::isfinite(value) ? value : 0.0;
}

QString text(const QJsonObject &dict, QLatin1String key) { return Json::toString(dict.value(key)); }

QDateTime moment(const QJsonObject &dict, QLatin1String key)
{
    double seconds = price(dict, key);
    // 1e13 seconds make 1e16 milliseconds, well inside qint64; larger values fall back to 1970,
    // which keeps llround in range.
    if (std::fabs(seconds) > 1e13)
        seconds = 0;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}

bool cancelledFlag(const QJsonObject &dict) { return integer(dict, QLatin1String("flag")) == 0; }

}
