/*
 * Runs the route detail screen, from fetching the detail to the call, booking, share and favourite
 * actions. A detail found in the cache is shown when the screen appears; otherwise the constructor
 * sends a request, whose reply is parsed into routeInfoDetail_. That object feeds the table: its
 * list of section codes gives the sections, the first being the title cell and the others each
 * served by a RouteDetailGroupMgr. Favourites change on the device first and online afterwards if
 * the user is logged in, and routeFavStatus_ ties the button, the cache and late replies together.
 */
#include "browse/detail/RouteDetailViewController.h"

#include "browse/detail/RouteDetailFavoriteIntroView.h"
#include "browse/detail/RouteDetailGroupInfoCell.h"
#include "browse/detail/RouteDetailGroupMgr.h"
#include "browse/detail/RouteDetailGroupTitleView.h"
#include "browse/detail/RouteDetailHandOver.h"
#include "browse/detail/RouteDetailViewTitleCell.h"
#include "core/DetailCalls.h"

#include "core/CallAddress.h"
#include "core/Config.h"
#include "core/OpenUrlHelper.h"
#include "core/ProgressHUDHelper.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "core/UserInfo.h"
#include "model/WandeloFavListLocal.h"
#include "model/WandeloInfoDetailCache.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/PatternBackground.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UINavigationBarCustom.h"

#include <QGraphicsDropShadowEffect>
#include <QPalette>
#include <QResizeEvent>
#include <QUrl>

namespace {
const QString kPageName = QStringLiteral("route_detail_page");
const QString kBackground = QStringLiteral("common_background_1");

constexpr int kTableBottomInset = 15;
constexpr int kGroupTitleHeight = RouteDetailGroupTitleView::kHeight;
constexpr int kActionButtonTop = 4;
constexpr int kActionButtonHeight = 31;
// The two buttons have fixed places that do not follow the bar's width: the first ends at 12 + 168
// = 180, the second starts at 185 and ends at 312, which fits a 320-point screen.
constexpr int kCallButtonLeft = 12;
constexpr int kCallButtonWidth = 168;
constexpr int kBookingButtonLeft = 185;
constexpr int kBookingButtonWidth = 127;
constexpr int kBarButtonWidth = 45;
constexpr int kBarButtonHeight = 32;
constexpr int kButtonCaps = 10;
constexpr double kNoticeSeconds = 1.0;

StretchableImage buttonBackground(const QString &name)
{
    return StretchableImage::withLeftTopCaps(Images::named(name), kButtonCaps, kButtonCaps);
}

StretchableImage barButtonBackground(const QString &name) { return StretchableImage(Images::named(name), 0, 0, 0, 0); }

// The notice overlay's text and button for a reply code other than 0.
QPair<QString, QString> failureTexts(int code)
{
    // Only the busy reply comes with a button text, the one for a retry; the other cases return an
    // empty one. An unlisted code appears in the text itself, so 77 ends in "(77)".
    switch (code) {
    case ReplyBusyAgain:
        return {QStringLiteral("网络连接超时，请刷新重试"), QStringLiteral("刷新")};
    case ReplyNotFound:
    case ReplyRouteMissing:
        return {QStringLiteral("请求的线路不存在"), QString()};
    case ReplyNoPriceType:
        return {QStringLiteral("价格类型不存在"), QString()};
    case ReplyRouteExpired:
        return {QStringLiteral("该线路已过期"), QString()};
    case ReplyNoPriceList:
        return {QStringLiteral("价格列表不存在"), QString()};
    default:
        return {QStringLiteral("请求线路返回未知值(%1)").arg(code), QString()};
    }
}
}

