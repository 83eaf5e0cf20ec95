#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <optional>

// JSON reading: the reader, and value conversions the way the program reads reply members
// (a number, a numeric text or a bool all have an integer value; text members may come as numbers).
namespace Json {

// The root of a JSON text: an object or an array; nothing for malformed input or a bare scalar.
[[nodiscard]] std::optional<QJsonValue> parse(const QByteArray &bytes);

// Integer value: numbers truncate toward zero, texts read like a C integer prefix ("12ab" is 12,
// "abc" is 0), bools are 1 or 0; out-of-range values clamp. Null, objects, arrays and absent
// members have none.
[[nodiscard]] std::optional<int> intValueOf(const QJsonValue &value);
[[nodiscard]] int toInt(const QJsonValue &value, int fallback = 0);
[[nodiscard]] qint64 toInt64(const QJsonValue &value, qint64 fallback = 0);

// The leading decimal number of a text ("1299.50元" is 1299.5) after leading white space, read
// the same in every locale; 0 when it has none. Hexadecimal, "inf" and "nan" are not numbers here.
[[nodiscard]] double leadingDecimal(QStringView text);

// Double value: numbers, texts read as a leading decimal number, bools as 1 or 0.
[[nodiscard]] double toDouble(const QJsonValue &value, double fallback = 0.0);

// Bool value: true/false, non-zero numbers, texts whose integer value is non-zero or that say "true"/"yes".
[[nodiscard]] bool toBool(const QJsonValue &value, bool fallback = false);

// Text value: texts as they are, numbers and bools as their text; a null QString for null,
// absent, object and array members, so absent and empty stay apart.
[[nodiscard]] QString toString(const QJsonValue &value);

// A moment given as seconds since 1970 (number or numeric text); invalid when there is none.
[[nodiscard]] QDateTime dateFromEpochSeconds(const QJsonValue &value);

[[nodiscard]] QJsonObject toObject(const QJsonValue &value);  // empty unless an object
[[nodiscard]] QJsonArray toArray(const QJsonValue &value);    // empty unless an array

}
