#include "platform/Json.h"

#include <QJsonDocument>
#include <climits>
#include <cmath>
#include <cstdlib>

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
    if (std::isnan(d))
        return 0;
    if (d >= double(INT_MAX))
        return INT_MAX;
    if (d <= double(INT_MIN))
        return INT_MIN;
    return int(d);
}

// The integer prefix of a text, as C's strtol reads it after leading white space.
qint64 textPrefixInt(const QString &text, bool *overflow)
{
    const QByteArray bytes = text.toUtf8();
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-')) {
        negative = bytes[i] == '-';
        ++i;
    }
    qint64 v = 0;
    *overflow = false;
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        if (v > (LLONG_MAX - 9) / 10) {
            *overflow = true;
            return negative ? LLONG_MIN : LLONG_MAX;
        }
        v = v * 10 + (bytes[i] - '0');
    }
    return negative ? -v : v;
}

// The leading decimal number of a text ("1299.50元" is 1299.5), read the same in every locale;
// hexadecimal, "inf" and "nan" are not numbers here.
double leadingDecimal(const QString &text)
{
    const QByteArray b = text.toUtf8();
    qsizetype i = 0;
    while (i < b.size() && (b[i] == ' ' || b[i] == '\t' || b[i] == '\n' || b[i] == '\r'))
        ++i;
    const qsizetype start = i;
    if (i < b.size() && (b[i] == '+' || b[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < b.size() && b[i] >= '0' && b[i] <= '9')
        ++i, ++digits;
    if (i < b.size() && b[i] == '.') {
        ++i;
        while (i < b.size() && b[i] >= '0' && b[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0;
    if (i < b.size() && (b[i] == 'e' || b[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < b.size() && (b[j] == '+' || b[j] == '-'))
            ++j;
        if (j < b.size() && b[j] >= '0' && b[j] <= '9') {
            while (j < b.size() && b[j] >= '0' && b[j] <= '9')
                ++j;
            i = j;
        }
    }
    bool ok = false;
    const double d = b.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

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
