/*
 * Runs the route list's four drop-down filters: a row of buttons, one shared option list, and the
 * dimmed cover that holds the list. Pressing a button copies that filter's options, sizes the list
 * to them and slides the cover down from behind the bar. Choosing a row compares it with the
 * delegate's present criteria, closes the list, retitles the button and hands back changed
 * criteria only if the value differs. The open button, the current filter and the copied options
 * are shared state that the table callbacks read, so they have to change together.
 */
#include "browse/routelist/RouteListPickerManager.h"

#include "model/WandeloSearchInfo.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPropertyAnimation>

namespace {
const QString kCellId = QStringLiteral("PickerListCell");
// The open list rests against the bottom edge of the buttons.
constexpr int kListTop = RouteListPickerManager::kButtonTop + RouteListPickerManager::kButtonHeight;  // 37
// Holds only until a list is first opened, as updateAndShowPickListView sets the height from the
// options before showing it.
constexpr int kInitialListHeight = 270;
constexpr int kShadowHeight = 5;
constexpr qreal kGapAfterArrow = 5;  // between an arrow and the next button's title

// Makes a new view on each call, since a widget has one parent and cannot serve several cells.
ImageView *rowBackground(const QString &name)
{
    auto *view = new ImageView;
    view->setImage(Images::named(name));
    view->setContentMode(ImageView::ContentMode::ScaleToFill);
    return view;
}
}

// The bar's background must come first: the buttons are stacked above it by being made later, and
// the cover is then placed beneath it.
RouteListPickerManager::RouteListPickerManager(ViewController *screen, RouteListHeaderDelegate *delegate)
    : routeListViewCtrller_(screen), delegate_(delegate)
{
    setupBackgroundView();
    setupDetailPickerViews();
}

// The animation belongs to the manager, but the cover it moves is a child of the screen's view, so
// the movement is ended here explicitly.
RouteListPickerManager::~RouteListPickerManager()
{
    if (slide_)
        slide_->stop();
}

// The title a button carries while its filter restricts nothing, both at the start and after an
// option with the value "0" is chosen.
QString RouteListPickerManager::defaultTitle(Filter filter)
{
    switch (filter) {
    case Filter::Destination: return QStringLiteral("目的地");
    case Filter::DayCount: return QStringLiteral("行程天数");
    case Filter::RouteType2: return QStringLiteral("出游方式");
    case Filter::OrderBy: return QStringLiteral("排序");
    }
    return {};
}

// Filter's values serve as array indexes, so they must run from 0 to 3 in the order in which the
// buttons are made.
Button *RouteListPickerManager::button(Filter filter) const { return buttons_[int(filter)]; }

void RouteListPickerManager::setupBackgroundView()
{
    QWidget *view = routeListViewCtrller_->view();
    headerBackgroundView_ = new ImageView(view);
    headerBackgroundView_->setObjectName(QStringLiteral("routeListPickerHeader"));
    headerBackgroundView_->setImage(Images::named(QStringLiteral("routelist_header_bg")));
    headerBackgroundView_->setGeometry(0, 0, DeviceProfile::current().screenWidth(), kBarHeight);
    headerBackgroundView_->show();
}

// Geometry and arrow are set before the title, because setButtonTitle works out the room for the
// text from the button's width and the image's width.
Button *RouteListPickerManager::btnWithSelectorLayout(const QString &title, int x, int width)
{
    auto *b = new Button(routeListViewCtrller_->view());
    b->setGeometry(x, kButtonTop, width, kButtonHeight);
    b->setBackgroundImage(
        StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("routelist_header_btn_bg_selected")), 10, 10),
        Button::State::Selected);
    b->setContentHorizontalAlignment(Button::HorizontalAlignment::Left);
    b->setImage(Images::named(QStringLiteral("selector_arrow")));
    b->setTitleColor(Qt::black);
    setButtonTitle(b, title);
    b->show();
    return b;
}

