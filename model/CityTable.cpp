/*
 * Loads the city rows from an SQLite file into shared CityInfo objects and, when indexesList() is
 * first called, arranges them into picker groups. Loading runs in the constructor and links each
 * province row to the cities that follow it under its code. Grouping takes the rank-1 rows by the
 * first letter of their pinyin, sorts each letter's group and puts a fixed hot-city group in
 * front. Table, subCitys and letter groups share the same objects, so a reading filled in while
 * grouping shows in all of them.
 */
#include "model/CityTable.h"

#include "platform/AppContext.h"
#include "platform/Log.h"
#include "platform/Pinyin.h"

#include <algorithm>

#include <sqlite3.h>

namespace {
QString columnText(sqlite3_stmt *stmt, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    // A NULL column reads as an empty text.
    return QString::fromUtf8(text ? text : "");
}
}

CityTable::CityTable() { loadDataFromDatabase(); }

CityTable &CityTable::Instance() { return AppContext::instance().single<CityTable>(); }

bool CityTable::loadDataFromDatabase()
{
    // With rows held, a further call changes nothing; after a load that gave no rows it tries
    // again.
    if (!cityInfoTable_.isEmpty())
        return false;
    const QByteArray path = AppContext::instance().paths().resource(QStringLiteral("departureCities.db")).toUtf8();
    sqlite3 *db = nullptr;
    // Set before the early returns, so a failed open or prepare leaves it true; only a read that
    // reaches the end clears it.
    unreadable_ = true;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it is closed here too; closing
        // null does nothing.
        sqlite3_close(db);
        Log::write(QStringLiteral("Could not open Departure Cities."));
        return false;
    }
    // Readings computed when the database was built sit beside the rows; a database without
    // them is read all the same, its readings made on first use.
    sqlite3_stmt *stmt = nullptr;
    const bool withReadings =
        sqlite3_prepare_v2(db, "select CN, zone_id, parent, rank, pinyin_abbr, pinyin_full from city_table", -1,
                           &stmt, nullptr) == SQLITE_OK;
    if (!withReadings
        && sqlite3_prepare_v2(db, "select CN, zone_id, parent, rank from city_table", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        Log::write(QStringLiteral("Could not open Departure Cities."));
        return false;
    }
    CityInfoPtr head;
    QList<CityInfoPtr> current;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto city = std::make_shared<CityInfo>(columnText(stmt, 0), sqlite3_column_int(stmt, 1),
                                               sqlite3_column_int(stmt, 2), sqlite3_column_int(stmt, 3));
        // Both readings must be there: with either one NULL, readingsStored stays false and
        // cityListToDictByInitials() makes the two.
        if (withReadings && sqlite3_column_type(stmt, 4) != SQLITE_NULL && sqlite3_column_type(stmt, 5) != SQLITE_NULL) {
            city->pinyinAbbr = columnText(stmt, 4);
            city->pinyinFull = columnText(stmt, 5);
            city->readingsStored = true;
        }
        // Relies on row order, as cities are matched against the latest rank-0 row only. After a
        // head with zoneID 440000, a row with parent 440000 joins its subCitys; one with another
        // parent is kept in the table alone.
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
    // No further rank-0 row follows to hand over the last head's cities.
    if (head)
        head->subCitys = current;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Rows read before an error are kept, and the result is still true.
    unreadable_ = step != SQLITE_DONE;
    if (unreadable_)
        Log::write(QStringLiteral("Departure Cities could not be read whole; %1 rows read.").arg(cityInfoTable_.size()));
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

void CityTable::cityListToDictByInitials(QMap<QString, CityInfoGroupPtr> &groups)
{
    for (const auto &city : cityInfoTable_) {
        if (city->rank != 1)
            continue;
        if (!city->readingsStored) {
            const Pinyin::NameReading reading = Pinyin::ofName(city->cityName);
            for (int i = 0; i < reading.unread; ++i)
                Log::write(QStringLiteral("Chineses To Pinyin Warning: %1").arg(city->cityName));
            city->pinyinAbbr = reading.abbr;
            city->pinyinFull = reading.full;
        }
        const QString &abbr = city->pinyinAbbr;
        if (abbr.isEmpty())
            continue;  // no initial to group it by
        // For the abbreviation "SZ" the key is "S". A new key gets a null pointer from operator[],
        // and the reference lets the lines below fill that map entry.
        CityInfoGroupPtr &group = groups[abbr.left(1)];
        if (!group)
            group = std::make_shared<CityInfoGroup>(abbr.left(1));
        group->cityList.append(city);
    }
}

void CityTable::setupIndexesList()
{
    QMap<QString, CityInfoGroupPtr> byInitial;
    cityListToDictByInitials(byInitial);

    QList<CityInfoGroupPtr> groups;
    // Groups under a key other than "A" to "Z" do not reach the list, and letters without cities
    // get no group.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const CityInfoGroupPtr group = byInitial.value(QString(QLatin1Char(letter)));
        if (!group)
            continue;
        // Plain comparisons of the character codes; rows that compare equal keep database order.
        std::stable_sort(group->cityList.begin(), group->cityList.end(), [](const CityInfoPtr &a, const CityInfoPtr &b) {
            const int byAbbr = QString::compare(a->pinyinAbbr, b->pinyinAbbr, Qt::CaseSensitive);
            if (byAbbr != 0)
                return byAbbr < 0;
            return QString::compare(a->pinyinFull, b->pinyinFull, Qt::CaseSensitive) < 0;
        });
        groups.append(group);
    }

    static const struct {
        const char16_t *name;
        int zoneID;
        int parent;
    } kHotCities[] = {
        {u"北京", 110100, 110000}, {u"上海", 310100, 310000}, {u"广州", 440100, 440000},
        {u"深圳", 440300, 440000}, {u"天津", 120100, 120000}, {u"重庆", 500100, 500000},
        {u"西安", 610100, 610000}, {u"杭州", 330100, 330000}, {u"大连", 210200, 210000},
        {u"宁波", 330200, 330000}, {u"南京", 320100, 320000}, {u"青岛", 370200, 370000},
        {u"武汉", 420100, 420000}, {u"厦门", 350200, 350000}, {u"济南", 370100, 370000},
        {u"郑州", 410100, 410000}, {u"成都", 510100, 510000}, {u"昆明", 530100, 530000},
        {u"苏州", 320500, 320000}, {u"沈阳", 210100, 210000}, {u"长沙", 430100, 430000},
    };
    auto hot = std::make_shared<CityInfoGroup>(QStringLiteral("热"));
    // These are objects of their own with rank 2 and no readings, so getCityByZoneID() gives the
    // table's row, not one of these.
    for (const auto &c : kHotCities)
        hot->cityList.append(std::make_shared<CityInfo>(QString::fromUtf16(c.name), c.zoneID, c.parent, 2));
    groups.prepend(hot);

    indexesList_ = groups;
    indexesBuilt_ = true;
}
