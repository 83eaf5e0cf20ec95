/*
 * Makes the short agency record from two kinds of JSON object and moves it to and from a keyed
 * archive. Both makers start from a default record, so the fields their reply lacks stay null. One
 * table of keys and member pointers drives both archive directions, which keeps writer and reader
 * in step; the integer id is handled beside it.
 */
#include "model/TravelAgencySummaryInfo.h"

#include "model/TravelAgencyFieldReader.h"

#include <array>
#include <climits>
#include <utility>

namespace {

using TextField = QString TravelAgencySummaryInfo::*;

// The archive keys of the text fields, in the order they are written.
const std::array<std::pair<QLatin1String, TextField>, 9> kArchivedTexts = {{
    {QLatin1String("tAgencyAddr"), &TravelAgencySummaryInfo::tAgencyAddr},
    {QLatin1String("tAgencyFax"), &TravelAgencySummaryInfo::tAgencyFax},
    {QLatin1String("tAgencyEmail"), &TravelAgencySummaryInfo::tAgencyEmail},
    {QLatin1String("tAgencyRealTel"), &TravelAgencySummaryInfo::tAgencyRealTel},
    {QLatin1String("tAgencyImgUrl"), &TravelAgencySummaryInfo::tAgencyImgUrl},
    {QLatin1String("tAgencyName"), &TravelAgencySummaryInfo::tAgencyName},
    {QLatin1String("tAgencyDetailUrl"), &TravelAgencySummaryInfo::tAgencyDetailUrl},
    {QLatin1String("tAgencyContactName"), &TravelAgencySummaryInfo::tAgencyContactName},
    {QLatin1String("tAgencyContactTel"), &TravelAgencySummaryInfo::tAgencyContactTel},
}};

// Kept out of the table because the id is an int and the table points at QString members. Like the
// table's keys, it is part of the stored form: changing it makes existing archives read back
// without an id.
const QLatin1String kIdKey("tAgencyID");

}

TravelAgencySummaryInfo TravelAgencySummaryInfo::withRouteDetailTAgencyDictionary(const QJsonObject &dict)
{
    using R = TravelAgencyFieldReader;
    TravelAgencySummaryInfo info;
    info.tAgencyName = R::text(dict, QLatin1String("title"));
    info.tAgencyAddr = R::text(dict, QLatin1String("address"));
    info.tAgencyId = R::integer(dict, QLatin1String("id"));
    info.tAgencyContactName = R::text(dict, QLatin1String("contact_name"));
    info.tAgencyContactTel = R::text(dict, QLatin1String("contact_tel"));
    info.tAgencyFax = R::text(dict, QLatin1String("fax"));
    info.tAgencyEmail = R::text(dict, QLatin1String("email"));
    info.tAgencyRealTel = R::text(dict, QLatin1String("real_tel"));
    return info;
}

TravelAgencySummaryInfo TravelAgencySummaryInfo::withTravelAgencyListCellDictionary(const QJsonObject &dict)
{
    using R = TravelAgencyFieldReader;
    TravelAgencySummaryInfo info;
    info.tAgencyId = R::integer(dict, QLatin1String("id"));
    info.tAgencyImgUrl = R::text(dict, QLatin1String("smallpic"));
    info.tAgencyName = R::text(dict, QLatin1String("title"));
    info.tAgencyDetailUrl = R::text(dict, QLatin1String("url"));
    info.tAgencyContactName = R::text(dict, QLatin1String("contact_name"));
    info.tAgencyContactTel = R::text(dict, QLatin1String("contact_tel"));
    return info;
}

QVariantMap TravelAgencySummaryInfo::encodeWithCoder() const
{
    QVariantMap coder;
    coder.insert(kIdKey, tAgencyId);
    // The test is isNull, not isEmpty: a present but empty text is written, while an absent one
    // leaves no key.
    for (const auto &[key, field] : kArchivedTexts)
        if (!(this->*field).isNull())
            coder.insert(key, this->*field);
    return coder;
}

TravelAgencySummaryInfo TravelAgencySummaryInfo::initWithCoder(const QVariantMap &coder)
{
    TravelAgencySummaryInfo info;
    const QVariant id = coder.value(kIdKey);
    bool ok = false;
    const qlonglong n = id.toLongLong(&ok);
    // A missing key fails the conversion, and a text such as "12" is refused although it would
    // convert. The range test comes before the narrowing: 3000000000 is above INT_MAX, so the id
    // stays 0.
    if (ok && id.typeId() != QMetaType::QString && n >= INT_MIN && n <= INT_MAX)
        info.tAgencyId = int(n);
    for (const auto &[key, field] : kArchivedTexts) {
        const QVariant v = coder.value(key);
        // A missing key gives an invalid variant, which fails this type test too, so the field
        // stays null.
        if (v.typeId() != QMetaType::QString)
            continue;
        // An empty text may come back from the archive as a null one: present stays present.
        const QString text = v.toString();
        info.*field = text.isNull() ? QStringLiteral("") : text;
    }
    return info;
}