// The title in the largest font, then the tightest letter spacing, that leaves room for the
// arrow and a gap before the next button within the button ("10日游及以上" takes 11 points
// with 1 point less between letters); a title too long even then is cut short, and the arrow
// still shows.
void RouteListPickerManager::setButtonTitle(Button *button, const QString &title)
{
    struct Fit {
        int size;
        qreal spacing;
    };
    // Tried from the top and the first fit wins, so the entries must run from the most to the
    // least readable. The last one is also what remains for a title that fits nowhere.
    static constexpr Fit kFits[] = {{15, 0}, {14, 0}, {13, 0}, {12, 0}, {12, -0.5}, {12, -1}, {11, -1}};
    // A 77-point button with a 12-point arrow, for example, leaves 77 - 12 - 5 = 60 points for the
    // text. A title 64 wide at size 15 and 59 wide at size 14 would then get size 14.
    const qreal room = button->width() - button->imageWidth() - kGapAfterArrow;
    QFont font;
    for (const Fit &fit : kFits) {
        font = UiStyle::font(fit.size);
        font.setLetterSpacing(QFont::AbsoluteSpacing, fit.spacing);
        if (QFontMetricsF(font).horizontalAdvance(title) <= room)
            break;
    }
    button->setFont(font);
    // A title that fitted in the loop passes through unchanged; only one wider than the room in
    // the last font gets an ellipsis.
    button->setTitle(QFontMetricsF(font).elidedText(title, Qt::ElideRight, room));
    button->layoutImageRightOfText(0);
}

void RouteListPickerManager::setupDetailPickerViews()
{
    QWidget *view = routeListViewCtrller_->view();
    const int screenWidth = DeviceProfile::current().screenWidth();
    // Whole-number division: at width 320 each button is 310 / 4 = 77 wide, and they start at 5,
    // 82, 159 and 236. The last ends at 313, so the right margin is 7 instead of 5.
    const int w = (screenWidth - 10) / 4;
    // Must follow the order of Filter's values, as the loop uses the same k for the name and the
    // filter.
    static const char *const names[] = {"destinationSelectBtn", "routeDayCountSelectBtn", "routeType2SelectBtn",
                                        "orderBySelectBtn"};
    int x = 5;
    for (int k = 0; k < 4; ++k) {
        const auto filter = Filter(k);
        buttons_[k] = btnWithSelectorLayout(defaultTitle(filter), x, w);
        buttons_[k]->setObjectName(QString::fromLatin1(names[k]));
        // The filter is captured by value, so each button keeps its own after the loop has moved
        // on.
        connect(buttons_[k], &Button::clicked, this, [this, filter] { buttonPressed(filter); });
        x += w;
    }

    viewToHideSelectorList_ = new Button(view);
    viewToHideSelectorList_->setObjectName(QStringLiteral("viewToHideSelectorList"));
    // Twice the screen height, because the slide starts with the cover raised by the list's
    // height; its lower end must still reach the bottom of the screen then.
    viewToHideSelectorList_->setGeometry(0, kListTop, screenWidth, 2 * DeviceProfile::current().screenHeight());
    viewToHideSelectorList_->setAutoFillBackground(true);
    QPalette dim = viewToHideSelectorList_->palette();
    // An alpha of 7/15, about 0.47, lets a little more than half of the route list show through.
    // Both palette roles get the colour, so the automatic fill is dim whichever of the two the
    // widget uses as its background role.
    dim.setColor(QPalette::Window, QColor::fromRgbF(0, 0, 0, 7.0 / 15.0));
    dim.setColor(QPalette::Button, QColor::fromRgbF(0, 0, 0, 7.0 / 15.0));
    viewToHideSelectorList_->setPalette(dim);
    viewToHideSelectorList_->hide();
    // Puts the cover below the bar, and so below the buttons too, which lets the list come out
    // from behind them and leaves the buttons free to be pressed while it is open.
    viewToHideSelectorList_->stackUnder(headerBackgroundView_);
    connect(viewToHideSelectorList_, &Button::clicked, this, &RouteListPickerManager::backgroundPressed);

    // List and shadow are children of the cover, so moving or hiding the cover takes them with it
    // and one animation is enough.
    routePickerSourceListView_ = new TableView(TableView::Style::Plain, viewToHideSelectorList_);
    routePickerSourceListView_->setObjectName(QStringLiteral("routePickerSourceListView"));
    routePickerSourceListView_->setGeometry(0, 0, screenWidth, kInitialListHeight);
    routePickerSourceListView_->setBackgroundColor(Qt::white);
    routePickerSourceListView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    routePickerSourceListView_->setBounces(true);
    routePickerSourceListView_->setDataSource(this);
    routePickerSourceListView_->setDelegate(this);

    routePickerSourceListFooterView_ = new ImageView(viewToHideSelectorList_);
    routePickerSourceListFooterView_->setImage(Images::named(QStringLiteral("routelist_picker_listview_footer_bg")));
    routePickerSourceListFooterView_->setGeometry(0, 0, screenWidth, kShadowHeight);
}

// These four have the same effect as a click on the matching button, including closing its list if
// that is open.
void RouteListPickerManager::destinationSelectBtnPress() { buttonPressed(Filter::Destination); }
void RouteListPickerManager::routeDayCountSelectBtnPress() { buttonPressed(Filter::DayCount); }
void RouteListPickerManager::routeType2SelectBtnPress() { buttonPressed(Filter::RouteType2); }
void RouteListPickerManager::orderbySelectBtnPress() { buttonPressed(Filter::OrderBy); }

