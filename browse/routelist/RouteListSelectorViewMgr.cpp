/*
 * Puts sort buttons, a route count button and a sliding keyword bar at the top of the list screen,
 * and a filter panel in the window behind the navigation stack. Sorting, keyword and panel work on
 * the delegate's criteria: a method fetches a copy, changes its own fields and hands the copy
 * back, sorting through routeListCriteriaChanged, the other two through routeListKeywordSearched.
 * Choices in the panel are kept in the curSelect fields and reach the criteria only when
 * confirmed. The panel is built on first opening, since it needs the window the screen sits in.
 */
#include "browse/routelist/RouteListSelectorViewMgr.h"

#include "browse/routelist/RouteListSelectorGroupCell.h"
#include "core/BusiDataDefine.h"
#include "model/WandeloList.h"
#include "model/WandeloSearchInfo.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/CustomSearchBar.h"
#include "uikit/PatternBackground.h"
#include "uikit/UINavigationBarCustom.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>

namespace {
constexpr int kHeaderHeight = 45;
constexpr int kSortTop = 3;
constexpr int kSortWidth = 64;
constexpr int kSortHeight = 34;
constexpr int kCountLeft = 213;
constexpr int kSearchBarHeight = 38;
constexpr int kStatusBarHeight = DeviceProfile::kStatusBarHeight;
constexpr int kTitleStripHeight = 44;
constexpr int kShadowWidth = 10;
const QColor kDimming = QColor::fromRgbF(0, 0, 0, 7.0 / 15.0);

int screenWidth() { return DeviceProfile::current().screenWidth(); }
int screenHeight() { return DeviceProfile::current().screenHeight(); }

// A view filled with a picture repeated over it.
QWidget *tiledView(const QString &picture, QWidget *parent)
{
    auto *view = new QWidget(parent);
    PatternBackground::fill(view, picture);
    return view;
}

// A control that dims what is under it.
Button *dimmingControl(QWidget *parent)
{
    auto *control = new Button(parent);
    control->setAutoFillBackground(true);
    QPalette p = control->palette();
    p.setColor(QPalette::Window, kDimming);
    p.setColor(QPalette::Button, kDimming);
    control->setPalette(p);
    control->hide();
    return control;
}
}

// The screen must be non-null here, as its view receives the controls. setupBackgroundView has to
// run before setupListTitlebarView: the buttons lie above the header picture because they are
// created later, and the keyword bar's dimming layer is stacked under that picture explicitly.
// setupModel only fills the lists and first choices, which setupSelectorViews needs later.
RouteListSelectorViewMgr::RouteListSelectorViewMgr(ViewController *screen, RouteListHeaderDelegate *delegate)
    : routeListViewCtrller_(screen), delegate_(delegate)
{
    setupModel();
    setupBackgroundView();
    setupShowSelectorBtn();
    setupListTitlebarView();
}

RouteListSelectorViewMgr::~RouteListSelectorViewMgr()
{
    if (panelSlide_)
        panelSlide_->stop();
    if (searchBarSlide_)
        searchBarSlide_->stop();
    // The panel's views were put into the window: they leave it with the screen, and the
    // navigation stack goes back to its place when the panel was open.
    if (selectorShown_ && navView_)
        navView_->move(navRestPos_);
    // If the panel was never opened these pointers are null and deleting them does nothing. The
    // group cells go with selectorView_, under which their holder was created.
    for (QWidget *w : {static_cast<QWidget *>(hideSelectorCtrl_.data()), titleBgView_.data(),
                       static_cast<QWidget *>(selectorView_.data()), navShadow_.data()})
        delete w;
}