RouteDetailViewController::RouteDetailViewController(const WandeloInfo &routeInfo, QWidget *parent)
    : ViewController(parent), routeInfo_(routeInfo)
{
    // The cache is searched by the id the screen was opened with, the same key that storing and
    // removing use below. A hit sends no request.
    if (auto cached = WandeloInfoDetailCache::Instance().routeDetailFromKey(routeInfo_.routeID)) {
        routeInfoDetail_ = std::move(*cached);
        loadFromDiskCache_ = true;
    } else {
        // The list entry's data has to be in place before the request is sent:
        // sendDetailInfoRequest asks for view(), and viewDidLoad fills the title cell from
        // routeInfoDetail_.
        routeInfoDetail_ = WandeloInfoDetail(routeInfo_);
        sendDetailInfoRequest();
    }
    // Clears the route id that removeFavorite may have left there.
    WandeloFavListLocal::Instance().setFavNeedToRemoveDelay(0);
}

RouteDetailViewController::~RouteDetailViewController() = default;

// Returns null for a code without a manager. The dictionary keeps ownership, so the pointer is
// good only as long as the entry.
RouteDetailGroupMgr *RouteDetailViewController::groupManager(int groupType) const
{
    const auto it = routeDetailInfoGroupCellDict_.find(groupType);
    return it == routeDetailInfoGroupCellDict_.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------------------------------------
// Views

void RouteDetailViewController::loadView()
{
    ViewController::loadView();
    PatternBackground::fill(this, kBackground);
}

void RouteDetailViewController::viewDidLoad()
{
    setTitle(QStringLiteral("线路详情"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this,
                                                     &RouteDetailViewController::back);

    auto *table = new TableView(TableView::Style::Plain, view());
    table->setObjectName(QStringLiteral("routeDetailView"));
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    table->setAllowsSelection(false);
    table->setBounces(true);
    table->setContentInset(QMargins(0, 0, 0, kTableBottomInset));
    auto *background = new QWidget;
    PatternBackground::fill(background, kBackground);
    table->setBackgroundView(background);
    connect(table, &ScrollView::scrolled, this, [this](const QPoint &offset) {
        // Holds the pull-down at the limit. Setting the offset to exactly -kPullDownLimit does not
        // meet this condition again, so the correction cannot repeat itself.
        if (routeDetailView_ && offset.y() < -kPullDownLimit)
            routeDetailView_->setContentOffset(QPoint(offset.x(), -kPullDownLimit));
    });
    routeDetailView_ = table;

    // The cell must exist and be filled before the table gets its data source, because section 0
    // takes both its row and its height from it. It stays hidden as a child of the screen until
    // the table uses it.
    routeDetailTitleCell_ = new RouteDetailViewTitleCell(TableViewCell::Style::Default, QString(), this);
    routeDetailTitleCell_->setObjectName(QStringLiteral("routeDetailTitleCell"));
    routeDetailTitleCell_->hide();
    routeDetailTitleCell_->updateContentWithRouteDetailInfo(routeInfoDetail_);

    table->setDataSource(this);
    table->setDelegate(this);
    layoutViews();
    table->reloadData();
}

void RouteDetailViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutViews();
}

// The table fills the view above the bottom bar's place, also while the bar is not made yet.
void RouteDetailViewController::layoutViews()
{
    // Both pointers are checked because a resize can arrive before viewDidLoad has made the table
    // or makeActionViews the bar.
    if (routeDetailView_)
        routeDetailView_->setGeometry(0, 0, width(), std::max(0, height() - kBottomBarHeight));
    if (bottomBar_)
        bottomBar_->setGeometry(0, height() - kBottomBarHeight, width(), kBottomBarHeight);
}

// Makes the bottom bar and the navigation bar buttons. It has to run once, which
// contentViewMgrUpdateView ensures by testing telephoneBtn_.
void RouteDetailViewController::makeActionViews()
{
    auto *bar = new QWidget(view());
    bar->setObjectName(QStringLiteral("routeDetailBottomBar"));
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, Qt::white);
    bar->setPalette(p);
    auto *shadow = new QGraphicsDropShadowEffect(bar);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(6);
    // 0.55 * 255 is 140.25, cut to an alpha of 140.
    shadow->setColor(QColor(0, 0, 0, int(0.55 * 255)));
    bar->setGraphicsEffect(shadow);
    bottomBar_ = bar;

    auto *call = new Button(bar);
    call->setObjectName(QStringLiteral("telephoneBtn"));
    call->setGeometry(kCallButtonLeft, kActionButtonTop, kCallButtonWidth, kActionButtonHeight);
    call->setFont(UiStyle::font(UiStyle::kBodySize, true));
    call->setBackgroundImage(buttonBackground(QStringLiteral("common_btn_green2")));
    call->setBackgroundImage(buttonBackground(QStringLiteral("common_btn_green_highlight")), Button::State::Highlighted);
    call->setImage(Images::named(QStringLiteral("telephone_icon")));
    call->setTitleColor(Qt::white);
    call->centerButtonAndImageWithSpacing(6);
    connect(call, &Button::clicked, this, &RouteDetailViewController::telephoneBtnPressed);
    telephoneBtn_ = call;

    auto *booking = new Button(bar);
    booking->setObjectName(QStringLiteral("bookingBtn"));
    booking->setGeometry(kBookingButtonLeft, kActionButtonTop, kBookingButtonWidth, kActionButtonHeight);
    booking->setFont(UiStyle::font(UiStyle::kBodySize, true));
    booking->setBackgroundImage(buttonBackground(QStringLiteral("common_btn_orange2")));
    booking->setTitleColor(Qt::white);
    booking->setTitle(QStringLiteral("在线预定"));
    connect(booking, &Button::clicked, this, &RouteDetailViewController::bookingBtnPressed);
    bookingBtn_ = booking;

    auto *items = new QWidget;
    items->resize(2 * kBarButtonWidth, kBarButtonHeight);
    // Gets no picture here; updateFavoriteButton sets it once the favourite status is known.
    auto *favorite = new Button(items);
    favorite->setObjectName(QStringLiteral("addToFavBtn"));
    favorite->setGeometry(0, 0, kBarButtonWidth, kBarButtonHeight);
    connect(favorite, &Button::clicked, this, &RouteDetailViewController::favoriteBtnPressed);
    addToFavBtn_ = favorite;
    auto *share = new Button(items);
    share->setObjectName(QStringLiteral("shareBtn"));
    share->setGeometry(kBarButtonWidth, 0, kBarButtonWidth, kBarButtonHeight);
    share->setImage(Images::named(QStringLiteral("icon_share")));
    share->setBackgroundImage(barButtonBackground(QStringLiteral("common_navigationbar_btn_right")));
    share->setBackgroundImage(barButtonBackground(QStringLiteral("common_navigationbar_btn_right_highlight")),
                              Button::State::Highlighted);
    connect(share, &Button::clicked, this, &RouteDetailViewController::shareBtnPressed);
    shareBtn_ = share;
    navigationItem().setRightBarItem(items);

    // The bar has no place until this call, as earlier layouts found bottomBar_ null. A child
    // added to a visible widget stays hidden until it is shown, and raising it puts it above the
    // table.
    layoutViews();
    bar->show();
    bar->raise();

    if (Config::Instance().needShowFavoriteIntro())
        RouteDetailFavoriteIntroView::showInWindow(OverlayHost::window());
}