void RouteListPickerManager::buttonPressed(Filter filter)
{
    Button *b = button(filter);
    // A second press on the open filter closes it. The button stays the current one, but the cover
    // is now hidden, so a third press fails this test and opens the list again.
    if (b == currentRouteListPickerBtn_ && !viewToHideSelectorList_->isHidden()) {
        viewToHideSelectorList_->hide();
        b->setSelected(false);
        return;
    }
    if (currentRouteListPickerBtn_)
        currentRouteListPickerBtn_->setSelected(false);
    currentRouteListPickerBtn_ = b;
    // Changes together with the options taken below: isTicked and didSelectRowAtIndexPath use
    // currentFilter_ to decide which criterion a row of shownOptions_ belongs to.
    currentFilter_ = filter;
    b->setSelected(true);
    takeShownOptions(filter);
    if (!shownOptions_.isEmpty()) {
        updateAndShowPickListView();
    } else {
        // No options yet: the button stays selected, and a list another button opened closes
        // rather than go on offering options of that other filter.
        viewToHideSelectorList_->hide();
    }
}

// The rows are served from these copies and not from routePickInfo_, so what a row shows and what
// choosing it applies come from the same list. For destinations two lists are filled in step:
// shownOptions_ for display and comparison, shownDestinations_ for the full entry at the same
// index.
void RouteListPickerManager::takeShownOptions(Filter filter)
{
    shownDestinations_.clear();
    shownOptions_.clear();
    switch (filter) {
    case Filter::Destination:
        shownDestinations_ = routePickInfo_.destinationList;
        for (const WandeloPickDestinationCell &d : std::as_const(shownDestinations_))
            shownOptions_.append(d);
        break;
    case Filter::DayCount: shownOptions_ = routePickInfo_.routeDayCountList; break;
    case Filter::RouteType2: shownOptions_ = routePickInfo_.routeType2List; break;
    case Filter::OrderBy: shownOptions_ = routePickInfo_.orderByList; break;
    }
}

void RouteListPickerManager::updateAndShowPickListView()
{
    // Comes before the slide, whose starting point is worked out from the list's height.
    updateTableViewFrameByCurrentPicker();
    viewToHideSelectorList_->show();
    routePickerSourceListView_->reloadData();
    showPickerListView(true);
}

void RouteListPickerManager::updateTableViewFrameByCurrentPicker()
{
    const auto n = currentRouteListPickerBtn_ ? shownOptions_.size() : 0;
    // Up to kShortListRows options the list is exactly as high as its rows; with more it keeps a
    // fixed height and the rest is reached by scrolling.
    const int height = n <= kShortListRows ? kOptionRowHeight * int(n) : int(kTallListHeight);
    QRect frame = routePickerSourceListView_->geometry();
    frame.setHeight(height);
    routePickerSourceListView_->setGeometry(frame);
    // QRect::bottom() is the last line inside the rectangle, so one is added: a list of height 270
    // at y = 0 has its bottom at 269 and the shadow at 270.
    routePickerSourceListFooterView_->move(0, frame.bottom() + 1);
}

