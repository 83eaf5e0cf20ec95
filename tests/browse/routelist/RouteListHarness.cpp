#include "RouteListHarness.h"

#include "browse/routelist/RouteListViewCell.h"
#include "browse/routelist/RouteListViewController.h"
#include "core/NoticeRecorder.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "support/UiTestTools.h"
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
    if (!rig_.ok)
        qFatal("the stand-in service does not listen");
    rig_.showStack();
}

RouteListHarness::~RouteListHarness() = default;

CityInfoPtr RouteListHarness::beijing() { return std::make_shared<CityInfo>(QStringLiteral("北京"), 110100, 110000, 1); }

WandeloSearchInfo RouteListHarness::criteria(const QString &typeValue, const QString &typeName, CityInfoPtr city)
{
    WandeloSearchInfo info(std::move(city));
    info.routeTypeProperty = BusiDataProperty(typeName, typeValue);
    return info;
}

RouteListViewController *RouteListHarness::open(const WandeloSearchInfo &criteria, bool resultMode)
{
    auto *screen = new RouteListViewController(criteria, resultMode);
    rig_.nav->pushViewController(screen, false);
    return screen;
}

bool RouteListHarness::isLoading(RouteListViewController *screen) { return screen->findChild<ProgressHUD *>() != nullptr; }

bool RouteListHarness::waitForFirstPage(RouteListViewController *screen, int timeoutMs)
{
    return QTest::qWaitFor([&] { return !isLoading(screen) && (rowCount(screen) > 0 || noticeView(screen)); },
                           timeoutMs);
}

QList<StandInRequest> RouteListHarness::pageRequests() const
{
    QList<StandInRequest> out;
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

QString RouteListHarness::value(const StandInRequest &request, const QString &name)
{
    for (const auto &item : request.query)
        if (item.first == name)
            return item.second;
    return {};
}

bool RouteListHarness::has(const StandInRequest &request, const QString &name)
{
    return std::any_of(request.query.cbegin(), request.query.cend(), [&](const auto &i) { return i.first == name; });
}

QStringList RouteListHarness::names(const StandInRequest &request)
{
    QStringList out;
    for (const auto &item : request.query)
        out.append(item.first);
    return out;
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

QStringList RouteListHarness::noticeTexts() { return NoticeRecorder::Instance().texts(); }

void RouteListHarness::pullUp(RouteListViewController *screen)
{
    TableView *table = screen->routeListView();
    QWidget *area = table->viewport();
    const QPoint middle = area->rect().center();
    for (int i = 0; i < 10 && table->contentOffset().y() < table->maximumOffset().y(); ++i)
        UiTestTools::wheel(area, middle, -2400);
    UiTestTools::drag(area, QPoint(middle.x(), area->height() - 40), QPoint(middle.x(), 60), 12);
}

void RouteListHarness::tap(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void RouteListHarness::tapRow(TableView *table, int row)
{
    const QRect rect = table->rectForRowAtIndexPath({0, row});
    const int bottom = table->contentOffset().y() + table->viewport()->height();
    if (rect.top() < table->contentOffset().y() || rect.bottom() > bottom)
        table->setContentOffset(QPoint(0, std::min(rect.top(), table->maximumOffset().y())));
    UiTestTools::tap(table->viewport(), rect.center() - table->contentOffset());
}

void RouteListHarness::serveOptions(std::function<StandInReply()> options, int total)
{
    rig_.service->registerMethod(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu"),
                             [options = std::move(options), total](const StandInCall &call) {
                                 if (call.queryValue(QStringLiteral("get_top")) == QLatin1String("1"))
                                     return options();
                                 const int page = std::max(1, call.queryValue(QStringLiteral("page")).toInt());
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
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{QStringLiteral("line_id"), firstId + i},
                                {QStringLiteral("lxs_id"), 3001},
                                {QStringLiteral("title"), QStringLiteral("测试线路%1").arg(firstId + i)},
                                {QStringLiteral("typeid2"), 1},
                                {QStringLiteral("price_pelm"), 1000 + i},
                                {QStringLiteral("hits"), i}});
    const QJsonObject root{{QStringLiteral("error"), 0},
                           {QStringLiteral("total"), total},
                           {QStringLiteral("next_page"), nextPage},
                           {QStringLiteral("next_ipage"), nextIPage},
                           {QStringLiteral("list"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}
