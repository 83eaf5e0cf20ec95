#include "model/CityTable.h"

#include "platform/AppContext.h"
#include "platform/Log.h"

#include <sqlite3.h>

CityTable::CityTable() { loadDataFromDatabase(); }

CityTable &CityTable::Instance() { return AppContext::instance().single<CityTable>(); }

bool CityTable::loadDataFromDatabase()
{
    if (!cityInfoTable_.isEmpty())
        return false;
    const QByteArray path = AppContext::instance().paths().resource(QStringLiteral("departureCities.db")).toUtf8();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        Log::write(QStringLiteral("Could not open Departure Cities."));
        return false;
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "select CN, zone_id, parent, rank from city_table", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        Log::write(QStringLiteral("Could not open Departure Cities."));
        return false;
    }
    CityInfoPtr head;
    QList<CityInfoPtr> current;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        auto city = std::make_shared<CityInfo>(QString::fromUtf8(name ? name : ""), sqlite3_column_int(stmt, 1),
                                               sqlite3_column_int(stmt, 2), sqlite3_column_int(stmt, 3));
        if (city->rank == 0) {
            if (head)
                head->subCitys = current;
            current.clear();
            head = city;
        } else if (head && city->administrativeZoneID == head->zoneID) {
            current.append(city);
        }
        cityInfoTable_.append(city);
    }
    if (head)
        head->subCitys = current;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return true;
}

CityInfoPtr CityTable::getCityByZoneID(int zoneID) const
{
    for (const auto &c : cityInfoTable_)
        if (c->zoneID == zoneID)
            return c;
    return nullptr;
}

const QList<CityInfoGroupPtr> &CityTable::indexesList()
{
    if (!indexesBuilt_)
        setupIndexesList();
    return indexesList_;
}

void CityTable::setupIndexesList()
{
    // Picker groups: built with the pinyin layer (see the city picker work).
    indexesBuilt_ = true;
}
