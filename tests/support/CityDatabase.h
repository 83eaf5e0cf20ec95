/*
 * Builds an SQLite file with one table and fills it from comma-separated rows, reporting success
 * only when every statement succeeded. The path should be a new file, since creating a table that
 * already exists fails.
 */
#pragma once
#include <QString>
#include <QStringList>
#include <sqlite3.h>

// A departure-city database for tests, holding the given rows of "city_table", each written
// as "name,zone id,parent,rank".
namespace CityDatabase {

inline bool write(const QString &path, const QStringList &rows)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(db, "create table city_table (CN text, zone_id integer, parent integer, rank integer)",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char(','));
        // A row needs four fields: "北京,110100,110000,1" becomes values ('北京', 110100, 110000, 1).
        const QByteArray sql =
            QStringLiteral("insert into city_table values ('%1', %2, %3, %4)").arg(f[0], f[1], f[2], f[3]).toUtf8();
        // After a failure the remaining inserts are skipped, yet the connection is still closed.
        ok = ok && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return ok;
}

}
