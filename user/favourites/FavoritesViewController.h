#pragma once
#include "core/RequestSlot.h"
#include "core/FavoriteBusi.h"
#include "model/WandeloFavList.h"
#include "platform/HttpRequest.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"
#include "uikit/LoadMoreTableFooterDelegate.h"
#include "uikit/UIContentViewMgrDelegate.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"
#include "user/account/LoginDelegate.h"

#include <QPointer>
#include <QSet>
#include <QUrl>
#include <memory>

class FavListViewCell;

// The user's favourite routes in two tabs: the device's favourites ("离线收藏", always there)
// and, for the logged-in account, the online ones ("网络收藏"), fetched once per screen and
// paged with the pull-up footer. From a row the user opens the route, uploads a device
// favourite to the account or copies an online one onto the device with its detail for
// reading offline; in edit mode ("编辑") rows of either tab are deleted. The online tab and
// uploads ask for a login when nobody is logged in. Results of favourite operations that
// arrive while the screen is not showing are dropped.
class FavoritesViewController final : public ViewController,
                                      public HttpRequestDelegate,
                                      public TableViewDataSource,
                                      public TableViewDelegate,
                                      public LoadMoreTableFooterDelegate,
                                      public UIContentViewMgrDelegate,
                                      public FavoriteBusiDelegate,
                                      public LoginDelegate {
    Q_OBJECT
public:
    enum RequestTag { TagFirstPage = 1, TagNextPage = 2 };
    enum TableTag { TagLocalTable = 0, TagOnlineTable = 1 };
    // Tags of the login form: asked for by an upload, or by the online tab.
    static constexpr int kLoginTagUpload = 0;
    static constexpr int kLoginTagOnline = 1;
    static constexpr int kPerPage = 20;
    static constexpr int kTabHeight = 40;
    static constexpr int kTableTop = 47;

    explicit FavoritesViewController(QWidget *parent = nullptr);
    ~FavoritesViewController() override;

    void loginSuccess(int userTag) override;
    void loginCancel(int userTag) override;

    [[nodiscard]] const WandeloFavList &onlineFavListData() const { return onlineFavListData_; }
    [[nodiscard]] bool firstFetchSuccessed() const { return firstFetchSuccessed_; }
    [[nodiscard]] Button *localFavBtn() const { return localFavBtn_; }
    [[nodiscard]] Button *onlineFavBtn() const { return onlineFavBtn_; }
    [[nodiscard]] TableView *localFavListView() const { return localFavListView_; }
    [[nodiscard]] UITableViewWithLoadMoreFoot *onlineFavListView() const { return onlineFavListView_; }
    [[nodiscard]] Button *navBarEditBtn() const { return navBarEditBtn_; }

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void commitEditingStyle(TableView *tableView, TableViewCellEditingStyle style, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    // Opens the route of the row (not in edit mode).
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void loadMoreTableFooterDidTriggerRefresh(LoadMoreTableFooterView *view) override;
    bool loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *view) override;

    void contentViewMgrUpdateView() override;
    void contentViewButtonPressed(QAbstractButton *button) override;

    void routeFavoriteUploadedWithFavID(int routeID, int favID) override;
    void routeFavoriteUploadSuccessed(int routeID) override;
    void routeFavoriteUploadFailed(int routeID) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void back();
    void layoutViews();
    [[nodiscard]] Button *makeTabButton(const QString &title, const QString &icon);
    [[nodiscard]] bool onlineTabSelected() const;
    [[nodiscard]] TableView *visibleTable() const;
    [[nodiscard]] const QList<WandeloFavPtr> &listOf(const TableView *table) const;

    void showLocalTab();
    void showOnlineTab();
    void editBtnPressed();
    void setEditing(TableView *table, bool editing);
    void updateEditButton();
    void refreshLocalOverlay();
    void refreshOnlineOverlay();
    void applyDelayedRemoval();

    void requestFirstPage();
    void requestNextPage();
    void sendFavoritesRequest(RequestSlot &slot, int tag, int page);
    void firstPageReceived(HttpRequest *request);
    void nextPageReceived(HttpRequest *request);
    void showFirstPageFailure(const QString &text);
    void mergePage(const WandeloFavList &page);
    void finishLoadingMore();
    void updateFooter();

    void presentLoginForm(int tag);
    void openRoute(const WandeloFavPtr &fav);
    void operatePressed(FavListViewCell *cell);
    void downloaded(const WandeloFavPtr &fav);
    void deleteLocalRow(int row);
    void deleteOnlineRow(int row);

    WandeloFavList onlineFavListData_;
    bool firstFetchSuccessed_ = false;
    bool showing_ = false;
    RequestSlot favListRequest_;      // the first page
    RequestSlot moreFavListRequest_;  // a later page

    QSet<int> uploading_;  // route ids whose upload has not been answered

    QPointer<Button> localFavBtn_;
    QPointer<Button> onlineFavBtn_;
    QPointer<TableView> localFavListView_;
    QPointer<UITableViewWithLoadMoreFoot> onlineFavListView_;
    QPointer<Button> navBarEditBtn_;
};