// The list comes down from under the bar.
void RouteListPickerManager::showPickerListView(bool animated)
{
    // A slide still running would go on setting the position against the new one.
    if (slide_)
        slide_->stop();
    const QPoint rest(0, kListTop);
    if (!animated) {
        viewToHideSelectorList_->move(rest);
        return;
    }
    // With a list 270 high the cover starts at y = 37 - 270 = -233, which puts the list's lower
    // edge at the resting line, and travels down to 37.
    viewToHideSelectorList_->move(rest - QPoint(0, routePickerSourceListView_->height()));
    auto *slide = new QPropertyAnimation(viewToHideSelectorList_, "pos", this);
    slide_ = slide;
    slide->setDuration(kSlideMs);
    slide->setStartValue(viewToHideSelectorList_->pos());
    slide->setEndValue(rest);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    // The animation is deleted once it stops, at its end or through stop(), which is why slide_ is
    // tested before it is used.
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// Stopping leaves the cover wherever the slide had got to, so it is put back at its resting place
// before it is hidden.
void RouteListPickerManager::hideList()
{
    if (slide_)
        slide_->stop();
    viewToHideSelectorList_->move(0, kListTop);
    viewToHideSelectorList_->hide();
}

// A press on the dimmed area closes the list and leaves the criteria as they are. With no current
// button the table then reports no rows.
void RouteListPickerManager::backgroundPressed()
{
    if (currentRouteListPickerBtn_)
        currentRouteListPickerBtn_->setSelected(false);
    currentRouteListPickerBtn_ = nullptr;
    hideList();
}

int RouteListPickerManager::numberOfRowsInSection(TableView *, int)
{
    return currentRouteListPickerBtn_ ? int(shownOptions_.size()) : 0;
}

// Options are matched by propertyValue, not by the name shown. If no destination has been picked,
// the first row counts as the chosen one; the other filters have no such default and may tick
// nothing.
bool RouteListPickerManager::isTicked(int row) const
{
    if (!delegate_ || row >= shownOptions_.size())
        return false;
    const WandeloSearchInfo &criteria = delegate_->routeListCriteria();
    const QString value = shownOptions_.at(row).propertyValue;
    switch (currentFilter_) {
    case Filter::Destination:
        return criteria.pickDestination ? criteria.pickDestination->propertyValue == value : row == 0;
    case Filter::DayCount: return criteria.routeDayCountProperty.propertyValue == value;
    case Filter::RouteType2: return criteria.routeType2Property.propertyValue == value;
    case Filter::OrderBy: return criteria.orderByProperty.propertyValue == value;
    }
    return false;
}

TableViewCell *RouteListPickerManager::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Default, kCellId);
        cell->setBackgroundView(rowBackground(QStringLiteral("routelist_picker_listview_cell_normal_bg")));
        cell->setSelectedBackgroundView(rowBackground(QStringLiteral("routelist_picker_listview_cell_highlight_bg")));
        cell->textLabel()->setFont(UiStyle::font(16));
        QPalette p = cell->textLabel()->palette();
        p.setColor(QPalette::WindowText, UiStyle::text());
        cell->textLabel()->setPalette(p);
    }
    // A row beyond the options gets an empty text instead of an invalid access.
    const bool inRange = indexPath.row < shownOptions_.size();
    cell->textLabel()->setText(inRange ? shownOptions_.at(indexPath.row).propertyName : QString());
    if (isTicked(indexPath.row)) {
        auto *tick = new ImageView(Images::named(QStringLiteral("routelist_picker_listview_cell_selected_icon")));
        tick->setObjectName(QStringLiteral("pickerTick"));
        tick->sizeToFit();
        cell->setAccessoryView(tick);
    } else {
        // A reused cell may still carry the tick of the row it showed before, so it has to be
        // cleared.
        cell->setAccessoryView(nullptr);
    }
    return cell;
}

void RouteListPickerManager::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    if (!currentRouteListPickerBtn_ || !delegate_ || indexPath.row >= shownOptions_.size())
        return;
    // A working copy: the screen's own criteria stay untouched until the delegate is given the
    // changed ones.
    WandeloSearchInfo criteria = delegate_->routeListCriteria();
    const BusiDataProperty option = shownOptions_.at(indexPath.row);
    bool changed = false;
    switch (currentFilter_) {
    case Filter::Destination:
        // Without an earlier pick there is nothing to compare with, so choosing the first row
        // counts as a change even though it is shown ticked.
        if (!criteria.pickDestination || criteria.pickDestination->propertyValue != option.propertyValue) {
            criteria.pickDestination = shownDestinations_.at(indexPath.row);
            changed = true;
        }
        break;
    case Filter::DayCount:
        changed = criteria.routeDayCountProperty.propertyValue != option.propertyValue;
        if (changed)
            criteria.routeDayCountProperty = option;
        break;
    case Filter::RouteType2:
        changed = criteria.routeType2Property.propertyValue != option.propertyValue;
        if (changed)
            criteria.routeType2Property = option;
        break;
    case Filter::OrderBy:
        changed = criteria.orderByProperty.propertyValue != option.propertyValue;
        if (changed)
            criteria.orderByProperty = option;
        break;
    }

    Button *b = currentRouteListPickerBtn_;
    // The value "0" brings back the filter's own title: a day-count option with that value shows
    // "行程天数", while another shows its own name, such as "10日游及以上".
    const QString title = option.propertyValue != QLatin1String("0") ? option.propertyName : defaultTitle(currentFilter_);
    tableView->deselectRowAtIndexPath(indexPath, false);
    hideList();
    setButtonTitle(b, title);
    b->setSelected(false);
    currentRouteListPickerBtn_ = nullptr;
    // Called last, when the list is closed and no button is current, so the delegate finds the
    // manager in its resting state. Choosing the value already in force closes the list without a
    // new request.
    if (changed && delegate_)
        delegate_->routeListCriteriaChanged(criteria);
}
