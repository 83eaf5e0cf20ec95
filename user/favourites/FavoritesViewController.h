#pragma once
#include "core/FavoriteBusi.h"
#include "model/WandeloFavList.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"
#include "uikit/UIContentViewMgrDelegate.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"
#include "user/account/LoginDelegate.h"
#include "user/favourites/OnlineFavoritesTab.h"

#include <QPointer>
#include <QSet>
#include <memory>

class FavListViewCell;

// The user's favourite routes in two tabs: the device's favourites ("离线收藏", always there)
// and, for the logged-in account, the online ones ("网络收藏", an OnlineFavoritesTab), fetched
// once per screen and paged with the pull-up footer. From a row the user opens the route, uploads a device
// favourite to the account or copies an online one onto the device with its detail for
// reading offline; in edit mode ("编辑") rows of either tab are deleted. The online tab and
// uploads ask for a login when nobody is logged in. Results of favourite operations that
// arrive while the screen is not showing are dropped.
class FavoritesViewController final : public ViewController,
                                      public TableViewDataSource,
                                      public TableViewDelegate,
                                      public OnlineFavoritesTabDelegate,
                                      public UIContentViewMgrDelegate,
                                      public FavoriteBusiDelegate,
                                      public LoginDelegate {
    Q_OBJECT
public:
    enum TableTag { TagLocalTable = 0, TagOnlineTable = 1 };
    // Tags of the login form: asked for by an upload, or by the online tab.
    static constexpr int kLoginTagUpload = 0;
    static constexpr int kLoginTagOnline = 1;
    static constexpr int kTabHeight = 40;
    static constexpr int kTableTop = 47;

    explicit FavoritesViewController(QWidget *parent = nullptr);
    ~FavoritesViewController() override;

    void loginSuccess(int userTag) override;
    void loginCancel(int userTag) override;

    [[nodiscard]] const WandeloFavList &onlineFavListData() const { return online_->list(); }
    [[nodiscard]] bool firstFetchSuccessed() const { return online_->firstFetchSuccessed(); }
    [[nodiscard]] Button *localFavBtn() const { return localFavBtn_; }
    [[nodiscard]] Button *onlineFavBtn() const { return onlineFavBtn_; }
    [[nodiscard]] TableView *localFavListView() const { return localFavListView_; }
    [[nodiscard]] UITableViewWithLoadMoreFoot *onlineFavListView() const { return onlineFavListView_; }
    [[nodiscard]] Button *navBarEditBtn() const { return navBarEditBtn_; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void commitEditingStyle(TableView *tableView, TableViewCellEditingStyle style, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    // Opens the route of the row (not in edit mode).
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void onlineFirstPageFailed() override;
    void onlineFirstPageAnswered() override;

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
    void applyDelayedRemoval();

    void requestFirstPage();

    void presentLoginForm(int tag);
    void openRoute(const WandeloFavPtr &fav);
    void operatePressed(FavListViewCell *cell);
    void downloaded(const WandeloFavPtr &fav);
    void deleteLocalRow(int row);
    void deleteOnlineRow(int row);

    bool showing_ = false;

    QSet<int> uploading_;  // route ids whose upload has not been answered

    QPointer<Button> localFavBtn_;
    QPointer<Button> onlineFavBtn_;
    QPointer<TableView> localFavListView_;
    QPointer<UITableViewWithLoadMoreFoot> onlineFavListView_;
    QPointer<Button> navBarEditBtn_;
    std::unique_ptr<OnlineFavoritesTab> online_;  // made with the view
};
