/*
 * Drives one route list screen against a local service and reads back both sides: the requests the
 * service recorded and what the widgets show. All of it hangs on the one rig_, whose service,
 * window and navigation stack live as long as the harness. Replies set through serveOptions need
 * to be in place before open, because creating the screen already sends its first request. The
 * request filters read the service's record, while the static readers look only at the screen they
 * are given.
 */
#include "RouteListHarness.h"

#include "uikit/RouteListViewCell.h"
#include "browse/routelist/RouteListViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "uikit/LoadMoreTableFooterView.h"
#include "uikit/UINoticeView.h"
#include "uikit/UINoticeViewMgr.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"

#include <QJsonDocument>
#include <QLabel>
#include <QtTest>
#include <algorithm>

RouteListHarness::RouteListHarness()
{
    // A constructor has no return value to report failure with, so qFatal ends the run here rather
    // than letting later waits time out one by one.
    if (!rig_.ok)
        qFatal("the stand-in service does not listen");
    rig_.showStack();
}

RouteListHarness::~RouteListHarness() = default;

CityInfoPtr RouteListHarness::beijing() { return std::make_shared<CityInfo>(QStringLiteral("北京"), 110100, 110000, 1); }

WandeloSearchInfo RouteListHarness::criteria(const QString &typeValue, const QString &typeName, CityInfoPtr city)
{
    WandeloSearchInfo info(std::move(city));
    // The name goes first here although criteria takes the value first; both are QStrings, so a
    // swap would still compile.
    info.routeTypeProperty = BusiDataProperty(typeName, typeValue);
    return info;
}

RouteListViewController *RouteListHarness::open(const WandeloSearchInfo &criteria, bool resultMode)
{
    auto *screen = new RouteListViewController(criteria, resultMode);
    rig_.nav->pushViewController(screen, false);
    return screen;
}

// findChild searches all descendants, so a ProgressHUD nested at any depth counts as loading.
bool RouteListHarness::isLoading(RouteListViewController *screen) { return screen->findChild<ProgressHUD *>() != nullptr; }

bool RouteListHarness::waitForFirstPage(RouteListViewController *screen, int timeoutMs)
{
    // Rows alone are not enough: after a filter choice the old rows may still be there while the
    // new page loads, hence the isLoading check.
    return QTest::qWaitFor([&] { return !isLoading(screen) && (rowCount(screen) > 0 || noticeView(screen)); },
                           timeoutMs);
}

QList<StandInRequest> RouteListHarness::pageRequests() const
{
    QList<StandInRequest> out;
    // Pages and filter options share one call, and only the presence of get_top tells them apart,
    // so each such request lands in either this list or optionRequests.
    for (const StandInRequest &r : rig_.service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu")))
        if (!has(r, QStringLiteral("get_top")))
            out.append(r);
    return out;
}

QList<StandInRequest> RouteListHarness::optionRequests() const
{
    QList<StandInRequest> out;
    for (const StandInRequest &r : rig_.service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu")))
        if (has(r, QStringLiteral("get_top")))
            out.append(r);
    return out;
}

QList<StandInRequest> RouteListHarness::pictureRequests() const
{
    QList<StandInRequest> out;
    for (const StandInRequest &r : rig_.service->requests())
        if (r.path.startsWith(QLatin1String("/pic/")))
            out.append(r);
    return out;
}

bool RouteListHarness::has(const StandInRequest &request, const QString &name)
{
    // Compares names only, so a parameter with an empty value still counts as present.
    return std::any_of(request.query.cbegin(), request.query.cend(), [&](const auto &i) { return i.first == name; });
}

int RouteListHarness::rowCount(RouteListViewController *screen)
{
    return screen->routeListView()->numberOfRowsInSection(0);
}

QStringList RouteListHarness::visibleTitles(RouteListViewController *screen)
{
    TableView *table = screen->routeListView();
    QList<IndexPath> paths = table->indexPathsForVisibleRows();
    std::sort(paths.begin(), paths.end());
    QStringList titles;
    // Paths without a RouteListViewCell are skipped, so there can be fewer titles than visible
    // paths.
    for (const IndexPath &p : paths)
        if (auto *cell = qobject_cast<RouteListViewCell *>(table->cellForRowAtIndexPath(p)))
            titles.append(cell->routeTitleLabel()->text());
    return titles;
}

UINoticeView *RouteListHarness::noticeView(RouteListViewController *screen)
{
    return UINoticeViewMgr::findNoticeView(screen->routeListView());
}

bool RouteListHarness::footerShown(RouteListViewController *screen)
{
    return !screen->routeListView()->loadMoreFooterView()->isHidden();
}

void RouteListHarness::pullUp(RouteListViewController *screen) { ScreenTools::pullUp(screen->routeListView()); }

void RouteListHarness::serveOptions(std::function<StandInReply()> options, int total)
{
    rig_.service->registerMethod(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu"),
                             [options = std::move(options), total](const StandInCall &call) {
                                 if (call.queryValue(QStringLiteral("get_top")) == QLatin1String("1"))
                                     return options();
                                 // toInt gives 0 for text that is not a number, and max turns that
                                 // into page 1.
                                 const int page = std::max(1, call.queryValue(QStringLiteral("page")).toInt());
                                 // With total 25, page 2 has 10 rows, ids from 50011 and next 3;
                                 // page 3 has 5 rows and next 0; page 4 would give -5, clamped to
                                 // 0.
                                 const int rows = std::clamp(total - (page - 1) * 10, 0, 10);
                                 const int next = page * 10 < total ? page + 1 : 0;
                                 StandInReply reply;
                                 reply.body = pageBody(rows, total, next, 0, 50001 + (page - 1) * 10);
                                 return reply;
                             });
}

QByteArray RouteListHarness::pageBody(int rows, double total, int nextPage, int nextIPage, int firstId)
{
    QJsonArray list;
    // Ids and titles follow firstId, but price and hits restart with every body: the first row of
    // a page from 50011 again costs 1000.
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{QStringLiteral("line_id"), firstId + i},
                                {QStringLiteral("lxs_id"), 3001},
                                {QStringLiteral("title"), QStringLiteral("测试线路%1").arg(firstId + i)},
                                {QStringLiteral("typeid2"), 1},
                                {QStringLiteral("price_pelm"), 1000 + i},
                                {QStringLiteral("hits"), i}});
    // The total and cursors are written as given, not checked against rows, so a test can build a
    // body whose numbers disagree.
    const QJsonObject root{{QStringLiteral("error"), 0},
                           {QStringLiteral("total"), total},
                           {QStringLiteral("next_page"), nextPage},
                           {QStringLiteral("next_ipage"), nextIPage},
                           {QStringLiteral("list"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}
