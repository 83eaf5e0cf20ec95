/*
 * Fills the favourites table page by page and keeps its footer and notice overlay in step with
 * list_. One request slot serves the first page and another the later ones; a reply is matched to
 * its slot, parsed, and its code decides between merging rows, showing the overlay or a short
 * notice. list_.nextPage drives both the next request and the footer. Starting a first page drops
 * a pending later page, and no later page is sent while a first page is pending, so the two never
 * fill list_ side by side.
 */
#include "user/favourites/OnlineFavoritesTab.h"

#include "core/FavoriteCalls.h"
#include "core/ProgressHUDHelper.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "model/PageMerge.h"
#include "platform/Log.h"
#include "uikit/NoticeStatus.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"

namespace {
const QString kRetryTitle = QStringLiteral("刷新重试");
constexpr double kNoticeSeconds = 1.2;
}

OnlineFavoritesTab::OnlineFavoritesTab(UITableViewWithLoadMoreFoot *table, UIContentViewMgrDelegate *overlayOwner,
                                       QWidget *hudView, OnlineFavoritesTabDelegate *delegate)
    : table_(table), overlayOwner_(overlayOwner), hudView_(hudView), delegate_(delegate)
{
    // The table must exist at construction, since it is dereferenced here.
    table_->setLoadMoreDelegate(this);
}

OnlineFavoritesTab::~OnlineFavoritesTab() = default;

void OnlineFavoritesTab::requestFirstPage()
{
    // Once the slot is cleared, a reply to the old request no longer matches it and
    // nextPageReceived will not run, so the footer's loading state has to be ended here.
    if (nextPageRequest_) {
        nextPageRequest_.clear();
        finishLoadingMore();
    }
    firstPageRequest_.start(FavoriteCalls::page(0, kPerPage), this, TagFirstPage);
    ProgressHUDHelper::showHUDViewForView(hudView_);
}

void OnlineFavoritesTab::refreshOverlay()
{
    // An empty list alone does not prove there are no favourites: until firstFetchSuccessed_ is
    // set it only means that no usable answer has come yet, and no notice is shown.
    if (list_.favList.isEmpty() && firstFetchSuccessed_) {
        table_->reloadData();
        UIContentViewMgr::updateContentViewWith(NoticeNoFavorites, overlayOwner_, table_);
    } else {
        UIContentViewMgr::updateContentViewWith(NoticeNone, overlayOwner_, table_);
    }
}

void OnlineFavoritesTab::loadMoreTableFooterDidTriggerRefresh(LoadMoreTableFooterView *)
{
    table_->setReloading(true);
    requestNextPage();
}

bool OnlineFavoritesTab::loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *)
{
    return table_ && table_->reloading();
}

void OnlineFavoritesTab::requestNextPage()
{
    // The pull has already set the table to reloading, so even when nothing is sent the footer
    // must be told that loading is over. A nextPage of 0 or less means there is no further page.
    if (list_.nextPage <= 0 || firstPageRequest_) {
        finishLoadingMore();
        return;
    }
    nextPageRequest_.start(FavoriteCalls::page(list_.nextPage, kPerPage), this, TagNextPage);
}

void OnlineFavoritesTab::requestFinished(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    // A reply held by neither slot changes nothing in the list, though the progress overlay has
    // been hidden by then.
    if (firstPageRequest_.holds(request))
        firstPageReceived(request);
    else if (nextPageRequest_.holds(request))
        nextPageReceived(request);
}

