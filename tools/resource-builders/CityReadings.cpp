// Writes the pinyin readings of the departure cities beside their rows in the city database
// (columns pinyin_abbr and pinyin_full of "city_table"), with the program's own pinyin layer,
// so that the program need not make them at run time.
//   city-readings DATABASE
#include "platform/Pinyin.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <sqlite3.h>

namespace {
// Reads the error text before closing, because sqlite3_errmsg belongs to the connection. Callers
// finalize their statements first, since sqlite3_close refuses a connection that still has any.
// Closing rolls back an open transaction, and the 1 returned serves as the exit code.
int fail(sqlite3 *db, const char *step)
{
    std::fprintf(stderr, "city-readings: %s: %s\n", step, db ? sqlite3_errmsg(db) : "no database");
    sqlite3_close(db);
    return 1;
}
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: city-readings DATABASE\n");
        return 2;
    }
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE a mistyped path fails here instead of leaving a new, empty
    // database.
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return fail(db, "open");
    // One transaction holds all the updates, so a failure part way leaves the earlier readings
    // untouched.
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(db, "begin");
    sqlite3_stmt *rows = nullptr;
    sqlite3_stmt *update = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, CN FROM city_table WHERE rank = 1", -1, &rows, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, "UPDATE city_table SET pinyin_abbr = ?, pinyin_full = ? WHERE rowid = ?", -1,
                              &update, nullptr) != SQLITE_OK) {
        // Finalizing a null statement does nothing, so this also holds when the first prepare
        // failed.
        sqlite3_finalize(rows);
        return fail(db, "prepare");
    }
    int unread = 0;
    // The updates change neither rowid nor rank, so they don't disturb the rows this query is
    // walking.
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(rows, 1));
        const Pinyin::NameReading reading = Pinyin::ofName(QString::fromUtf8(name ? name : ""));
        // Unread characters are only reported; the row is still written with the reading it got.
        if (reading.unread > 0) {
            std::fprintf(stderr, "city-readings: %d characters without a reading in %s\n", reading.unread, name);
            unread += reading.unread;
        }
        const QByteArray abbr = reading.abbr.toLatin1();
        const QByteArray full = reading.full.toLatin1();
        sqlite3_bind_text(update, 1, abbr.constData(), int(abbr.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 2, full.constData(), int(full.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(update, 3, sqlite3_column_int64(rows, 0));
        if (sqlite3_step(update) != SQLITE_DONE) {
            sqlite3_finalize(rows);
            sqlite3_finalize(update);
            return fail(db, "update");
        }
        // A stepped statement must be reset before the next row's values can be bound.
        sqlite3_reset(update);
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(update);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(db, "commit");
    sqlite3_close(db);
    return 0;
}
