#pragma once
#include <QJsonObject>
#include <QString>

// The reading rules of the agency models: a text field takes a JSON string as it is and a JSON
// number as its decimal text; a missing key, null or any other type leaves it absent (a null
// text). An integer field takes a number or a decimal string; anything else gives 0.
class TravelAgencyFieldReader final {
public:
    [[nodiscard]] static QString text(const QJsonObject &dict, QLatin1String key);
    // As text(), but the number 0 counts as absent (numbers the service sends for "none").
    [[nodiscard]] static QString textNonZero(const QJsonObject &dict, QLatin1String key);
    [[nodiscard]] static int integer(const QJsonObject &dict, QLatin1String key);
};