// The first entry of each list is the initial choice, and an empty list leaves its choice unset.
// Day counts and cost ranges exist per route type, so both are looked up by the first type's value
// and stay empty when there is no type. The group cells start with index 0, which matches these
// choices.
void RouteListSelectorViewMgr::setupModel()
{
    const BusiDataDefine &config = BusiDataDefine::Instance();
    routeTypeArray_ = config.routeTypeArr();
    routeType2Array_ = config.routeType2Arr();
    curSelectRouteType_.reset();
    if (!routeTypeArray_.isEmpty())
        curSelectRouteType_ = routeTypeArray_.first();
    curSelectRouteType2_.reset();
    if (!routeType2Array_.isEmpty())
        curSelectRouteType2_ = routeType2Array_.first();
    routeDayCountArray_.clear();
    routeCostRangeArray_.clear();
    if (curSelectRouteType_) {
        routeDayCountArray_ = config.routeDayCountArr(curSelectRouteType_->propertyValue);
        routeCostRangeArray_ = config.routeCostRangeArr(curSelectRouteType_->propertyValue);
    }
    curSelectRouteDayCount_.reset();
    if (!routeDayCountArray_.isEmpty())
        curSelectRouteDayCount_ = routeDayCountArray_.first();
    curSelectRouteCostRange_.reset();
    if (!routeCostRangeArray_.isEmpty())
        curSelectRouteCostRange_ = routeCostRangeArray_.first();
}

Button *RouteListSelectorViewMgr::btnWithOrderbyLayout(int x, const QString &title, const QString &normalImage,
                                                       const QString &selectedImage)
{
    auto *b = new Button(routeListViewCtrller_->view());
    b->setGeometry(x, kSortTop, kSortWidth, kSortHeight);
    b->setBackgroundImage(
        StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("routelist_header_btn_bg_selected")), 10, 10),
        Button::State::Selected);
    b->setFont(UiStyle::font(15));
    b->setTitle(title);
    b->setTitleColor(Qt::black);
    b->setImage(Images::named(normalImage));
    if (!selectedImage.isEmpty())
        b->setImage(Images::named(selectedImage), Button::State::Selected);
    b->setContentHorizontalAlignment(Button::HorizontalAlignment::Center);
    b->centerButtonAndImageWithSpacing(4);
    b->show();
    return b;
}

void RouteListSelectorViewMgr::setupBackgroundView()
{
    QWidget *view = routeListViewCtrller_->view();
    headerBackgroundView_ = new ImageView(view);
    headerBackgroundView_->setObjectName(QStringLiteral("routeListSelectorHeader"));
    headerBackgroundView_->setImage(Images::named(QStringLiteral("routelist_header_bg")));
    headerBackgroundView_->setGeometry(0, 0, screenWidth(), kHeaderHeight);
    headerBackgroundView_->show();
}

void RouteListSelectorViewMgr::setupShowSelectorBtn()
{
    Button *filter = UINavigationBarCustom::customNavigationCtrllerRightItemWithDefaultImage(routeListViewCtrller_,
                                                                                              QStringLiteral("筛选"));
    filter->setObjectName(QStringLiteral("showSelectorBtn"));
    connect(filter, &Button::clicked, this, &RouteListSelectorViewMgr::showSelectorBtnPress);
}

