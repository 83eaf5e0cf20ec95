#pragma once
#include <QJsonObject>
#include <QString>

// The guarded reading rules of the route models: a field is set only when its key holds a
// usable value, otherwise it keeps what it has.
//  - text: a JSON string; anything else keeps the field;
//  - integer: a JSON number (truncated toward zero) or a string (its leading decimal integer,
//    0 when it has none); anything else keeps the field;
//  - real: a JSON number or a string (its leading decimal number, 0 when it has none).
class WandeloFieldReader final {
public:
    static void readText(const QJsonObject &dict, QLatin1String key, QString &field);
    static void readInt(const QJsonObject &dict, QLatin1String key, int &field);
    static void readDouble(const QJsonObject &dict, QLatin1String key, double &field);

    // The leading decimal number of a text, read the same whatever the locale; 0 when it has none.
    [[nodiscard]] static double leadingDecimal(const QString &text);
};
