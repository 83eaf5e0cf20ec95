/*
 * Fetches a city's travel agencies page by page and shows them in a table that opens an agency's
 * own screen on a tap. Construction already sends the first page; its reply decides between the
 * table and a notice, and the table itself is built only when the content manager calls back.
 * Later pages are asked for by the table's footer and parsed into the same list object, whose
 * nextPage steers both the next request and the footer. First and later pages have separate
 * request slots and are told apart by tag.
 */
#include "browse/agencies/TravelAgencyListViewController.h"

#include "browse/agencies/TravelAgencyListViewCell.h"
#include "browse/agencies/TravelAgencyViewController.h"
#include "core/AgencyCalls.h"

#include "core/Config.h"
#include "core/ProgressHUDHelper.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "platform/AppContext.h"
#include "platform/Log.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "uikit/LoadMoreTableFooterView.h"
#include "uikit/NoticeStatus.h"
#include "uikit/PatternBackground.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"

#include <QResizeEvent>

namespace {
const QString kPageName = QStringLiteral("t_agency_list");
constexpr double kNoticeSeconds = 1.0;

// Busy replies to first pages re-sent in a row, shared by every agency list of the run (and
// gone with the application context, so each test starts from 0).
struct AgencyBusyRetryCounter {
    int value = 0;
};
// Returned by reference, so callers count up and reset the shared value in place. Two agency lists
// open in the same run therefore draw on one allowance of re-sends.
int &retries() { return AppContext::instance().single<AgencyBusyRetryCounter>().value; }
}

int TravelAgencyListViewController::busyRetries() { return retries(); }

// The data-saving setting is read once here, so a change made while this screen is open does not
// alter its rows.
TravelAgencyListViewController::TravelAgencyListViewController(const CityInfoPtr &city, const QString &keyword,
                                                               QWidget *parent)
    : ViewController(parent), selectedCity_(city), keyword_(keyword),
      onlyUseCacheThumbImg_(Config::Instance().savingNetworkTraficMode())
{
    setPageName(kPageName);
    requestTravelAgencyList();
}

TravelAgencyListViewController::~TravelAgencyListViewController() = default;

void TravelAgencyListViewController::loadView()
{
    ViewController::loadView();
    PatternBackground::fill(this);
    // With the city 厦门 the title reads "厦门旅行社"; without a city only "旅行社" is left.
    setTitle(QStringLiteral("%1旅行社").arg(selectedCity_ ? selectedCity_->cityName : QString()));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this, [this] {
        // The navigation controller is looked up when the button is pressed, not when it is made,
        // and may be null.
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
    });
}

void TravelAgencyListViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // A resize can come before the first successful page, while there is no table yet.
    if (travelAgencyListView_)
        travelAgencyListView_->setGeometry(QRect(QPoint(0, 0), event->size()));
}

// Requests.

std::shared_ptr<HttpRequest> TravelAgencyListViewController::listRequest(int page) const
{
    // Without a city the request goes out with zone 0. The page size comes from the list object,
    // so first and later pages are requested by the same rule.
    return AgencyCalls::list(selectedCity_ ? selectedCity_->zoneID : 0, travelAgencyList_.perPage, page, keyword_);
}


// Every send, a re-send after a busy reply too, is a new request made from the table, so the
// request road appends one fresh token to it.
void TravelAgencyListViewController::startFirstPage()
{
    travelAgencyListRequest_.start(listRequest(0), this, TagFirstPage);
}

void TravelAgencyListViewController::requestTravelAgencyList()
{
    startFirstPage();
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("加载中..."));
}

void TravelAgencyListViewController::requestMoreTravelAgencyList()
{
    // A nextPage of 0 or less means there is nothing more to fetch. The footer has already marked
    // the table as reloading by then, and since no reply will come to end that state, it is ended
    // here.
    if (travelAgencyList_.nextPage <= 0) {
        if (travelAgencyListView_ && travelAgencyListView_->reloading())
            finishLoading();
        updateFooter();
        return;
    }
    travelAgencyMoreListRequest_.start(listRequest(travelAgencyList_.nextPage), this, TagMorePage);
}

void TravelAgencyListViewController::requestFinished(HttpRequest *request)
{
    // Hidden before the reply is handled, because a busy first page puts up a new progress view
    // that has to stay.
    ProgressHUDHelper::hideHUD();
    if (request->tag() == TagFirstPage)
        firstPageReceived(request);
    else if (request->tag() == TagMorePage)
        morePageReceived(request);
}

void TravelAgencyListViewController::firstPageReceived(HttpRequest *request)
{
    // The slot is emptied before the reply is judged, since the busy branch below starts a new
    // request in this same slot.
    travelAgencyListRequest_.clear();
    const int code = RespondDataHelper::parseRespondRequest(request, &travelAgencyList_);
    if (code == ReplyOk) {
        retries() = 0;
        UIContentViewMgr::updateContentViewWith(travelAgencyList_.infoList.isEmpty() ? NoticeNoAgencies : NoticeNone,
                                                this, view());
    } else if (isBusyReply(code) && retries() < kMaxBusyRetries) {
        // With a limit of 3, for example, busy replies found at counts 0, 1 and 2 are re-sent, and
        // the one found at 3 shows the notice instead.
        ++retries();
        startFirstPage();
        ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("努力加载中..."));
    } else if (isBusyReply(code)) {
        // Reset on giving up, so that pressing the notice's button starts with the full number of
        // re-sends again.
        retries() = 0;
        UIContentViewMgr::updateContentViewWith(NoticeAgencyListFailed, this, view(), QStringLiteral("服务器繁忙，请刷新重试"));
    } else {
        retries() = 0;
        UIContentViewMgr::updateContentViewWith(NoticeAgencyListFailed, this, view(),
                                                QStringLiteral("旅行社列表数据解析失败(%1)").arg(code));
    }
    // Runs after every outcome; it does nothing while the table has not been built.
    updateFooter();
}

