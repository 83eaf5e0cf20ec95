#pragma once
#include "core/RequestSlot.h"
#include "uikit/AdDelegate.h"
#include "browse/citypicker/CityPickerDelegate.h"
#include "browse/search/RouteSearchDelegate.h"
#include "core/LocateCityTool.h"
#include "core/UpdateBusi.h"
#include "model/MainPageAdList.h"
#include "platform/HttpRequest.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <memory>

class BusiDataProperty;
class SearchDisplayController;
class UIMainPageView;
class WandeloSearchMgr;

// The root screen of the navigation stack: the departure city, the search box, the ad banner
// and the channel buttons. Creating it starts the program's first service traffic (the
// business configuration, auto-login and the banners when the network is reachable, else the
// "网络不可用" alert); loading its view fetches the version file; appearing without a departure
// city locates the device (or opens the city picker) with a fallback city set meanwhile. The
// departure city changes only here, from the picker's choice or the locator's report.
class MainPageViewController final : public ViewController,
                                     public HttpRequestDelegate,
                                     public LocateCityToolDelegate,
                                     public CityPickerDelegate,
                                     public AdDelegate,
                                     public RouteSearchDelegate,
                                     public UpdateBusiDelegate {
    Q_OBJECT
public:
    enum Tag { TagMainPageAd = 4 };

    explicit MainPageViewController(QWidget *parent = nullptr);
    ~MainPageViewController() override;

    [[nodiscard]] UIMainPageView *mainPageView() const { return mainPageView_; }
    [[nodiscard]] WandeloSearchMgr *searchMgr() const { return searchMgr_.get(); }
    [[nodiscard]] SearchDisplayController *searchDisplayController() const { return searchDisplayController_.get(); }
    [[nodiscard]] const MainPageAdList &mainPageAdList() const { return mainPageAdList_; }
    [[nodiscard]] HttpRequest *mainAdRequest() const { return mainAdRequest_.get(); }
    [[nodiscard]] bool needToRemoveLocateDelegate() const { return needToRemoveLocateDelegate_; }
    // The badge on "更多" once a newer version has been reported, else null.
    [[nodiscard]] ImageView *newVersionBadge() const { return newVersionBadge_; }

    // The fallback departure city: the second row of the city table, else its only row.
    [[nodiscard]] static CityInfoPtr fallbackDepartingCity();

    void requestMainPageAd();
    void departingCityBtnTapped();
    void ShowCityPickerView();
    void departingCityUpdateWith(const CityInfoPtr &city, bool showNotice);
    void navigateToSearchResult(const QString &keyword);

    void onClickLocalAroundTripBtn();
    void onClickInlandTripBtn();
    void onClickOutboundTripBtn();
    void onClickDestinationTripBtn();
    void onClickThemeTripBtn();
    void onClickTravelAgencyBtn();
    void openUserScreen(int screen, const QString &label);
    void onClickMyAccountBtn();
    void onClickMoreBtn();
    void onClickFavBtn();

    void CityPickerDidSelected(const CityInfoPtr &city) override;
    void locateCityUpdatedWith(const CityInfoPtr &city) override;
    void locateCityFailed(const Error &error) override;
    void searchWithKeyword(const QString &keyword) override;
    void adViewPressed(const MainPageAdInfo &adInfo) override;
    void newVersionAvailable() override;
    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void openRouteList(const CityInfoPtr &city, const BusiDataProperty &routeType, const QString &label);
    static void trackMainPageClick(const QString &label);
    static void trackBannerClick(const QString &label);

    std::unique_ptr<WandeloSearchMgr> searchMgr_;
    // After searchMgr_: it tells its delegate when its results table goes.
    std::unique_ptr<SearchDisplayController> searchDisplayController_;
    RequestSlot mainAdRequest_;
    UIMainPageView *mainPageView_ = nullptr;
    MainPageAdList mainPageAdList_;
    QPointer<ImageView> newVersionBadge_;
    bool needToRemoveLocateDelegate_ = false;
    // Set once the departure city has been asked for, so a table without a fallback city does
    // not make every appearance locate or open the picker again.
    bool departingCityAsked_ = false;
};