void RouteListSelectorViewMgr::setupListTitlebarView()
{
    QWidget *view = routeListViewCtrller_->view();
    const int w = screenWidth();

    orderByDefaultBtn_ = btnWithOrderbyLayout(6, QStringLiteral("默认"), QStringLiteral("routelist_header_orderby_default_normal"),
                                              QStringLiteral("routelist_header_orderby_default_selected"));
    orderByDefaultBtn_->setObjectName(QStringLiteral("orderByDefaultBtn"));
    connect(orderByDefaultBtn_, &Button::clicked, this, &RouteListSelectorViewMgr::orderByDefaultBtnPressed);
    orderByPriceBtn_ = btnWithOrderbyLayout(75, QStringLiteral("价格"), QStringLiteral("routelist_header_orderby_price_normal"),
                                            QStringLiteral("routelist_header_orderby_price_increase"));
    orderByPriceBtn_->setObjectName(QStringLiteral("orderByPriceBtn"));
    connect(orderByPriceBtn_, &Button::clicked, this, &RouteListSelectorViewMgr::orderByPriceBtnPressed);
    orderByHotBtn_ = btnWithOrderbyLayout(144, QStringLiteral("人气"), QStringLiteral("routelist_header_orderby_hot_normal"),
                                          QStringLiteral("routelist_header_orderby_hot_selected"));
    orderByHotBtn_->setObjectName(QStringLiteral("orderByHotBtn"));
    connect(orderByHotBtn_, &Button::clicked, this, &RouteListSelectorViewMgr::orderByHotBtnPressed);

    searchSummaryBtn_ = btnWithOrderbyLayout(kCountLeft, QStringLiteral("0条线路"),
                                             QStringLiteral("routelist_header_search_icon"), QString());
    searchSummaryBtn_->setObjectName(QStringLiteral("searchSummaryBtn"));
    // The shared layout gave it the sort buttons' width of 64; here it gets the rest of the row
    // less a margin of 8, on a 320 wide screen 320 - 213 - 8 = 99.
    searchSummaryBtn_->setGeometry(kCountLeft, kSortTop, w - kCountLeft - 8, kSortHeight);
    connect(searchSummaryBtn_, &Button::clicked, this, &RouteListSelectorViewMgr::searchSummaryBtnPressed);

    orderByDefaultBtn_->setSelected(true);
    currentSelectedOrderByBtn_ = orderByDefaultBtn_;
    currentRouteListOrderBy_ = 0;

    searchBar_ = new CustomSearchBar(QRect(w, 0, w, kSearchBarHeight), view);
    searchBar_->setObjectName(QStringLiteral("routeListSearchBar"));
    searchBar_->setDelegate(this);
    searchBar_->setShowsCancelButton(true);
    if (delegate_)
        searchBar_->setText(delegate_->routeListCriteria().keyword);
    searchBar_->setBackgroundImage(QImage(), 2);
    searchBar_->clearBackground();
    searchBar_->SearchBar::setBackgroundImage(Images::named(QStringLiteral("routelist_header_bg")));
    searchBar_->show();

    viewToHideSearchbar_ = dimmingControl(view);
    viewToHideSearchbar_->setObjectName(QStringLiteral("viewToHideSearchbar"));
    // The layer begins at 40 while the header reaches down to 45; stacked under the header
    // picture, its first 5 pixels are covered, so no gap can open between the two.
    viewToHideSearchbar_->setGeometry(0, 40, w, screenHeight() - 43);
    viewToHideSearchbar_->stackUnder(headerBackgroundView_);
    connect(viewToHideSearchbar_, &Button::clicked, this, &RouteListSelectorViewMgr::hideSearchBar);
}

void RouteListSelectorViewMgr::updateWithRouteListInfo(const WandeloList &list)
{
    // Counts up to 9999 are written out; above that the number is rounded to whole units of ten
    // thousand, so 12345 reads 1万 and 16000 reads 2万.
    const double c = list.routeCount;
    const QString title = c > 9999 ? QString::asprintf("%.0f", c / 10000) + QStringLiteral("万条线路")
                                   : QString::asprintf("%.0f", c) + QStringLiteral("条线路");
    searchSummaryBtn_->setTitle(title);
    searchSummaryBtn_->centerButtonAndImageWithSpacing(4);
}

// Sort orders.

void RouteListSelectorViewMgr::selectOrderByButton(Button *button)
{
    if (currentSelectedOrderByBtn_ && currentSelectedOrderByBtn_ != button)
        currentSelectedOrderByBtn_->setSelected(false);
    button->setSelected(true);
    currentSelectedOrderByBtn_ = button;
}

void RouteListSelectorViewMgr::orderByDefaultBtnPressed()
{
    if (currentRouteListOrderBy_ == 0)
        return;
    currentRouteListOrderBy_ = 0;
    requestRouteListWithOrderbyValue(0);
    selectOrderByButton(orderByDefaultBtn_);
}

// From any other order the first press gives 2, ascending; pressing again alternates 4, 2, 4.
// After a detour over another order it starts at 2 again, and the selected picture is set with it,
// because it may still be the decrease picture from before.
void RouteListSelectorViewMgr::orderByPriceBtnPressed()
{
    if (currentRouteListOrderBy_ == 2) {
        currentRouteListOrderBy_ = 4;
        orderByPriceBtn_->setImage(Images::named(QStringLiteral("routelist_header_orderby_price_decrease")),
                                   Button::State::Selected);
    } else {
        currentRouteListOrderBy_ = 2;
        orderByPriceBtn_->setImage(Images::named(QStringLiteral("routelist_header_orderby_price_increase")),
                                   Button::State::Selected);
    }
    selectOrderByButton(orderByPriceBtn_);
    requestRouteListWithOrderbyValue(currentRouteListOrderBy_);
}