void TravelAgencyListViewController::morePageReceived(HttpRequest *request)
{
    travelAgencyMoreListRequest_.clear();
    const int code = RespondDataHelper::parseRespondRequest(request, &travelAgencyList_);
    if (isBusyReply(code))
        ProgressHUDHelper::showNotice(QStringLiteral("服务器繁忙，请稍后重试"), kNoticeSeconds);
    else if (code != ReplyOk)
        ProgressHUDHelper::showNotice(QStringLiteral("更多旅行社列表数据解析失败(%1)").arg(code), kNoticeSeconds);
    // Reached on success and failure alike. If a failed page skipped it, the table would go on
    // reporting that it is loading.
    finishLoading();
    updateFooter();
}

void TravelAgencyListViewController::requestFailed(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    Log::write(QStringLiteral("RequestFailed <TravelAgency List>: error=%1  url=%2")
                   .arg(request->errorText(), Log::safeUrl(request->url())));
    // A failed first page replaces the content with a notice, while a failed later page keeps the
    // rows already shown and reports the error only briefly.
    if (request->tag() == TagFirstPage) {
        travelAgencyListRequest_.clear();
        UIContentViewMgr::updateContentViewWith(NoticeNetworkFailure, this, view());
    } else if (request->tag() == TagMorePage) {
        travelAgencyMoreListRequest_.clear();
        finishLoading();
        updateFooter();
        ProgressHUDHelper::showNetError();
    }
}

// List.

void TravelAgencyListViewController::setupListView()
{
    // The content manager's callback can come again after a refresh, and the existing table is
    // then kept and only reloaded.
    if (travelAgencyListView_)
        return;
    travelAgencyListView_ = new UITableViewWithLoadMoreFoot(view()->rect(), TableView::Style::Plain, view());
    travelAgencyListView_->setObjectName(QStringLiteral("travelAgencyListView"));
    travelAgencyListView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    auto *background = new QWidget;
    PatternBackground::fill(background);
    travelAgencyListView_->setBackgroundView(background);
    travelAgencyListView_->setDataSource(this);
    travelAgencyListView_->setDelegate(this);
    travelAgencyListView_->setLoadMoreDelegate(this);
    // Put at the bottom of the stacking order, so the table does not cover other children of the
    // view. The explicit show is needed because Qt leaves a child hidden when it is added to a
    // parent that is already visible.
    travelAgencyListView_->lower();
    travelAgencyListView_->show();
}

void TravelAgencyListViewController::updateFooter()
{
    if (travelAgencyListView_)
        travelAgencyListView_->setFooterShown(travelAgencyList_.nextPage > 0);
}

void TravelAgencyListViewController::finishLoading()
{
    if (travelAgencyListView_)
        travelAgencyListView_->finishLoadingMore();
}

void TravelAgencyListViewController::contentViewMgrUpdateView()
{
    // The table has to exist before the reload, as this callback is the one place that builds it.
    setupListView();
    travelAgencyListView_->reloadData();
    updateFooter();
}

void TravelAgencyListViewController::contentViewButtonPressed(QAbstractButton *) { requestTravelAgencyList(); }

void TravelAgencyListViewController::loadMoreTableFooterDidTriggerRefresh(LoadMoreTableFooterView *)
{
    // Marked before the request, because requestMoreTravelAgencyList checks this flag and clears
    // it when there is no further page.
    travelAgencyListView_->setReloading(true);
    requestMoreTravelAgencyList();
}

bool TravelAgencyListViewController::loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *)
{
    return travelAgencyListView_ && travelAgencyListView_->reloading();
}

int TravelAgencyListViewController::numberOfRowsInSection(TableView *, int)
{
    return int(travelAgencyList_.infoList.size());
}

std::optional<int> TravelAgencyListViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return TravelAgencyListViewCell::kHeight;
}

TableViewCell *TravelAgencyListViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TravelAgencyListViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(TravelAgencyListViewCell::kReuseIdentifier));
    if (!cell) {
        // The backgrounds are set only on a new cell; a dequeued one already has them.
        cell = new TravelAgencyListViewCell;
        cell->setupView();
    }
    // Replies are parsed straight into this list, so the row is checked against its present size,
    // and one past the end is shown blank.
    if (indexPath.row < travelAgencyList_.infoList.size())
        cell->updateWithAgency(travelAgencyList_.infoList.at(indexPath.row), onlyUseCacheThumbImg_);
    else
        cell->clear();
    return cell;
}

void TravelAgencyListViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // Deselected first, so the highlight is also removed when the row turns out to lie past the
    // end and nothing is opened.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= travelAgencyList_.infoList.size())
        return;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new TravelAgencyViewController(travelAgencyList_.infoList.at(indexPath.row)), true);
}
