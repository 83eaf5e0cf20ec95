#pragma once
#include "core/RequestSlot.h"
#include "browse/routelist/RouteListHeaderDelegate.h"
#include "model/WandeloList.h"
#include "model/WandeloSearchInfo.h"
#include "platform/HttpRequest.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "uikit/LoadMoreTableFooterDelegate.h"
#include "uikit/NoticeStatus.h"
#include "uikit/UIContentViewMgrDelegate.h"

#include <memory>

class RouteListPickerManager;
class RouteListSelectorViewMgr;
class UITableViewWithLoadMoreFoot;

// The list of the routes that match a set of criteria, page by page, with the pull-up footer
// for further pages; choosing a row opens the route's detail. In normal mode (browsing by route
// type) four drop-down filters sit under the navigation bar; in result mode (keyword searches)
// three sort buttons, the number of routes found with a keyword bar, and a filter panel behind
// "筛选". The first page is requested at once on creation. Busy replies to a first page are
// re-sent silently up to three times in a row (counted across all route lists of the run);
// errors of a first page go to the notice overlay, those of later pages to timed notices.
class RouteListViewController final : public ViewController,
                                      public HttpRequestDelegate,
                                      public TableViewDataSource,
                                      public TableViewDelegate,
                                      public LoadMoreTableFooterDelegate,
                                      public UIContentViewMgrDelegate,
                                      public RouteListHeaderDelegate {
    Q_OBJECT
public:
    enum Tag { TagRouteList = 1, TagRoutePickInfo = 2, TagMoreRoutes = 3 };
    static constexpr int kHeaderHeight = 40;
    static constexpr int kMaxBusyRetries = 3;
    static constexpr int kTopUpBelow = 10;  // a first page shorter than this is topped up at once

    RouteListViewController(const WandeloSearchInfo &searchInfo, bool inResultMode, QWidget *parent = nullptr);
    ~RouteListViewController() override;

    [[nodiscard]] const WandeloSearchInfo &searchInfo() const { return searchInfo_; }
    [[nodiscard]] bool isInResultMode() const { return bAdvanceSearchMode_; }
    [[nodiscard]] const WandeloList &routeList() const { return routeList_; }
    [[nodiscard]] UITableViewWithLoadMoreFoot *routeListView() const { return routeListView_; }
    [[nodiscard]] RouteListPickerManager *routePickerMgr() const { return routePickerMgr_.get(); }
    [[nodiscard]] RouteListSelectorViewMgr *selectorMgr() const { return selectorMgr_.get(); }

    // A new first page with the current criteria; the list is replaced when it arrives.
    void requestRouteList();

    // The header parts' criteria.
    [[nodiscard]] const WandeloSearchInfo &routeListCriteria() const override { return searchInfo_; }
    void routeListCriteriaChanged(const WandeloSearchInfo &criteria) override;
    void routeListKeywordSearched(const WandeloSearchInfo &criteria) override;
    void listSelectorWillShow() override;
    void listSelectorWillHide() override;

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void loadMoreTableFooterDidTriggerRefresh(LoadMoreTableFooterView *view) override;
    bool loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *view) override;

    void contentViewMgrUpdateView() override;
    void contentViewButtonPressed(QAbstractButton *button) override;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void requestMoreRoutes();
    void cancelMoreRoutes();
    void requestRoutesPickerInfo();
    void reportCriteria() const;
    void routeListReceived(HttpRequest *request);
    void moreRoutesReceived(HttpRequest *request);
    void pickInfoReceived(HttpRequest *request);
    void showFirstPageFailure(NoticeStatus status, const QString &info, const QString &buttonText);
    void setupRouteListViews();
    void updateFooter();
    void finishLoading();
    void updateResultHeader();
    void popOrDismiss();
    [[nodiscard]] QString screenTitle() const;
    [[nodiscard]] QString pageName() const;
    // Opens the detail of a chosen route.
    void openRouteDetail(const WandeloInfo &route);

    WandeloSearchInfo searchInfo_;
    bool bAdvanceSearchMode_;
    WandeloList routeList_;
    UITableViewWithLoadMoreFoot *routeListView_ = nullptr;
    std::unique_ptr<RouteListPickerManager> routePickerMgr_;
    std::unique_ptr<RouteListSelectorViewMgr> selectorMgr_;
    RequestSlot routeListRequest_;
    RequestSlot routeListPickInfoRequest_;
    RequestSlot moreRoutesRequest_;

};