void RouteListSelectorViewMgr::orderByHotBtnPressed()
{
    if (currentRouteListOrderBy_ == 3)
        return;
    currentRouteListOrderBy_ = 3;
    requestRouteListWithOrderbyValue(3);
    selectOrderByButton(orderByHotBtn_);
}

// Replaces only the sort order in a copy of the criteria, so keyword and filters stay as they are.
// Order 0 goes out with an empty name and the value "0", descending price with its name and "4".
void RouteListSelectorViewMgr::requestRouteListWithOrderbyValue(int orderBy)
{
    if (!delegate_)
        return;
    QString name;
    switch (orderBy) {
    case 2: name = QStringLiteral("价格升序"); break;
    case 3: name = QStringLiteral("热门"); break;
    case 4: name = QStringLiteral("价格降序"); break;
    default: break;
    }
    WandeloSearchInfo criteria = delegate_->routeListCriteria();
    criteria.orderByProperty = BusiDataProperty(name, QString::number(orderBy));
    delegate_->routeListCriteriaChanged(criteria);
}

// Keyword bar.

void RouteListSelectorViewMgr::searchSummaryBtnPressed()
{
    // Text left in the bar from an earlier visit is kept; only an empty bar is refilled from the
    // criteria.
    if (searchBar_->text().isEmpty() && delegate_)
        searchBar_->setText(delegate_->routeListCriteria().keyword);
    showSearchBarAnimate();
}

