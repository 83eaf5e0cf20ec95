/*
 * Runs the main page: it wires the page's buttons, banner and search bar to handlers that push the
 * next screen, and keeps the departure city that those searches start from. The constructor starts
 * the network requests before any view exists, so replies are stored in members and reach the view
 * if it is already there, or in viewDidLoad otherwise. A departure city can come from the picker,
 * from the location service or from a fallback, and all three pass through
 * departingCityUpdateWith, which updates Config and the button label together. The page registers
 * itself as delegate of shared singletons, and gives up the location one when it disappears.
 */
#include "browse/mainpage/MainPageViewController.h"
#include "browse/agencies/TravelAgencySearchViewController.h"

#include "browse/citypicker/CityPickerController.h"
#include "uikit/MainPageAdView.h"
#include "browse/routelist/RouteListViewController.h"
#include "browse/search/SearchDisplayController.h"
#include "browse/destinations/TravelDestinationViewController.h"
#include "browse/themes/CateViewController.h"
#include "browse/mainpage/MainPageHandOver.h"
#include "browse/mainpage/UIMainPageChannelButton.h"
#include "browse/mainpage/UIMainPageView.h"
#include "browse/search/WandeloSearchMgr.h"
#include "core/AlertViewHelper.h"
#include "core/BuildConfig.h"
#include "core/BusiManager.h"
#include "core/Config.h"
#include "core/NetTool.h"
#include "core/ProgressHUDHelper.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "core/ConfigCalls.h"

#include "model/BusiDataProperty.h"
#include "model/CityTable.h"
#include "model/WandeloSearchInfo.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Button.h"
#include "uikit/CustomSearchBar.h"
#include "uikit/UINavigationBarCustom.h"

namespace {
// Shared by viewWillAppear and viewWillDisappear, because the begin and end of a page view must
// carry the same name to be paired.
const QString kPageName = QStringLiteral("main_page");
}

MainPageViewController::MainPageViewController(QWidget *parent) : ViewController(parent)
{
    // Gives the banner a list to show before the service answers. It also stays in use when the
    // device is offline or the request fails.
    mainPageAdList_ = MainPageAdList::initWithDefaultData(BuildConfig::serviceUrl());
    if (NetTool::isNetAvaiable()) {
        BusiManager::Instance().requestConfigData();
        BusiManager::Instance().startAutoLoginRequest();
        requestMainPageAd();
    } else {
        AlertViewHelper::alertNetUnAvailable();
    }
    // Made here rather than in viewDidLoad because viewWillAppear uses it without a null check.
    searchMgr_ = std::make_unique<WandeloSearchMgr>();
    searchMgr_->setDelegate(this);
}

MainPageViewController::~MainPageViewController() = default;

CityInfoPtr MainPageViewController::fallbackDepartingCity()
{
    const QList<CityInfoPtr> &table = CityTable::Instance().cityInfoTable();
    // Prefers the second entry. With a single city, index 1 is out of range and entry 0 is
    // returned; with an empty table the inner value() yields a null pointer, which
    // departingCityUpdateWith ignores.
    return table.value(1, table.value(0));
}

void MainPageViewController::loadView()
{
    const DeviceProfile &screen = DeviceProfile::current();
    mainPageView_ =
        new UIMainPageView(QRect(0, 0, screen.screenWidth(), screen.screenHeight() - DeviceProfile::kStatusBarHeight));
    setView(mainPageView_);
}