// Makes one manager per section code, keyed by the code, with this screen as its delegate. It
// reads the finished detail, so the code list must be filled before the call.
void RouteDetailViewController::makeGroupManagers()
{
    const QList<int> &codes = routeInfoDetail_.routeGroupTypeInfo;
    for (int i = 0; i < codes.size(); ++i) {
        // With five codes, index 1 is the top bar, 2 and 3 are middle and 4 is the bottom. With
        // two codes, index 1 is both first and last and counts as top. Index 0 is the title, whose
        // manager the table does not ask for.
        int position = RouteDetailGroupTitleView::PositionMiddle;
        if (i == 1)
            position = RouteDetailGroupTitleView::PositionTop;
        else if (i == codes.size() - 1)
            position = RouteDetailGroupTitleView::PositionBottom;
        auto manager = std::make_unique<RouteDetailGroupMgr>(routeInfoDetail_, codes.at(i), position);
        manager->setDelegate(this);
        routeDetailInfoGroupCellDict_[codes.at(i)] = std::move(manager);
    }
    // Set even when the code list was empty, so later updates do not build managers again, and
    // sections the user has opened stay open.
    groupManagersMade_ = true;
}

void RouteDetailViewController::contentViewMgrUpdateView()
{
    // The code below uses the title cell and the table without a check, and both are made in
    // viewDidLoad, so the view is asked for first.
    view();
    // For a cached detail this method runs at each appearance, so the parts to be made once are
    // guarded and the rest is simply written again.
    if (!telephoneBtn_)
        makeActionViews();
    if (routeInfoDetail_.routeExpired)
        bookingBtn_->setTitle(QStringLiteral("该线路已过期"));
    routeDetailTitleCell_->updateContentWithRouteDetailInfo(routeInfoDetail_);
    if (!groupManagersMade_)
        makeGroupManagers();
    // The title is more than display: telephoneBtnPressed reads the number back from it. A route
    // without an agency gives an empty title.
    telephoneBtn_->setTitle(routeInfoDetail_.travelAgency ? routeInfoDetail_.travelAgency->tAgencyRealTel : QString());
    updateFavoriteStatus();
    routeDetailView_->reloadData();
}

