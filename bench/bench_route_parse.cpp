// Parsing route list replies into the route list model (envelope, typed entry point, every
// row's guarded fields) against a bare QJsonDocument::fromJson of the same bytes.
#include "model/WandeloList.h"

#include "BenchHarness.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A "xianlu" reply with `routes` rows, shaped like the service's.
QByteArray routeReply(int routes)
{
    // Identifiers, prices and counts come partly as strings and partly as numbers, so the guarded
    // conversions have work to do. For i = 7 the row has line_id "200007", lxs_id 3007, a 4-day
    // title, typeid2 "3", price_pelm "2258.00" and hits 108.
    QJsonArray rows;
    for (int i = 0; i < routes; ++i) {
        rows.append(QJsonObject{
            {"line_id", QString::number(200000 + i)},
            {"lxs_id", 3000 + i % 40},
            {"title", QStringLiteral("北京出发 三亚双飞%1日游 蜈支洲岛 亚龙湾 含接送机 第%2号线路").arg(3 + i % 6).arg(i)},
            {"typeid2", QString::number(1 + i % 5)},
            {"price_pelm", QStringLiteral("%1.00").arg(1999 + 37 * i)},
            {"smallpic", QStringLiteral("http://127.0.0.1:8080/pic/route/%1_s.jpg").arg(200000 + i)},
            {"hits", 15 * i + 3},
        });
    }
    const QJsonObject tips{{"dest", "三亚"}, {"from", "北京"}, {"daynum", "0"}, {"pricenum", "0"},
                           {"q", ""}, {"type", "guonei"}, {"typeid2", "0"}};
    // The total is sent as a string and is seven times the rows in this reply: 20 routes give
    // "140".
    return QJsonDocument(QJsonObject{{"error", 0},
                                     {"total", QString::number(routes * 7)},
                                     {"next_ipage", 0},
                                     {"next_page", 2},
                                     {"tips", tips},
                                     {"list", rows}})
        .toJson(QJsonDocument::Compact);
}

void BM_ParseRouteList(benchmark::State &state)
{
    BenchHarness::runReplyParse<WandeloList>(state, QStringLiteral("http://127.0.0.1/app.php?c=ios_xianlu&m=xianlu"),
                                             routeReply(int(state.range(0))));
}
// Row counts grow tenfold at each step, so a parse cost that is not proportional to the rows shows
// up.
BENCHMARK(BM_ParseRouteList)->Arg(20)->Arg(200)->Arg(2000);

void BM_BareFromJson(benchmark::State &state)
{
    // Built by the same function from the same count, so both parsers get identical bytes.
    BenchHarness::runBareJsonParse(state, routeReply(int(state.range(0))));
}
BENCHMARK(BM_BareFromJson)->Arg(20)->Arg(200)->Arg(2000);

}

int main(int argc, char **argv)
{
    // No widgets are made here, so the core application is enough.
    QCoreApplication app(argc, argv);
    const BenchHarness::FreshContext context;
    return BenchHarness::runRegistered(argc, argv);
}