void MainPageViewController::viewDidLoad()
{
    UIMainPageView *v = mainPageView_;
    connect(v->departingCityBtn(), &Button::clicked, this, &MainPageViewController::departingCityBtnTapped);
    const CityInfoPtr city = Config::Instance().curDepartingCity();
    // Without a stored city the label shows this literal, but Config stays unset until
    // viewDidAppear supplies a fallback.
    v->updateDepartingCityName(city ? city->cityName : QStringLiteral("北京"));

    connect(v->localAroundTripBtn(), &Button::clicked, this, &MainPageViewController::onClickLocalAroundTripBtn);
    connect(v->inlandTripBtn(), &Button::clicked, this, &MainPageViewController::onClickInlandTripBtn);
    connect(v->outboundTripBtn(), &Button::clicked, this, &MainPageViewController::onClickOutboundTripBtn);
    connect(v->destinateTripBtn(), &Button::clicked, this, &MainPageViewController::onClickDestinationTripBtn);
    connect(v->themeTripBtn(), &Button::clicked, this, &MainPageViewController::onClickThemeTripBtn);
    connect(v->travelAgencyBtn(), &Button::clicked, this, &MainPageViewController::onClickTravelAgencyBtn);
    connect(v->myAccountBtn(), &Button::clicked, this, &MainPageViewController::onClickMyAccountBtn);
    connect(v->moreBtn(), &Button::clicked, this, &MainPageViewController::onClickMoreBtn);
    connect(v->favBtn(), &Button::clicked, this, &MainPageViewController::onClickFavBtn);

    v->adView()->setAdDelegate(this);
    v->adView()->updateWithAdInfoList(mainPageAdList_);

    CustomSearchBar *bar = v->searchBar();
    searchDisplayController_ = std::make_unique<SearchDisplayController>(bar, this);
    // The search bar and the display controller get raw pointers to the one manager, which stays
    // owned by searchMgr_. Replacing searchMgr_ later would mean setting all four again.
    bar->setDelegate(searchMgr_.get());
    searchDisplayController_->setDelegate(searchMgr_.get());
    searchDisplayController_->setSearchResultsDataSource(searchMgr_.get());
    searchDisplayController_->setSearchResultsDelegate(searchMgr_.get());

    // The delegate is set before the fetch so that the answer can reach newVersionAvailable.
    UpdateBusi::Instance().setDelegate(this);
    UpdateBusi::Instance().fetchLatestVersionInfo();
}

void MainPageViewController::viewWillAppear(bool)
{
    // The page may be returning from a screen where a search was made, so the history is read
    // again on each appearance, not just on load.
    searchMgr_->updateAsHistoryMayChanged();
    setTitle(QStringLiteral("Pelm旅游"));
    Analytics::Instance().beginLogPageView(kPageName);
}

void MainPageViewController::viewWillDisappear(bool)
{
    // Another object may have become the delegate since; clearing without this test would cut off
    // its updates. Once cleared, a location found later no longer changes the city from here.
    if (LocateCityTool::Instance().delegate() == this)
        LocateCityTool::Instance().setDelegate(nullptr);
    needToRemoveLocateDelegate_ = false;
    Analytics::Instance().endLogPageView(kPageName);
}

void MainPageViewController::viewDidAppear(bool)
{
    // This runs on each appearance, but the city is asked for at most once per controller. The
    // flag matters when the city table is empty: the fallback is then null, Config stays unset,
    // and without the flag the user would be asked again on each return.
    if (Config::Instance().curDepartingCity() || departingCityAsked_)
        return;
    departingCityAsked_ = true;
    if (LocateCityTool::locationServicesEnabled()) {
        LocateCityTool::Instance().setDelegate(this);
        needToRemoveLocateDelegate_ = true;
        LocateCityTool::Instance().startUpdatingLocation();
    } else {
        ShowCityPickerView();
    }
    // Sets a usable city at once, without a notice, so that channels and searches work while the
    // location or the picker is still pending. A later answer replaces it and does show a notice.
    departingCityUpdateWith(fallbackDepartingCity(), false);
}

// Banners.

void MainPageViewController::requestMainPageAd()
{
    mainAdRequest_.start(ConfigCalls::recommendedPictures(), this, TagMainPageAd);
}