void RouteDetailViewController::updateFavoriteStatus()
{
    // An online favourite id wins over the device's list: an id of 57 means online even if the
    // list lacks the route, while an id of 0 with the route in the list means on the device.
    if (routeInfoDetail_.routeFavID >= 1)
        routeFavStatus_ = FavOnline;
    else if (WandeloFavListLocal::Instance().isRouteInLocalFav(routeInfoDetail_.routeId))
        routeFavStatus_ = FavOnDevice;
    else
        routeFavStatus_ = FavNone;
    updateFavoriteButton();
}

void RouteDetailViewController::updateFavoriteButton()
{
    // Without this check a status change before makeActionViews has run would use a null button.
    if (!addToFavBtn_)
        return;
    const bool selected = routeFavStatus_ != FavNone;
    addToFavBtn_->setImage(Images::named(selected ? QStringLiteral("icon_fav_selected") : QStringLiteral("icon_fav_unselected")));
    addToFavBtn_->setBackgroundImage(barButtonBackground(selected ? QStringLiteral("common_navigationbar_btn_left_selected")
                                                                  : QStringLiteral("common_navigationbar_btn_left")));
    addToFavBtn_->setBackgroundImage(barButtonBackground(QStringLiteral("common_navigationbar_btn_left_highlight")),
                                     Button::State::Highlighted);
}

// ---------------------------------------------------------------------------------------------
// Appearance

void RouteDetailViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    FavoriteBusi::Instance().setInFavoriteOperatorView(true);
    Analytics::Instance().beginLogPageView(kPageName);
    // A cached detail has no reply to wait for, so its views are filled here, at each appearance.
    if (loadFromDiskCache_)
        contentViewMgrUpdateView();
    // loginSuccess only sets this flag, and the booking form is opened once this screen appears
    // again. The flag is cleared first, so that a later appearance does not open the form a second
    // time.
    if (navigateToBookingAfterLogin_) {
        navigateToBookingAfterLogin_ = false;
        openBookingForm();
    }
}

void RouteDetailViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // Undoes the setting from viewWillAppear, so the two calls must stay paired.
    FavoriteBusi::Instance().setInFavoriteOperatorView(false);
    Analytics::Instance().endLogPageView(kPageName);
}

void RouteDetailViewController::back()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// ---------------------------------------------------------------------------------------------
// The detail request

void RouteDetailViewController::sendDetailInfoRequest()
{
    // Also serves the retry button. The ids come from routeInfo_, which a failed reply does not
    // touch, so a retry asks for the same route.
    detailInfoRequeset_.start(DetailCalls::detail(routeInfo_.routeID, routeInfo_.travelAgencyID), this, TagDetailInfo);
    ProgressHUDHelper::showHUDViewForView(view());
}