// The older slide is stopped before a new one drives the same position. The start value is where
// the bar is now, so hiding it halfway through its entry sends it back from there without a jump.
void RouteListSelectorViewMgr::moveSearchBar(int x)
{
    if (searchBarSlide_)
        searchBarSlide_->stop();
    auto *slide = new QPropertyAnimation(searchBar_, "pos", this);
    searchBarSlide_ = slide;
    slide->setDuration(kSlideMs);
    slide->setStartValue(searchBar_->pos());
    slide->setEndValue(QPoint(x, 0));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void RouteListSelectorViewMgr::showSearchBarAnimate()
{
    moveSearchBar(0);
    searchBar_->raise();
    searchBar_->becomeFirstResponder();
    viewToHideSearchbar_->show();
}

void RouteListSelectorViewMgr::hideSearchBarAnimate()
{
    moveSearchBar(screenWidth());
    searchBar_->resignFirstResponder();
    viewToHideSearchbar_->hide();
}

void RouteListSelectorViewMgr::hideSearchBar() { hideSearchBarAnimate(); }

// An empty text is ignored here and leaves the bar open; searchWithCurrentSelect, by contrast,
// takes an empty text over and so drops the keyword.
void RouteListSelectorViewMgr::searchBarSearchButtonClicked(SearchBar *searchBar)
{
    const QString text = searchBar->text();
    if (text.isEmpty() || !delegate_)
        return;
    WandeloSearchInfo criteria = delegate_->routeListCriteria();
    criteria.keyword = text;
    delegate_->routeListKeywordSearched(criteria);
    hideSearchBarAnimate();
}

void RouteListSelectorViewMgr::searchBarCancelButtonClicked(SearchBar *) { hideSearchBarAnimate(); }

// Filter panel.

QWidget *RouteListSelectorViewMgr::navigationView() const
{
    return routeListViewCtrller_ ? routeListViewCtrller_->navigationController() : nullptr;
}

// Panel, title strip and shadow become siblings of the navigation stack in its window, so that
// they can lie beneath it. If the stack is itself the window, there is no common parent and
// nothing is built; selectorView_ then stays null, showSelector gives up and the next press tries
// again.
void RouteListSelectorViewMgr::setupSelectorViews()
{
    QWidget *nav = navigationView();
    QWidget *window = nav ? nav->window() : nullptr;
    if (!window || window == nav)
        return;
    const int w = screenWidth(), h = screenHeight();
    const int panelWidth = w - kUncoveredWidth;

    // Covers the strip of the navigation stack that stays in view while the panel is open, so a
    // press there closes the panel rather than reaching the list.
    hideSelectorCtrl_ = new Button(window);
    hideSelectorCtrl_->setObjectName(QStringLiteral("hideSelectorCtrl"));
    hideSelectorCtrl_->setGeometry(0, 0, kUncoveredWidth, h);
    hideSelectorCtrl_->hide();
    connect(hideSelectorCtrl_, &Button::pressed, this, &RouteListSelectorViewMgr::hideSelectorPress);

    titleBgView_ = tiledView(QStringLiteral("routelist_selector_title_bg"), window);
    titleBgView_->setObjectName(QStringLiteral("selectorTitleBgView"));
    titleBgView_->setGeometry(w, kStatusBarHeight, panelWidth, kTitleStripHeight);
    auto *confirm = new Button(titleBgView_);
    confirm->setObjectName(QStringLiteral("confirmBtn"));
    // Coordinates count from the title strip: with 320 less 66 the strip is 254 wide, the button
    // starts at 194 and ends at 248, which leaves 6 at the right.
    confirm->setGeometry(w - kUncoveredWidth - 60, 6, 54, 32);
    confirm->setBackgroundImage(
        StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("routelist_selector_title_btn_bg")), 10, 10));
    confirm->setFont(UiStyle::font(13));
    confirm->setTitle(QStringLiteral("确定"));
    confirm->setTitleColor(Qt::black);
    connect(confirm, &Button::clicked, this, &RouteListSelectorViewMgr::confirmBtnPress);
    titleBgView_->show();
    // Being lowered keeps the strip behind the navigation stack wherever the two meet;
    // selectorView_ is lowered for the same reason.
    titleBgView_->lower();

    selectorView_ = new TableView(TableView::Style::Plain, window);
    selectorView_->setObjectName(QStringLiteral("selectorView"));
    selectorView_->setGeometry(w, kStatusBarHeight + kTitleStripHeight, panelWidth, h - kStatusBarHeight - kTitleStripHeight);
    selectorView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    selectorView_->setBackgroundView(tiledView(QStringLiteral("routelist_selector_bg"), nullptr));
    selectorView_->setBounces(false);
    selectorView_->setAllowsSelection(false);
    // The groups exist before the table has asked for them; the hidden holder gives them a parent
    // and keeps them from showing as loose views.
    groupHolder_ = new QWidget(selectorView_);
    groupHolder_->hide();

    // The number given to each group is also its row in the panel and its case in groupCell and
    // subCellDidSelectedAt; a reordering must change all of them together.
    routeTypeGroupCell_ = new RouteListSelectorGroupCell(QStringLiteral("出游范围"), routeTypeArray_, 0, groupHolder_);
    routeDayCountGroupCell_ = new RouteListSelectorGroupCell(QStringLiteral("行程天数"), routeDayCountArray_, 1, groupHolder_);
    routeCostGroupCell_ = new RouteListSelectorGroupCell(QStringLiteral("价格预算"), routeCostRangeArray_, 2, groupHolder_);
    routeType2GroupCell_ = new RouteListSelectorGroupCell(QStringLiteral("出发方式"), routeType2Array_, 3, groupHolder_);
    static const char *const names[] = {"routeTypeGroupCell", "routeDayCountGroupCell", "routeCostGroupCell",
                                        "routeType2GroupCell"};
    for (int tag = 0; tag < 4; ++tag) {
        groupCell(tag)->setObjectName(QString::fromLatin1(names[tag]));
        groupCell(tag)->setDelegate(this);
    }
    selectorView_->setDataSource(this);
    selectorView_->setDelegate(this);
    selectorView_->show();
    selectorView_->lower();

    // The shadow the navigation stack casts on the panel.
    navShadow_ = new QWidget(window);
    navShadow_->setAttribute(Qt::WA_StyledBackground);
    navShadow_->setAttribute(Qt::WA_TransparentForMouseEvents);
    navShadow_->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                             "stop:0 rgba(0,0,0,140), stop:1 rgba(0,0,0,0));"));
    navShadow_->hide();
    // Stacked directly under the navigation stack, the shadow lies above the lowered panel views
    // but not over the list.
    navShadow_->stackUnder(nav);
}

RouteListSelectorGroupCell *RouteListSelectorViewMgr::groupCell(int tag) const
{
    switch (tag) {
    case 0: return routeTypeGroupCell_;
    case 1: return routeDayCountGroupCell_;
    case 2: return routeCostGroupCell_;
    case 3: return routeType2GroupCell_;
    default: return nullptr;
    }
}

void RouteListSelectorViewMgr::showSelectorBtnPress() { showSelector(true); }

void RouteListSelectorViewMgr::hideSelectorPress() { hideSelector(true); }

