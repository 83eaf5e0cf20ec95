#pragma once
#include <QDateTime>
#include <QJsonObject>
#include <QString>

// The reading rules of the order models: a key that is absent or null gives the zero of the
// field (0, 0.0, no text, no date of its own); integers and prices take a JSON number or a
// numeric text; texts keep the reply's value (numbers as their text); moments are seconds
// since 1970 UTC, 1 January 1970 when there are none.
namespace OrderFieldReader {
[[nodiscard]] int integer(const QJsonObject &dict, QLatin1String key);
[[nodiscard]] double price(const QJsonObject &dict, QLatin1String key);
[[nodiscard]] QString text(const QJsonObject &dict, QLatin1String key);
[[nodiscard]] QDateTime moment(const QJsonObject &dict, QLatin1String key);
// The service's "flag": an order is cancelled exactly when its integer value is 0 (absent too).
[[nodiscard]] bool cancelledFlag(const QJsonObject &dict);
}
