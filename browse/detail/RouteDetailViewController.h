#pragma once
#include "core/RequestSlot.h"
#include "browse/detail/RouteDetailGroupMgrDelegate.h"
#include "browse/detail/RouteDetailViewTitleCell.h"
#include "core/FavoriteBusi.h"
#include "model/WandeloInfo.h"
#include "model/WandeloInfoDetail.h"
#include "platform/HttpRequest.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"
#include "uikit/NoticeStatus.h"
#include "uikit/UIContentViewMgrDelegate.h"

#include <QPointer>
#include <map>
#include <memory>

class RouteDetailGroupMgr;

// The route detail screen: the title cell with picture, prices and summary, then one
// expandable section per part of the detail (features, itinerary, booking guide, price
// explanation, agency). A route that is a device favourite opens from the route detail cache
// without any request; any other route shows its list preview at once and asks the service
// ("xianlu_show"), with the notice overlay for failures. From here the user calls the agency,
// books the route (logging in first), marks or unmarks it as a favourite on the device and,
// when logged in, online, and shares it.
class RouteDetailViewController final : public ViewController,
                                        public HttpRequestDelegate,
                                        public TableViewDataSource,
                                        public TableViewDelegate,
                                        public ActionSheetDelegate,
                                        public UIContentViewMgrDelegate,
                                        public RouteDetailGroupMgrDelegate,
                                        public FavoriteBusiDelegate {
    Q_OBJECT
public:
    enum RequestTag { TagDetailInfo = 1 };
    enum FavStatus { FavNone = 0, FavOnDevice = 1, FavOnline = 2 };
    static constexpr int kLoginTagBooking = 1;
    static constexpr int kBottomBarHeight = 40;
    static constexpr int kPullDownLimit = 30;

    // Opens the route of a list item: from the cache when it holds the route, else from the
    // service (the request starts at once).
    explicit RouteDetailViewController(const WandeloInfo &routeInfo, QWidget *parent = nullptr);
    ~RouteDetailViewController() override;

    // What the login form reports (tag kLoginTagBooking: the login asked for by booking).
    void loginSuccess(int tag);
    void loginCancel(int tag);

    [[nodiscard]] const WandeloInfo &routeInfo() const { return routeInfo_; }
    [[nodiscard]] const WandeloInfoDetail &routeInfoDetail() const { return routeInfoDetail_; }
    [[nodiscard]] bool loadFromDiskCache() const { return loadFromDiskCache_; }
    [[nodiscard]] int routeFavStatus() const { return routeFavStatus_; }
    [[nodiscard]] TableView *routeDetailView() const { return routeDetailView_; }
    [[nodiscard]] RouteDetailViewTitleCell *routeDetailTitleCell() const { return routeDetailTitleCell_; }
    // The section manager of a section code, while the sections exist.
    [[nodiscard]] RouteDetailGroupMgr *groupManager(int groupType) const;
    // The action views; null until the first detail has been shown.
    [[nodiscard]] Button *telephoneBtn() const { return telephoneBtn_; }
    [[nodiscard]] Button *bookingBtn() const { return bookingBtn_; }
    [[nodiscard]] Button *addToFavBtn() const { return addToFavBtn_; }
    [[nodiscard]] Button *shareBtn() const { return shareBtn_; }

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForHeaderInSection(TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;

    void actionSheetClickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex) override;

    // Shows the loaded detail: action views (once), title cell, sections (once), call number,
    // favourite state.
    void contentViewMgrUpdateView() override;
    void contentViewButtonPressed(QAbstractButton *button) override;

    void groupExpandedStatusChanged(int groupType) override;

    void routeFavoriteUploadSuccessed(int routeID) override;
    // Keeps the service's favourite id of the added route, so that a removal cancels it.
    void routeFavoriteUploadedWithFavID(int routeID, int favID) override;
    void routeFavoriteRemoveSuccessed(int favID) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void sendDetailInfoRequest();
    void showFailure(NoticeStatus status, const QString &text, const QString &buttonText);
    void makeActionViews();
    void makeGroupManagers();
    void updateFavoriteStatus();
    void updateFavoriteButton();
    void layoutViews();
    [[nodiscard]] RouteDetailGroupMgr *managerForSection(int section) const;

    void back();
    void telephoneBtnPressed();
    void bookingBtnPressed();
    void favoriteBtnPressed();
    void shareBtnPressed();
    void addFavorite();
    void removeFavorite();
    void openBookingForm();
    void presentInNavigation(ViewController *controller);

    WandeloInfo routeInfo_;
    WandeloInfoDetail routeInfoDetail_;
    bool loadFromDiskCache_ = false;
    bool showErrorNotice_ = false;
    int routeFavStatus_ = FavNone;
    bool navigateToBookingAfterLogin_ = false;
    RequestSlot detailInfoRequeset_;

    QPointer<TableView> routeDetailView_;
    QPointer<RouteDetailViewTitleCell> routeDetailTitleCell_;
    std::map<int, std::unique_ptr<RouteDetailGroupMgr>> routeDetailInfoGroupCellDict_;
    bool groupManagersMade_ = false;
    QPointer<QWidget> bottomBar_;
    QPointer<Button> telephoneBtn_;
    QPointer<Button> bookingBtn_;
    QPointer<Button> addToFavBtn_;
    QPointer<Button> shareBtn_;
};