void RouteDetailViewController::requestFinished(HttpRequest *request)
{
    // A reply counts only if it belongs to the request held now; one from another request must not
    // overwrite the detail or hide the progress display.
    if (!detailInfoRequeset_.holds(request) || request->tag() != TagDetailInfo)
        return;
    ProgressHUDHelper::hideHUD();
    // The reply is parsed straight into routeInfoDetail_, so the code list and title the table
    // reads can change from here on.
    const int code = RespondDataHelper::parseRespondRequest(request, &routeInfoDetail_);
    if (code != ReplyOk) {
        Log::write(QStringLiteral("RespondData Parse Failed! url=%1").arg(Log::safeUrl(request->url())));
        const auto [text, button] = failureTexts(code);
        showFailure(NoticeRouteExpired, text, button);
        return;
    }
    // Cleared before the views are updated, because numberOfSectionsInTableView reads it while the
    // detail has no section codes.
    showErrorNotice_ = false;
    UIContentViewMgr::updateContentViewWith(NoticeNone, this, routeDetailView_);
    // Kept under the id the screen was opened with, where the next opening looks, whatever
    // id the reply names.
    if (routeFavStatus_ != FavNone)
        WandeloInfoDetailCache::Instance().storeRouteDetail(routeInfoDetail_, routeInfo_.routeID);
}

void RouteDetailViewController::requestFailed(HttpRequest *request)
{
    if (!detailInfoRequeset_.holds(request))
        return;
    ProgressHUDHelper::hideHUD();
    Log::write(QStringLiteral("RequestFailed <RouteDetailInfo> : error=%1 , url=%2")
                   .arg(request->errorText(), Log::safeUrl(request->url())));
    showFailure(NoticeNetworkFailure, QString(), QString());
}

void RouteDetailViewController::showFailure(NoticeStatus status, const QString &text, const QString &buttonText)
{
    // Set before the reload: with no section codes the table then reports 0 sections, and the
    // title row goes away under the notice.
    showErrorNotice_ = true;
    routeDetailView_->reloadData();
    UIContentViewMgr::updateContentViewWith(status, this, routeDetailView_, text, buttonText);
}

void RouteDetailViewController::contentViewButtonPressed(QAbstractButton *)
{
    sendDetailInfoRequest();
}

// ---------------------------------------------------------------------------------------------
// Table

RouteDetailGroupMgr *RouteDetailViewController::managerForSection(int section) const
{
    // A section's number is its index in the code list. Index 0 is refused because the title cell
    // has no manager-run bar or body, and an index past the end gives null.
    const QList<int> &codes = routeInfoDetail_.routeGroupTypeInfo;
    if (section < 1 || section >= codes.size())
        return nullptr;
    return groupManager(codes.at(section));
}

int RouteDetailViewController::numberOfSectionsInTableView(TableView *)
{
    // With codes present their count is the section count, title included, so six codes give six
    // sections. Without codes there is one section for the title known from the list entry, or
    // none if the title is empty or an error is showing.
    if (!routeInfoDetail_.routeGroupTypeInfo.isEmpty())
        return int(routeInfoDetail_.routeGroupTypeInfo.size());
    if (routeInfoDetail_.routeTitle.isEmpty() || showErrorNotice_)
        return 0;
    return 1;
}

// Closed sections keep their row too; it is hidden by its height of 0.
int RouteDetailViewController::numberOfRowsInSection(TableView *, int) { return 1; }

TableViewCell *RouteDetailViewController::cellForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.section == 0)
        return routeDetailTitleCell_;
    // The codes may be there before the managers, as when viewDidLoad loads the table from a
    // cached detail. Sections then have no cell, and their row and header heights are 0 until
    // makeGroupManagers has run and the table is reloaded.
    RouteDetailGroupMgr *manager = managerForSection(indexPath.section);
    return manager ? manager->groupInfoView() : nullptr;
}

std::optional<int> RouteDetailViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.section == 0)
        return routeDetailTitleCell_ ? routeDetailTitleCell_->routeTitleCellHeight() : 0;
    RouteDetailGroupMgr *manager = managerForSection(indexPath.section);
    return manager ? manager->currentGroupInfoViewHeight() : 0;
}

