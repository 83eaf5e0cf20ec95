// Loading the city table from "departureCities.db" and building its picker groups (pinyin of
// every city) against reading the same rows and columns with the bare SQLite C API. The "cold"
// run comes first and runs once: it pays what the first opening of the city picker pays in a
// process (the screen itself is timed by bench_city_picker).
#include "model/CityTable.h"
#include "platform/AppContext.h"

#include "BenchHarness.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

void BM_CityTableLoad(benchmark::State &state)
{
    for (auto _ : state) {
        CityTable table;
        benchmark::DoNotOptimize(table.cityInfoTable().size());
    }
}

void BM_CityTableLoadAndGroups(benchmark::State &state)
{
    for (auto _ : state) {
        CityTable table;
        benchmark::DoNotOptimize(table.indexesList().size());
    }
}
BENCHMARK(BM_CityTableLoadAndGroups)->Name("BM_CityTableLoadAndGroups/cold")->Iterations(1)->Repetitions(1);
BENCHMARK(BM_CityTableLoadAndGroups);
BENCHMARK(BM_CityTableLoad);

struct Row {
    std::string name;
    int zoneID = 0;
    int parent = 0;
    int rank = 0;
    std::string pinyinAbbr;
    std::string pinyinFull;
};

std::string columnText(sqlite3_stmt *stmt, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    return text ? text : "";
}

void BM_BareSqliteRows(benchmark::State &state)
{
    const QByteArray path = AppContext::instance().paths().resource(QStringLiteral("departureCities.db")).toUtf8();
    for (auto _ : state) {
        std::vector<Row> rows;
        rows.reserve(376);
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            state.SkipWithError("no city database");
            break;
        }
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "select CN, zone_id, parent, rank, pinyin_abbr, pinyin_full from city_table", -1,
                           &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.push_back({columnText(stmt, 0), sqlite3_column_int(stmt, 1), sqlite3_column_int(stmt, 2),
                            sqlite3_column_int(stmt, 3), columnText(stmt, 4), columnText(stmt, 5)});
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BareSqliteRows);

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchHarness::FreshContext context;
    return BenchHarness::runRegistered(argc, argv);
}
