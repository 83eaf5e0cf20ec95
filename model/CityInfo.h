#pragma once
#include <QList>
#include <QString>
#include <memory>

class CityInfo;
using CityInfoPtr = std::shared_ptr<CityInfo>;

// One departure city or province row: name, area code, parent area code and rank
// (0 province-level row, 1 city, 2 built-in hot-city entry).
class CityInfo final {
public:
    CityInfo() = default;
    CityInfo(const QString &cityName, int zoneID, int administrativeZoneID, int rank)
        : cityName(cityName), zoneID(zoneID), administrativeZoneID(administrativeZoneID), rank(rank)
    {
    }

    QString cityName;
    int zoneID = 0;
    int administrativeZoneID = 0;
    int rank = 0;
    QList<CityInfoPtr> subCitys;  // rank-0 rows only
    QString pinyinAbbr;
    QString pinyinFull;
    bool readingsStored = false;  // the readings came with the row from the database
};