void RouteListSelectorViewMgr::showSelector(bool animated)
{
    if (selectorShown_)
        return;
    if (!selectorView_)
        setupSelectorViews();
    QWidget *nav = navigationView();
    if (!selectorView_ || !nav)
        return;
    if (delegate_)
        delegate_->listSelectorWillShow();
    navView_ = nav;
    navRestPos_ = nav->pos();
    slidePanel(true, animated);
}

// A close counts as soon as it starts: selectorShown_ is cleared at the beginning of slidePanel,
// so a second press during the slide does not notify the delegate again.
void RouteListSelectorViewMgr::hideSelector(bool animated)
{
    if (!selectorShown_)
        return;
    if (delegate_)
        delegate_->listSelectorWillHide();
    slidePanel(false, animated);
}

void RouteListSelectorViewMgr::placeNavShadow()
{
    if (!navShadow_ || !navView_)
        return;
    // right() is the last column inside the rectangle, so 1 is added: a 320 wide stack moved to
    // -254 has right() = 65, and the shadow starts at 66, where the panel begins.
    const QRect nav = navView_->geometry();
    navShadow_->setGeometry(nav.right() + 1, nav.top(), kShadowWidth, nav.height());
}

// Stack and panel travel the same distance side by side. On a 320 wide screen with 66 left
// uncovered, opening moves the stack by 254 to the left and the panel from 320 to 66, so the
// stack's right edge and the panel's left edge stay together.
void RouteListSelectorViewMgr::slidePanel(bool open, bool animated)
{
    // Stopping a slide early does not emit finished, so the old slide's finish step is skipped and
    // cannot act on the new one.
    if (panelSlide_)
        panelSlide_->stop();
    selectorShown_ = open;
    const int w = screenWidth();
    const int panelLeft = open ? kUncoveredWidth : w;
    const QPoint navTarget = open ? navRestPos_ - QPoint(w - kUncoveredWidth, 0) : navRestPos_;
    const QPoint titleTarget(panelLeft, kStatusBarHeight);
    const QPoint tableTarget(panelLeft, kStatusBarHeight + kTitleStripHeight);

    hideSelectorCtrl_->setVisible(open);
    if (open) {
        hideSelectorCtrl_->raise();
        navShadow_->show();
    }
    // When closing, the shadow has to stay until the stack is back in place, so hiding it waits
    // for the end of the slide.
    const auto finish = [this, open] {
        if (!open && navShadow_)
            navShadow_->hide();
    };
    if (!animated) {
        navView_->move(navTarget);
        titleBgView_->move(titleTarget);
        selectorView_->move(tableTarget);
        placeNavShadow();
        finish();
        return;
    }
    auto *group = new QParallelAnimationGroup(this);
    panelSlide_ = group;
    const auto add = [group](QWidget *target, const QPoint &to) {
        auto *a = new QPropertyAnimation(target, "pos", group);
        a->setDuration(kSlideMs);
        a->setStartValue(target->pos());
        a->setEndValue(to);
        a->setEasingCurve(QEasingCurve::InOutQuad);
        group->addAnimation(a);
        return a;
    };
    QPropertyAnimation *navSlide = add(navView_, navTarget);
    // The shadow has no animation of its own and is placed again at each step of the stack.
    connect(navSlide, &QVariantAnimation::valueChanged, this, &RouteListSelectorViewMgr::placeNavShadow);
    add(titleBgView_, titleTarget);
    add(selectorView_, tableTarget);
    connect(group, &QAbstractAnimation::finished, this, finish);
    placeNavShadow();
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// Only records the choice; nothing is requested before the panel is confirmed. A row outside the
// group's list is ignored.
void RouteListSelectorViewMgr::subCellDidSelectedAt(int row, int groupTag)
{
    const BusiDataDefine &config = BusiDataDefine::Instance();
    switch (groupTag) {
    case 0: {
        if (row < 0 || row >= routeTypeArray_.size())
            return;
        curSelectRouteType_ = routeTypeArray_.at(row);
        const QString key = curSelectRouteType_->propertyValue;
        int index = 0;
        // The new type brings its own day counts and cost ranges. matchingOption carries the
        // former choices over where the new lists have the same value, and sets index to 0 first,
        // which lets one variable serve both lists.
        routeDayCountArray_ = config.routeDayCountArr(key);
        curSelectRouteDayCount_ = matchingOption(routeDayCountArray_, curSelectRouteDayCount_, &index);
        // This does not resize the row; the group that was tapped closes next, and its
        // groupExpanedStatusChanged call has the table fetch the heights again.
        routeDayCountGroupCell_->updateWithSubArray(routeDayCountArray_, index);
        routeCostRangeArray_ = config.routeCostRangeArr(key);
        curSelectRouteCostRange_ = matchingOption(routeCostRangeArray_, curSelectRouteCostRange_, &index);
        routeCostGroupCell_->updateWithSubArray(routeCostRangeArray_, index);
        break;
    }
    case 1:
        if (row >= 0 && row < routeDayCountArray_.size())
            curSelectRouteDayCount_ = routeDayCountArray_.at(row);
        break;
    case 2:
        if (row >= 0 && row < routeCostRangeArray_.size())
            curSelectRouteCostRange_ = routeCostRangeArray_.at(row);
        break;
    case 3:
        if (row >= 0 && row < routeType2Array_.size())
            curSelectRouteType2_ = routeType2Array_.at(row);
        break;
    default:
        break;
    }
}

// Values are compared as integers and the first match wins. With a current value of "3", a list
// holding "0", "2", "3" gives index 2; a list holding "0", "5" has no match and gives its first
// entry with index 0. A value that is not a number counts as 0. The entry returned comes from the
// new list, so its name does too.
std::optional<BusiDataProperty> RouteListSelectorViewMgr::matchingOption(const QList<BusiDataProperty> &list,
                                                                         const std::optional<BusiDataProperty> &current,
                                                                         int *index)
{
    *index = 0;
    if (list.isEmpty())
        return std::nullopt;
    if (current) {
        const int wanted = current->propertyValue.toInt();
        for (int i = 0; i < list.size(); ++i)
            if (list.at(i).propertyValue.toInt() == wanted) {
                *index = i;
                return list.at(i);
            }
    }
    return list.first();
}

void RouteListSelectorViewMgr::groupExpanedStatusChanged()
{
    // After the tap that changed the group has been handled: the rows move to their new heights.
    QTimer::singleShot(0, selectorView_, [table = selectorView_] {
        if (!table)
            return;
        // No rows are inserted or removed between the two calls; the update is there for the
        // heights, which come from groupVisibleHeight.
        table->beginUpdates();
        table->endUpdates();
    });
}

int RouteListSelectorViewMgr::numberOfRowsInSection(TableView *, int) { return 4; }

TableViewCell *RouteListSelectorViewMgr::cellForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // The same four cells are returned each time instead of reused ones, because each holds its
    // group's choice and open state.
    return groupCell(indexPath.row);
}

