// Parsing an agency list page, the themed-trip category list and a theme special into their
// models (envelope, typed entry point, every field) against a bare QJsonDocument::fromJson of
// the same bytes.
#include "model/ThemeCategoryList.h"
#include "model/ThemeTripSpecial.h"
#include "model/TravelAgencyList.h"

#include "BenchHarness.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Builds one route whose fields depend only on i, so each run parses the same bytes. For i = 7
// that is line_id 10008, lxs_id 3008, a 5-day title (2 + 7 % 4), typeid2 3, price 990 (899 + 91),
// picture grassland-2 and 50 hits.
QJsonObject routeRow(int i)
{
    return {{"line_id", 10001 + i},
            {"lxs_id", 3001 + i % 40},
            {"title", QStringLiteral("北京出发 坝上草原星空%1日游 第%2号线路").arg(2 + i % 4).arg(i)},
            {"typeid2", 1 + i % 5},
            {"price_pelm", 899 + 13 * i},
            {"smallpic", QStringLiteral("http://127.0.0.1:8080/pic/grassland-%1.png").arg(1 + i % 3)},
            {"hits", 7 * i + 1}};
}

// One "lxs" page of `rows` agencies.
QByteArray agencyPage(int rows)
{
    // Ids and titles differ from row to row, while the pictures repeat after eight: row 9 has id
    // 3010 and agency-2.png.
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{"id", 3001 + i},
                                {"title", QStringLiteral("北京第%1国际旅行社").arg(i)},
                                {"contact_name", QStringLiteral("联系人%1").arg(i)},
                                {"contact_tel", QStringLiteral("010-6400%1").arg(3000 + i)},
                                {"url", QStringLiteral("http://lxs%1.example.com/").arg(3001 + i)},
                                {"smallpic", QStringLiteral("http://127.0.0.1:8080/pic/agency-%1.png").arg(1 + i % 8)}});
    // The envelope describes the first of several pages: 10 rows come with a total of 30 and a
    // next page of 2. Compact output keeps indentation out of the byte count that the throughput
    // is based on.
    return QJsonDocument(QJsonObject{{"error", 0}, {"total", rows * 3}, {"tips", "共找到旅行社"}, {"nextpage", 2}, {"list", list}})
        .toJson(QJsonDocument::Compact);
}

// The "zhutiyou_index" array of `categories` categories with six sub-categories each.
QByteArray categoryList(int categories)
{
    // The root is a bare array without an error field, unlike the other two replies. Its size
    // grows with the sub-categories: 5 categories carry 30 of them, 30 carry 180.
    QJsonArray root;
    for (int c = 0; c < categories; ++c) {
        QJsonArray subs;
        for (int s = 0; s < 6; ++s)
            subs.append(QJsonObject{{"keyword", QStringLiteral("主题%1-%2").arg(c).arg(s)},
                                    {"imgurl", QStringLiteral("http://127.0.0.1:8080/pic/sub-%1-%2.png").arg(c).arg(s)}});
        root.append(QJsonObject{{"keyword", QStringLiteral("category%1").arg(c)},
                                {"title", QStringLiteral("分类%1").arg(c)},
                                {"subtitle", QStringLiteral("分类%1的副标题").arg(c)},
                                {"imgurl", QStringLiteral("http://127.0.0.1:8080/pic/category-%1.png").arg(c)},
                                {"subcategory", subs}});
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// A special with `sections` sections of five routes.
QByteArray special(int sections)
{
    QJsonArray list;
    for (int s = 0; s < sections; ++s) {
        QJsonArray routes;
        for (int r = 0; r < 5; ++r)
            routes.append(routeRow(s * 5 + r));
        // The index s * 5 + r numbers the routes through all sections, so none repeats: section 1,
        // route 3 is route 8. Changing the five routes per section means changing both the loop
        // bound and this factor.
        list.append(QJsonObject{{"section_title", QStringLiteral("第%1站").arg(s)}, {"route_list", routes}});
    }
    // The sentence is repeated eight times so that the reply also holds one longer text, whatever
    // the number of sections.
    return QJsonDocument(QJsonObject{{"error", 0}, {"intro", QStringLiteral("远离城市灯光，躺在草原上数星星。").repeated(8)}, {"section_list", list}})
        .toJson(QJsonDocument::Compact);
}

using BenchHarness::runBareJsonParse;

// The address is the same for all models; the template argument picks the type the body is parsed
// into.
template <class Model>
void parseInto(benchmark::State &state, const QByteArray &body)
{
    BenchHarness::runReplyParse<Model>(state, QStringLiteral("http://127.0.0.1/app.php?c=zhuti&m=zhutiyou_detail"), body);
}

// The body is built as an argument, before the timed loop starts, so generating it does not count
// towards the result.
void BM_ParseAgencyPage(benchmark::State &state) { parseInto<TravelAgencyList>(state, agencyPage(int(state.range(0)))); }
BENCHMARK(BM_ParseAgencyPage)->Arg(10)->Arg(50);
void BM_BareAgencyPage(benchmark::State &state) { runBareJsonParse(state, agencyPage(int(state.range(0)))); }
// Each bare benchmark takes the same generator and the same sizes as its model counterpart; the
// two throughputs can be compared only while both match.
BENCHMARK(BM_BareAgencyPage)->Arg(10)->Arg(50);

void BM_ParseCategoryList(benchmark::State &state) { parseInto<ThemeCategoryList>(state, categoryList(int(state.range(0)))); }
BENCHMARK(BM_ParseCategoryList)->Arg(5)->Arg(30);
void BM_BareCategoryList(benchmark::State &state) { runBareJsonParse(state, categoryList(int(state.range(0)))); }
BENCHMARK(BM_BareCategoryList)->Arg(5)->Arg(30);

void BM_ParseThemeSpecial(benchmark::State &state) { parseInto<ThemeTripSpecial>(state, special(int(state.range(0)))); }
// The argument counts sections, so these runs parse 10 and 50 routes.
BENCHMARK(BM_ParseThemeSpecial)->Arg(2)->Arg(10);
void BM_BareThemeSpecial(benchmark::State &state) { runBareJsonParse(state, special(int(state.range(0)))); }
BENCHMARK(BM_BareThemeSpecial)->Arg(2)->Arg(10);

}

int main(int argc, char **argv)
{
    // A core application is enough, as no widget is created here. It is declared before the
    // context, so the context is shut down first when main returns.
    QCoreApplication app(argc, argv);
    const BenchHarness::FreshContext context;
    return BenchHarness::runRegistered(argc, argv);
}