void MainPageViewController::requestFinished(HttpRequest *request)
{
    if (request->tag() != TagMainPageAd)
        return;
    // Must be a copy taken before parsing, since parsing writes the reply into mainPageAdList_ and
    // the old list would be gone when the two are compared below.
    const QList<MainPageAdInfo> shown = mainPageAdList_.adList();
    const int code = RespondDataHelper::parseRespondRequest(request, &mainPageAdList_);
    // A reply that changes nothing leaves the banner where the user paged it.
    if (code == ReplyOk && mainPageView_ && mainPageAdList_.adList() != shown)
        mainPageView_->adView()->updateWithAdInfoList(mainPageAdList_);
}

void MainPageViewController::requestFailed(HttpRequest *request)
{
    // The failure is just logged: the banner keeps the list it has, and the user is not
    // interrupted.
    Log::write(QStringLiteral("RequestFailed: tag=%1  error=%2").arg(request->tag()).arg(request->errorText()));
}

void MainPageViewController::adViewPressed(const MainPageAdInfo &adInfo)
{
    // The banner's own departure city is used here, not the user's, and Config is left unchanged.
    // If the zone id matches no city, the click is logged without a label and the list opens with
    // a null city.
    const CityInfoPtr city = CityTable::Instance().getCityByZoneID(adInfo.departCityZoneid);
    if (city)
        trackBannerClick(city->cityName);
    else
        Analytics::Instance().event(QStringLiteral("main_page_banner"));
    WandeloSearchInfo searchInfo(city);
    searchInfo.routeTypeProperty = BusiDataProperty(QStringLiteral("本地游"), QStringLiteral("bendi"));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RouteListViewController(searchInfo, false), true);
}

// Departure city.

void MainPageViewController::departingCityBtnTapped()
{
    trackMainPageClick(QStringLiteral("选择出发城市"));
    ShowCityPickerView();
}

void MainPageViewController::ShowCityPickerView()
{
    auto *picker = new CityPickerController(CityTable::Instance(), QStringLiteral("选择出发城市"));
    picker->setDelegate(this);
    // The picker is presented rather than pushed, so it needs a navigation controller of its own
    // to have a bar. Its choice comes back through CityPickerDidSelected.
    auto *nav = new NavigationController(picker);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(nav);
    presentViewController(nav, true);
}

void MainPageViewController::CityPickerDidSelected(const CityInfoPtr &city) { departingCityUpdateWith(city, true); }

void MainPageViewController::locateCityUpdatedWith(const CityInfoPtr &city) { departingCityUpdateWith(city, true); }

// The fallback city stays.
void MainPageViewController::locateCityFailed(const Error &) {}

void MainPageViewController::departingCityUpdateWith(const CityInfoPtr &city, bool showNotice)
{
    // Null arrives from an empty city table; the previous city and label are then kept.
    if (!city)
        return;
    Config &config = Config::Instance();
    // Must precede the save, which takes no argument and so works from what Config holds.
    config.setCurDepartingCity(city);
    config.saveCurDepartingCityToLocal();
    if (showNotice)
        ProgressHUDHelper::showNotice(QStringLiteral("出发城市切换到\"%1\"").arg(city->cityName), 1.3);
    // The view may not exist yet; viewDidLoad then reads the name from Config.
    if (mainPageView_)
        mainPageView_->updateDepartingCityName(city->cityName);
}

// Search.

void MainPageViewController::searchWithKeyword(const QString &keyword)
{
    trackMainPageClick(QStringLiteral("搜索"));
    navigateToSearchResult(keyword);
}

void MainPageViewController::navigateToSearchResult(const QString &keyword)
{
    WandeloSearchInfo searchInfo(Config::Instance().curDepartingCity());
    // A keyword search is not tied to one channel, so it uses the unrestricted type instead of a
    // channel's own.
    searchInfo.routeTypeProperty = BusiDataProperty(QStringLiteral("不限"), QStringLiteral("lvyou"));
    searchInfo.keyword = keyword;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RouteListViewController(searchInfo, true), true);
}

// Channels.