std::optional<int> RouteListSelectorViewMgr::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    RouteListSelectorGroupCell *cell = groupCell(indexPath.row);
    return cell ? cell->groupVisibleHeight() : 0;
}

// The search goes first and the panel closes after it, so the delegate has the new criteria before
// listSelectorWillHide. Hiding the keyword bar beforehand does not disturb the search: the bar is
// only moved away and its text can still be read.
void RouteListSelectorViewMgr::confirmBtnPress()
{
    hideSearchBarAnimate();
    searchWithCurrentSelect();
    hideSelector(true);
}

// The panel's choices and the keyword bar's text become the criteria; sort and destination stay.
// A group without options restricts nothing, and without route types the type stays as it is.
void RouteListSelectorViewMgr::searchWithCurrentSelect()
{
    if (!delegate_)
        return;
    WandeloSearchInfo criteria = delegate_->routeListCriteria();
    criteria.keyword = searchBar_->text();
    if (curSelectRouteType_ && !curSelectRouteType_->propertyValue.isEmpty())
        criteria.routeTypeProperty = *curSelectRouteType_;
    criteria.routeDayCountProperty = curSelectRouteDayCount_.value_or(BusiDataProperty::zero());
    criteria.routeCostRangeProperty = curSelectRouteCostRange_.value_or(BusiDataProperty::zero());
    criteria.routeType2Property = curSelectRouteType2_.value_or(BusiDataProperty::zero());
    delegate_->routeListKeywordSearched(criteria);
}