std::optional<int> RouteDetailViewController::heightForHeaderInSection(TableView *, int section)
{
    return section > 0 && managerForSection(section) ? kGroupTitleHeight : 0;
}

QWidget *RouteDetailViewController::viewForHeaderInSection(TableView *, int section)
{
    RouteDetailGroupMgr *manager = managerForSection(section);
    return manager ? manager->groupTitleView() : nullptr;
}

void RouteDetailViewController::groupExpandedStatusChanged(int groupType)
{
    // Gives -1 for a code not in the list; the test for a section above 0 then skips the
    // scrolling, as it does for the title.
    const int section = int(routeInfoDetail_.routeGroupTypeInfo.indexOf(groupType));
    // The empty update pair makes the table take the row heights again without a full reload. It
    // comes before the scrolling, which needs the new heights to find its target.
    routeDetailView_->beginUpdates();
    routeDetailView_->endUpdates();
    if (section > 0)
        routeDetailView_->scrollToRowAtIndexPath({section, 0}, TableView::ScrollPosition::Top, true);
}

// ---------------------------------------------------------------------------------------------
// Actions

void RouteDetailViewController::telephoneBtnPressed()
{
    // A number that makes no valid call address is replaced by an empty button title, so the sheet
    // does not offer it for calling.
    const QString number = telephoneBtn_ ? telephoneBtn_->title().trimmed() : QString();
    auto *sheet = new ActionSheet(QStringLiteral("是否要拨打电话"), this, QStringLiteral("取消"),
                                  CallAddress::forNumber(number).isValid() ? number : QString());
    sheet->showInView(view());
}

void RouteDetailViewController::actionSheetClickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex)
{
    // The test for a negative index is needed on its own: if the sheet had no call button and both
    // indexes were -1, they would compare equal.
    if (buttonIndex < 0 || buttonIndex != actionSheet->destructiveButtonIndex())
        return;
    // The number is taken from the button the user pressed and checked once more, so the call is
    // counted only when there is an address to open.
    const QUrl address = CallAddress::forNumber(actionSheet->buttonTitleAtIndex(buttonIndex));
    if (!address.isValid())
        return;
    Analytics::Instance().event(QStringLiteral("call_travel_agency"), QStringLiteral("线路详情"));
    OpenUrlHelper::openUrl(address);
}

void RouteDetailViewController::bookingBtnPressed()
{
    // The button stays in place for an expired route, with a title that says so, and a tap ends
    // here.
    if (routeInfoDetail_.routeExpired)
        return;
    if (Config::Instance().logined()) {
        openBookingForm();
        return;
    }
    ViewController *login =
        RouteDetailHandOver::Instance().makeLoginForm(this, kLoginTagBooking, QStringLiteral("请登录后操作"));
    // No login form counts as a cancelled login, so the user sees the same notice as after closing
    // the form.
    if (!login) {
        Log::write(QStringLiteral("login form not available"));
        loginCancel(kLoginTagBooking);
        return;
    }
    presentInNavigation(login);
}

void RouteDetailViewController::loginSuccess(int tag)
{
    // Does not open the booking form itself; viewWillAppear does so when this screen is back in
    // front.
    if (tag == kLoginTagBooking)
        navigateToBookingAfterLogin_ = true;
}

void RouteDetailViewController::loginCancel(int tag)
{
    if (tag == kLoginTagBooking)
        ProgressHUDHelper::showNotice(QStringLiteral("请登录后再预定"), kNoticeSeconds);
}

void RouteDetailViewController::openBookingForm()
{
    ViewController *form = RouteDetailHandOver::Instance().makeBookingForm(routeInfoDetail_);
    // Checked before the event is logged, so an order start is counted only when there is a form
    // to show.
    if (!form) {
        Log::write(QStringLiteral("booking form not available"));
        return;
    }
    Analytics::Instance().event(QStringLiteral("create_order"), QStringLiteral("开始预定"));
    presentInNavigation(form);
}