void MainPageViewController::openRouteList(const CityInfoPtr &city, const BusiDataProperty &routeType,
                                           const QString &label)
{
    // The label serves the analytics alone, while routeType goes into the search. For the inland
    // channel, the label is "国内游" and the type pairs that text with the code "guonei".
    trackMainPageClick(label);
    WandeloSearchInfo searchInfo(city);
    searchInfo.routeTypeProperty = routeType;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new RouteListViewController(searchInfo, false), true);
}

void MainPageViewController::onClickLocalAroundTripBtn()
{
    openRouteList(Config::Instance().curDepartingCity(), {QStringLiteral("周边游"), QStringLiteral("zhoubian")},
                  QStringLiteral("周边游"));
}

void MainPageViewController::onClickInlandTripBtn()
{
    openRouteList(Config::Instance().curDepartingCity(), {QStringLiteral("国内游"), QStringLiteral("guonei")},
                  QStringLiteral("国内游"));
}

void MainPageViewController::onClickOutboundTripBtn()
{
    openRouteList(Config::Instance().curDepartingCity(), {QStringLiteral("出境游"), QStringLiteral("chujing")},
                  QStringLiteral("出境游"));
}

void MainPageViewController::onClickDestinationTripBtn()
{
    trackMainPageClick(QStringLiteral("目的地旅游"));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new TravelDestinationViewController, true);
}

void MainPageViewController::onClickThemeTripBtn()
{
    trackMainPageClick(QStringLiteral("主题游"));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new CateViewController, true);
}

void MainPageViewController::onClickTravelAgencyBtn()
{
    trackMainPageClick(QStringLiteral("旅行社大全"));
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new TravelAgencySearchViewController(Config::Instance().curDepartingCity()), true);
}

void MainPageViewController::openUserScreen(int screen, const QString &label)
{
    // Made before the click is logged, so that a button whose slot is empty neither navigates nor
    // counts as a click.
    ViewController *next = MainPageHandOver::Instance().make(static_cast<MainPageHandOver::Screen>(screen));
    if (!next)
        return;
    trackMainPageClick(label);
    // A pushed screen passes to the navigation controller. With none to take it, the screen has no
    // parent or owner and must be deleted here or it would leak.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(next, true);
    else
        delete next;
}

void MainPageViewController::onClickMyAccountBtn() { openUserScreen(MainPageHandOver::AccountMenu, QStringLiteral("我的账户")); }
void MainPageViewController::onClickMoreBtn() { openUserScreen(MainPageHandOver::More, QStringLiteral("更多")); }
void MainPageViewController::onClickFavBtn() { openUserScreen(MainPageHandOver::Favourites, QStringLiteral("收藏夹")); }

// Update check.

void MainPageViewController::newVersionAvailable()
{
    // A repeated report must not stack a second badge on the first, and without a view there is
    // nothing to attach one to.
    if (newVersionBadge_ || !mainPageView_)
        return;
    // At (35, 0) of the button, but beside it rather than in it: it reaches past the button's
    // right edge, which would clip it.
    Button *more = mainPageView_->moreBtn();
    auto *badge = new ImageView(Images::named(QStringLiteral("icon_new_notice")), mainPageView_);
    badge->setObjectName(QStringLiteral("newVersionBadge"));
    // The badge overlaps the button, so mouse events have to pass through it or that part of the
    // button would stop responding.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    // pos() is relative to the button's parent, so this fits as long as that parent is
    // mainPageView_. A button at (200, 300) puts the badge at (235, 300), 26 wide and 17 high.
    badge->setGeometry(QRect(more->pos() + QPoint(35, 0), QSize(26, 17)));
    // Qt does not show a child added to an already visible parent by itself.
    badge->show();
    badge->raise();
    newVersionBadge_ = badge;
}

void MainPageViewController::trackMainPageClick(const QString &label)
{
    // The page's buttons and searches share this one event and are told apart by label, so
    // changing a label splits its statistics.
    Analytics::Instance().event(QStringLiteral("main_page_click"), label);
}

void MainPageViewController::trackBannerClick(const QString &label)
{
    Analytics::Instance().event(QStringLiteral("main_page_banner"), label);
}
