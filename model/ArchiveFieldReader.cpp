/*
 * Each reader looks its key up, checks the stored type and assigns the caller's field only if the
 * value fits, so the field's earlier value serves as the default. Numbers pass through isInteger,
 * which decides what counts as a whole number for the int, double and bool readers. No state is
 * kept between calls.
 */
#include "model/ArchiveFieldReader.h"

#include <climits>
#include <cmath>

namespace {
const QString &emptyText()
{
    static const QString empty = QString(QLatin1String(""));  // empty, but not null
    return empty;
}
}

// Goes by the stored type, not by convertibility: the text "5", the double 5.0 and a bool are all
// refused.
bool ArchiveFieldReader::isInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

void ArchiveFieldReader::readText(const QVariantMap &coder, QLatin1String key, QString &field)
{
    const auto it = coder.constFind(key);
    if (it == coder.constEnd() || it->typeId() != QMetaType::QString)
        return;
    const QString text = it->toString();
    field = text.isNull() ? emptyText() : text;
}

void ArchiveFieldReader::readInt(const QVariantMap &coder, QLatin1String key, int &field)
{
    const auto it = coder.constFind(key);
    if (it == coder.constEnd() || !isInteger(*it))
        return;
    // Unsigned values are compared before any signed conversion; 18446744073709551615 read as
    // signed would be -1 and pass the range test below.
    if (it->typeId() == QMetaType::ULongLong) {
        const qulonglong n = it->toULongLong();
        if (n <= qulonglong(INT_MAX))
            field = int(n);
        return;
    }
    const qlonglong n = it->toLongLong();
    if (n >= INT_MIN && n <= INT_MAX)
        field = int(n);
}

void ArchiveFieldReader::readDouble(const QVariantMap &coder, QLatin1String key, double &field)
{
    const auto it = coder.constFind(key);
    if (it == coder.constEnd())
        return;
    // Whole numbers are accepted too, so a stored 3 reads as 3.0. NaN and infinities leave the
    // field as it is.
    if (it->typeId() == QMetaType::Double || it->typeId() == QMetaType::Float || isInteger(*it)) {
        const double d = it->toDouble();
        if (std::isfinite(d))
            field = d;
    }
}

void ArchiveFieldReader::readBool(const QVariantMap &coder, QLatin1String key, bool &field)
{
    const auto it = coder.constFind(key);
    if (it == coder.constEnd())
        return;
    // An integer counts as true unless it is 0, so 2 gives true; a text such as "true" is ignored.
    if (it->typeId() == QMetaType::Bool)
        field = it->toBool();
    else if (isInteger(*it))
        field = it->toLongLong() != 0;
}

QVariantList ArchiveFieldReader::list(const QVariantMap &coder, QLatin1String key)
{
    // A missing key gives an invalid QVariant, which fails the type test like a wrong type does.
    const QVariant v = coder.value(key);
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

QVariantMap ArchiveFieldReader::map(const QVariantMap &coder, QLatin1String key)
{
    const QVariant v = coder.value(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

void ArchiveFieldReader::writeText(QVariantMap &coder, QLatin1String key, const QString &value)
{
    if (!value.isNull())
        coder.insert(key, value);
}