void RouteDetailViewController::presentInNavigation(ViewController *controller)
{
    auto *navigation = new NavigationController(controller);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(navigation);
    presentViewController(navigation, true);
}

void RouteDetailViewController::shareBtnPressed()
{
    if (!RouteDetailHandOver::Instance().showShareSheet(this, routeInfoDetail_))
        Log::write(QStringLiteral("sharing not available"));
}

void RouteDetailViewController::favoriteBtnPressed()
{
    if (routeFavStatus_ != FavNone)
        removeFavorite();
    else
        addFavorite();
}

// Takes effect on the device at once and reports success without waiting for the service. The
// status stays FavOnDevice until routeFavoriteUploadedWithFavID brings the online id.
void RouteDetailViewController::addFavorite()
{
    auto &local = WandeloFavListLocal::Instance();
    local.addFavRouteByRouteInfo(routeInfoDetail_);
    routeFavStatus_ = FavOnDevice;
    // Favourites are what this screen keeps in the cache, so the detail is stored now and the next
    // opening needs no request.
    WandeloInfoDetailCache::Instance().storeRouteDetail(routeInfoDetail_, routeInfo_.routeID);
    if (Config::Instance().logined()) {
        // Withdraws a removal noted earlier by removeFavorite before the route is added online
        // again.
        local.setFavNeedToRemoveDelay(0);
        FavoriteBusi::Instance().addOnlineFavorite(routeInfoDetail_.routeId, this);
    }
    updateFavoriteButton();
    ProgressHUDHelper::showNotice(QStringLiteral("收藏成功"), kNoticeSeconds);
}

void RouteDetailViewController::removeFavorite()
{
    auto &local = WandeloFavListLocal::Instance();
    const int routeId = routeInfoDetail_.routeId;
    local.removeFavByRouteID(routeId);
    // Must be set even while an add is still unanswered, since routeFavoriteUploadedWithFavID uses
    // it to see that the favourite is no longer wanted.
    routeFavStatus_ = FavNone;
    if (Config::Instance().logined()) {
        local.setFavNeedToRemoveDelay(routeId);
        // Gets the whole detail, including routeFavID, which is therefore not cleared in this
        // branch.
        FavoriteBusi::Instance().removeOnlineFavoriteOfDetail(routeInfoDetail_, this);
    } else {
        // Nothing can be cancelled online now; the detail no longer counts as an online favourite.
        routeInfoDetail_.routeFavID = 0;
    }
    updateFavoriteButton();
    WandeloInfoDetailCache::Instance().removeRouteDetailForKey(routeInfo_.routeID);
    ProgressHUDHelper::showNotice(QStringLiteral("取消收藏成功"), kNoticeSeconds);
}

void RouteDetailViewController::routeFavoriteUploadSuccessed(int routeID)
{
    // Ties the device's entry to the user id that is current when the reply arrives.
    WandeloFavListLocal::Instance().markFavoriteAsUploadedByRouteID(routeID, UserInfo::Instance().uid);
}

void RouteDetailViewController::routeFavoriteUploadedWithFavID(int routeID, int favID)
{
    // The answer may concern another route, whose id must not end up in this detail.
    if (routeID != routeInfoDetail_.routeId)
        return;
    // For example, the user adds the route and removes it at once, and then the add is answered
    // with id 57: the status is FavNone, so favourite 57 is cancelled and the detail keeps its old
    // id.
    if (routeFavStatus_ == FavNone) {
        // Removed again before the service had answered the add: cancel that favourite too.
        FavoriteBusi::Instance().removeOnlineFavorite(favID, this);
        return;
    }
    routeInfoDetail_.routeFavID = favID;
    routeFavStatus_ = FavOnline;
    // Stored again because the copy from addFavorite lacks the online id; with it, the next
    // opening from the cache starts as FavOnline.
    WandeloInfoDetailCache::Instance().storeRouteDetail(routeInfoDetail_, routeInfo_.routeID);
}

// Nothing is left to do, as removeFavorite has already updated the device's list, the status and
// the cache.
void RouteDetailViewController::routeFavoriteRemoveSuccessed(int) {}
