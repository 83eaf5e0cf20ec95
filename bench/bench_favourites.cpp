// Parsing a page of the user's online favourites ("favorites") into the favourites model
// (envelope, typed entry point, every field, the look-up among the device favourites) against
// a bare QJsonDocument::fromJson of the same bytes.
#include "model/WandeloFavList.h"

#include "BenchHarness.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A "favorites" page of `rows` rows, shaped like the service's.
QByteArray favouritesPage(int rows)
{
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{"id", 501 + i},
                                {"line_id", 10001 + i},
                                {"fav_type", QStringLiteral("线路")},
                                {"addinfo", QString()},
                                {"addtime", QString::number(1714300000 + 3600 * i)},
                                {"lxs_id", 3001 + i % 40},
                                {"typeid2", 1 + i % 5},
                                {"price_pelm", QStringLiteral("%1.00").arg(1999 + 37 * i)},
                                {"smallpic", QStringLiteral("http://127.0.0.1:8080/pic/sea-%1.png").arg(1 + i % 3)},
                                {"title", QStringLiteral("厦门出发 鼓浪屿+土楼%1日游 第%2号线路").arg(2 + i % 4).arg(i)},
                                {"from_city", QStringLiteral("厦门")},
                                {"hits", 11 * i + 2}});
    return QJsonDocument(QJsonObject{{"error", 0}, {"total", rows * 3}, {"nextpage", 2}, {"list", list}})
        .toJson(QJsonDocument::Compact);
}

void BM_ParseFavouritesPage(benchmark::State &state)
{
    BenchHarness::runReplyParse<WandeloFavList>(state, QStringLiteral("http://127.0.0.1/app.php?c=ios_account&m=favorites"),
                                                favouritesPage(int(state.range(0))));
}
BENCHMARK(BM_ParseFavouritesPage)->Arg(10)->Arg(50);

void BM_BareFavouritesPage(benchmark::State &state)
{
    BenchHarness::runBareJsonParse(state, favouritesPage(int(state.range(0))));
}
BENCHMARK(BM_BareFavouritesPage)->Arg(10)->Arg(50);

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchHarness::FreshContext context;
    return BenchHarness::runRegistered(argc, argv);
}
