// Reading a route detail reply with a 15-day itinerary against a bare JSON parse of the same
// bytes, and writing and reading one route detail cache file.
#include "model/WandeloInfoDetail.h"
#include "model/WandeloInfoDetailCache.h"

#include "BenchHarness.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Builds the reply that all benchmarks here start from: the route under "xianlu" with its days,
// guide and price notes as nested arrays, and the agency under "lxs". Its content is fixed, so
// results of different runs compare.
QByteArray detailReply()
{
    QJsonArray days;
    for (int d = 1; d <= 15; ++d) {
        // The middle "chi" entry alternates with the day number: day 1 has 1, 1, 1 and day 2 has
        // 1, 0, 1.
        days.append(QJsonObject{
            {"day", d},
            {"title", QStringLiteral("第%1站 云南大理—丽江—香格里拉").arg(d)},
            {"content", QStringLiteral("早餐后乘车前往景区，游览古城、洱海、玉龙雪山，下午自由活动，晚上入住当地特色客栈。").repeated(4)},
            {"zhu", QStringLiteral("丽江古城四星级客栈")},
            {"chi", QJsonArray{1, d % 2, 1}}});
    }
    QJsonArray guide;
    QJsonArray prices;
    for (int i = 0; i < 4; ++i) {
        guide.append(QJsonObject{{"title", QStringLiteral("报名须知%1").arg(i)},
                                 {"desc", QStringLiteral("请携带有效身份证件，儿童须由成人陪同。").repeated(3)}});
        prices.append(QJsonObject{{"typename", QStringLiteral("成人价%1").arg(i)},
                                  {"price_explan", QStringLiteral("含往返机票、住宿、门票、导游服务。").repeated(3)}});
    }
    // Numbers appear both as text ("id", "price") and as JSON numbers ("price_pelm", "hits"), so
    // the reply carries both forms.
    const QJsonObject line{{"id", "1234"}, {"title", QStringLiteral("云南大理丽江香格里拉十五日深度游")},
                           {"price", "12800"}, {"price_pelm", 9800}, {"tour_date", 15}, {"group_date", 1},
                           {"traffic", QStringLiteral("往返飞机")}, {"smallpic", "http://127.0.0.1/pic/1234.jpg"},
                           {"features", QStringLiteral("纯玩无购物，全程四星住宿。").repeated(5)}, {"earlier_date", 3},
                           {"typeid2", 3}, {"fav_id", 0}, {"hits", 5210}, {"from_city", QStringLiteral("北京")},
                           {"expire", 0}, {"scheduling", days}, {"remark", guide}, {"price_intro", prices}};
    const QJsonObject lxs{{"id", 77}, {"title", QStringLiteral("彩云之南国际旅行社")}, {"address", QStringLiteral("昆明市五华区")},
                          {"contact_name", QStringLiteral("李先生")}, {"contact_tel", "0871-5550000"}, {"fax", ""},
                          {"email", "info@example.com"}, {"real_tel", "4008001234"}};
    return QJsonDocument(QJsonObject{{"error", 0}, {"xianlu", line}, {"lxs", lxs}}).toJson(QJsonDocument::Compact);
}

void BM_BareJsonParse(benchmark::State &state)
{
    // The reply is built once, before the timed loop begins.
    BenchHarness::runBareJsonParse(state, detailReply());
}
BENCHMARK(BM_BareJsonParse);

const QString kDetailAddress = QStringLiteral("http://127.0.0.1/app.php?c=ios_xianlu&m=xianlu_show");

void BM_DetailParse(benchmark::State &state)
{
    BenchHarness::runReplyParse<WandeloInfoDetail>(state, kDetailAddress, detailReply());
}
BENCHMARK(BM_DetailParse);

// Fills the model through the same parsing call that BM_DetailParse times, so the cache benchmarks
// work on a detail with the full 15-day itinerary.
WandeloInfoDetail parsedDetail()
{
    const auto request = BenchHarness::replied(kDetailAddress, detailReply());
    WandeloInfoDetail detail;
    RespondDataHelper::parseRespondRequest(request.get(), &detail);
    return detail;
}

void BM_CacheWrite(benchmark::State &state)
{
    // Parsed ahead of the loop, so that only storing is timed. Each round uses the key 1234 again,
    // so after the first round an existing entry is stored anew.
    const WandeloInfoDetail detail = parsedDetail();
    auto &cache = WandeloInfoDetailCache::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.storeRouteDetail(detail, 1234));
}
BENCHMARK(BM_CacheWrite);

void BM_CacheRead(benchmark::State &state)
{
    auto &cache = WandeloInfoDetailCache::Instance();
    // Stores the entry itself rather than rely on BM_CacheWrite, which a benchmark filter on the
    // command line may leave out.
    cache.storeRouteDetail(parsedDetail(), 1234);
    for (auto _ : state) {
        auto detail = cache.routeDetailFromKey(1234);
        // An empty result marks the run as failed, so the time of a failed lookup is not reported
        // as that of a read.
        if (!detail)
            state.SkipWithError("cache entry unreadable");
        benchmark::DoNotOptimize(detail);
    }
}
BENCHMARK(BM_CacheRead);

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchHarness::FreshContext context;
    // Drops Qt's log messages so that they neither mix with the result table nor add output time
    // to the rounds. It is installed after the context is made, so messages from that set-up still
    // appear.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return BenchHarness::runRegistered(argc, argv);
}