void OnlineFavoritesTab::firstPageReceived(HttpRequest *request)
{
    WandeloFavList page;
    const int code = RespondDataHelper::parseRespondRequest(request, &page);
    if (code == ReplyNotLoggedIn) {
        // On a resend the slot must stay filled so that the second reply is recognised, hence the
        // return before clear(). The overlay was hidden in requestFinished and is shown again for
        // the new wait. Without a resend the code stays ReplyNotLoggedIn and ends in the last
        // failure branch below.
        if (firstPageRequest_.resendAfterAutoLogin()) {
            ProgressHUDHelper::showHUDViewForView(hudView_);
            return;
        }
        Log::write(QStringLiteral("收藏列表自动登录后仍未登录"));
    }
    firstPageRequest_.clear();
    if (code == ReplyOk && !page.favList.isEmpty()) {
        // The old rows go first, otherwise mergePage would treat them as already listed and keep
        // them in place. The failure branches leave list_ alone, so earlier rows survive a failed
        // refresh.
        list_ = WandeloFavList();
        mergePage(page);
        firstFetchSuccessed_ = true;
        UIContentViewMgr::updateContentViewWith(NoticeNone, overlayOwner_, table_);
    } else if (code == ReplyOk || code == ReplyNoPage) {
        // ReplyNoPage counts as a successful, empty answer, the same as ReplyOk without rows, so
        // refreshOverlay can show the empty notice later.
        list_ = WandeloFavList();
        firstFetchSuccessed_ = true;
        table_->reloadData();
        updateFooter();
        UIContentViewMgr::updateContentViewWith(NoticeNoFavorites, overlayOwner_, table_);
    } else if (code == ReplyPageFailed) {
        showFirstPageFailure(QStringLiteral("收藏列表获取失败"));
    } else {
        showFirstPageFailure(QStringLiteral("收藏夹数据解析失败(%1)").arg(code));
    }
    // A reply with a failure code calls onlineFirstPageFailed first and then this. A network
    // failure goes through requestFailed and calls only onlineFirstPageFailed.
    if (OnlineFavoritesTabDelegate *d = delegate_.get())
        d->onlineFirstPageAnswered();
}

void OnlineFavoritesTab::showFirstPageFailure(const QString &text)
{
    UIContentViewMgr::updateContentViewWith(NoticeUnknownError, overlayOwner_, table_, text, kRetryTitle);
    if (OnlineFavoritesTabDelegate *d = delegate_.get())
        d->onlineFirstPageFailed();
}

void OnlineFavoritesTab::nextPageReceived(HttpRequest *request)
{
    WandeloFavList page;
    const int code = RespondDataHelper::parseRespondRequest(request, &page);
    // While the resent request is under way the slot stays filled and the footer keeps loading.
    if (code == ReplyNotLoggedIn && nextPageRequest_.resendAfterAutoLogin())
        return;
    nextPageRequest_.clear();
    if (code == ReplyOk) {
        mergePage(page);
    } else if (code == ReplyPageMissing) {
        ProgressHUDHelper::showNotice(QStringLiteral("请求的收藏列表页面不存在"), kNoticeSeconds);
    } else {
        ProgressHUDHelper::showNotice(QStringLiteral("收藏夹列表数据解析失败(%1)").arg(code), kNoticeSeconds);
    }
    // After a failure list_.nextPage is unchanged, so the next pull asks for the same page again.
    finishLoadingMore();
}

// Rows of a route the list already shows are left out: pages shift when favourites are added
// or removed meanwhile, and an uploaded device favourite may already be at the head.
void OnlineFavoritesTab::mergePage(const WandeloFavList &page)
{
    // With routes 5 and 7 listed, a page holding 7 and 9 adds only 9. The total and next page are
    // taken from the new page even if it added no row, so paging still moves on.
    PageMerge::append(list_.favList, page.favList, [](const WandeloFavPtr &row) { return row->routeID; });
    list_.favTotal = page.favTotal;
    list_.nextPage = page.nextPage;
}

void OnlineFavoritesTab::requestFailed(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    // Read before either slot is cleared, because afterwards the request could no longer be told
    // apart.
    const bool firstPage = firstPageRequest_.holds(request);
    if (!firstPage && !nextPageRequest_.holds(request))
        return;
    Log::write(QStringLiteral("RequestFailed <RouteList>: error=%1  url=%2")
                   .arg(request->errorText(), Log::safeUrl(request->url())));
    if (firstPage) {
        firstPageRequest_.clear();
        UIContentViewMgr::updateContentViewWith(NoticeNetworkFailure, overlayOwner_, table_);
        if (OnlineFavoritesTabDelegate *d = delegate_.get())
            d->onlineFirstPageFailed();
    } else {
        nextPageRequest_.clear();
        finishLoadingMore();
        ProgressHUDHelper::showNetError();
    }
}

void OnlineFavoritesTab::finishLoadingMore()
{
    table_->finishLoadingMore();
    updateFooter();
}

void OnlineFavoritesTab::updateFooter() { table_->setFooterShown(list_.nextPage > 0); }
