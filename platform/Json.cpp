/*
 * Parses JSON text and converts single values to C++ types by switching on the type the value
 * actually has. Numeric texts go through two hand-written scanners, textPrefixInt for integers and
 * leadingDecimal for doubles, which stop at the first character that does not fit. Kinds without a
 * conversion give the caller's fallback, or an empty result where there is none. No state is kept
 * between calls.
 */
#include "platform/Json.h"

#include <QJsonDocument>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Json {

std::optional<QJsonValue> parse(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return std::nullopt;
    if (doc.isArray())
        return QJsonValue(doc.array());
    return QJsonValue(doc.object());
}

namespace {

int clampToInt(double d)
{
    // NaN compares false with both limits below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(d))
        return 0;
    // Casting a double outside int's range is undefined, so the limits are tested first: 3e9 gives
    // INT_MAX, while -2.7 reaches the cast and becomes -2.
    if (d >= double(INT_MAX))
        return INT_MAX;
    if (d <= double(INT_MIN))
        return INT_MIN;
    return int(d);
}

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\v' || u == '\f';
}

bool isDigit(QStringView text, qsizetype i)
{
    return i < text.size() && text[i].unicode() >= '0' && text[i].unicode() <= '9';
}

// The integer prefix of a text, as C's strtol reads it after leading white space.
qint64 textPrefixInt(QStringView text, bool *overflow)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 v = 0;
    *overflow = false;
    for (; isDigit(text, i); ++i) {
        // Leaves room for one more digit, whatever it is: v at this limit times ten plus 9 still
        // fits in qint64. Beyond it the result saturates on the side of the sign and the remaining
        // digits are not read.
        if (v > (LLONG_MAX - 9) / 10) {
            *overflow = true;
            return negative ? LLONG_MIN : LLONG_MAX;
        }
        v = v * 10 + (text[i].unicode() - '0');
    }
    return negative ? -v : v;
}

}

double leadingDecimal(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    // Counts the digits on both sides of the point together, so "5." and ".5" are numbers but "."
    // or "-" alone is not.
    qsizetype digits = 0;
    while (isDigit(text, i))
        ++i, ++digits;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (isDigit(text, i))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        // The exponent is scanned with a second index and taken only if a digit follows: "2e3" is
        // read whole as 2000, but "2em" keeps just "2".
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (isDigit(text, j)) {
            while (isDigit(text, j))
                ++j;
            i = j;
        }
    }
    // What was scanned is plain ASCII: narrowed onto the stack and read without a locale.
    const QStringView number = text.sliced(start, i - start);
    char small[64];
    std::string large;
    char *bytes = small;
    if (number.size() >= qsizetype(sizeof small)) {
        large.resize(size_t(number.size()));
        bytes = large.data();
    }
    for (qsizetype k = 0; k < number.size(); ++k)
        bytes[k] = char(number[k].unicode());
    const char *first = bytes[0] == '+' ? bytes + 1 : bytes;  // from_chars takes no plus sign
    double d = 0.0;
    const auto [end, error] = std::from_chars(first, bytes + number.size(), d);
    (void)end;
    // An exponent out of range, as in "1e999", makes from_chars report an error, and the result is
    // 0 rather than infinity.
    return error == std::errc() && std::isfinite(d) ? d : 0.0;
}

std::optional<int> intValueOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return clampToInt(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::String: {
        bool overflow = false;
        const qint64 v = textPrefixInt(value.toString(), &overflow);
        // The text is scanned as 64 bits and then clamped, so "3000000000" becomes INT_MAX instead
        // of wrapping.
        if (v > INT_MAX)
            return INT_MAX;
        if (v < INT_MIN)
            return INT_MIN;
        return int(v);
    }
    default:
        return std::nullopt;
    }
}

int toInt(const QJsonValue &value, int fallback) { return intValueOf(value).value_or(fallback); }

qint64 toInt64(const QJsonValue &value, qint64 fallback)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (std::isnan(d))
            return 0;
        // qint64 ends near 9.223e18 and casting a double past it is undefined, so values from
        // 9.2e18 up already saturate; the negative side mirrors this.
        if (d >= 9.2e18)
            return LLONG_MAX;
        if (d <= -9.2e18)
            return LLONG_MIN;
        return qint64(d);
    }
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::String: {
        bool overflow = false;
        return textPrefixInt(value.toString(), &overflow);
    }
    default:
        return fallback;
    }
}

double toDouble(const QJsonValue &value, double fallback)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QJsonValue::String:
        return leadingDecimal(value.toString());
    default:
        return fallback;
    }
}

bool toBool(const QJsonValue &value, bool fallback)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0.0;
    case QJsonValue::String: {
        const QString t = value.toString().trimmed().toLower();
        // Only the start of the text has to match. Other texts go through toInt, so "2" is true,
        // but "0.5" is false although the number 0.5 is true.
        if (t.startsWith(QLatin1String("true")) || t.startsWith(QLatin1String("yes")))
            return true;
        return toInt(value) != 0;
    }
    default:
        return fallback;
    }
}

QString toString(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: {
        const QString s = value.toString();
        return s.isNull() ? QString(QLatin1String("")) : s;
    }
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers print without a point or exponent, 1299.0 as "1299"; below 1e15 a double
        // holds them exactly and the cast fits.
        if (std::trunc(d) == d && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return QString();
    }
}

QDateTime dateFromEpochSeconds(const QJsonValue &value)
{
    if (value.type() != QJsonValue::Double && value.type() != QJsonValue::String)
        return QDateTime();
    const double s = toDouble(value);
    return QDateTime::fromMSecsSinceEpoch(qint64(s * 1000.0), Qt::UTC);
}

QJsonObject toObject(const QJsonValue &value) { return value.isObject() ? value.toObject() : QJsonObject(); }

QJsonArray toArray(const QJsonValue &value) { return value.isArray() ? value.toArray() : QJsonArray(); }

}
