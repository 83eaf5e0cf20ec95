/*
 * Holds the hot destinations as a flat list and maps grid positions onto it, and also supplies
 * built-in records in the JSON form that TravelDestinationInfo reads.
 */
#include "model/TravelDestination.h"

#include <QJsonDocument>
#include <QJsonObject>

void TravelDestination::updateHotDestinationListWithDictionary(const QJsonArray &records)
{
    QList<TravelDestinationInfo> list;
    for (const QJsonValue &record : records)
        if (record.isObject())
            list.append(TravelDestinationInfo(record.toObject()));
    // The new list replaces the old one whole, so an empty array empties it and pointers from
    // destinationAt must not be kept across this call.
    hotDestinationList_ = list;
}

// Rounds up so a partly filled last row counts: 15 entries give 17 / 3 = 5 rows, 16 give 18 / 3 =
// 6, and none give 0.
int TravelDestination::rowCount() const { return int((hotDestinationList_.size() + kPerRow - 1) / kPerRow); }

const TravelDestinationInfo *TravelDestination::destinationAt(int row, int column) const
{
    if (row < 0 || column < 0 || column >= kPerRow)
        return nullptr;
    // Row 1, column 2 is entry 5. The row is widened before the multiplication so that a large one
    // cannot overflow int.
    const qsizetype index = qsizetype(row) * kPerRow + column;
    return index < hotDestinationList_.size() ? &hotDestinationList_.at(index) : nullptr;
}

QByteArray TravelDestination::builtInHotDestinationsJson(const QString &imageHost)
{
    static const struct {
        const char *name;
        const char *zoneId;
    } kRecords[] = {
        {"厦门", "350200"}, {"西安", "610100"}, {"北京", "110100"}, {"杭州", "330100"}, {"桂林", "450300"},
        {"昆明", "530100"}, {"三亚", "460200"}, {"成都", "510100"}, {"青岛", "370200"}, {"郑州", "410100"},
        {"上海", "310100"}, {"重庆", "500100"}, {"济南", "370100"}, {"张家界", "430800"}, {"北海", "450500"},
    };
    QJsonArray array;
    for (const auto &r : kRecords) {
        const QString zoneId = QString::fromLatin1(r.zoneId);
        // The path is joined directly to imageHost, which must therefore end with its own slash.
        array.append(QJsonObject{{QStringLiteral("zone_cn"), QString::fromUtf8(r.name)},
                                 {QStringLiteral("fileurl"), imageHost + QStringLiteral("wan/city/") + zoneId + QStringLiteral(".jpg")},
                                 {QStringLiteral("zone_id"), zoneId}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}
