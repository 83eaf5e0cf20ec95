#pragma once
#include "browse/routelist/RouteListHeaderDelegate.h"
#include "model/BusiDataProperty.h"
#include "model/WandeloPickDestinationCell.h"
#include "model/WandeloPickInfo.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"

#include <QList>
#include <QObject>
#include <QPointer>

class ImageView;
class QPropertyAnimation;
class TableView;

// The drop-down filters of the route list's normal mode: a bar of four buttons (destination,
// day count, route kind, sort order) under the navigation bar. Pressing one slides its options
// down over a dimmed screen; choosing one writes it into the screen's criteria, names it on
// the button and, when the choice changed, has the screen request its first page again. The
// options come from the screen's filter-options reply (routePickInfo). An open list keeps the
// options it was opened with until it closes, whatever reply arrives meanwhile.
class RouteListPickerManager final : public QObject, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    enum class Filter { Destination, DayCount, RouteType2, OrderBy };

    static constexpr int kBarHeight = 45;
    static constexpr int kButtonTop = 3;
    static constexpr int kButtonHeight = 34;
    static constexpr int kShortListRows = 6;
    static constexpr int kOptionRowHeight = 44;
    static constexpr double kTallListHeight = 290.4;  // six and a half rows
    static constexpr int kSlideMs = 400;

    // Builds the bar in the screen's view; neither the screen nor the delegate is owned.
    RouteListPickerManager(ViewController *screen, RouteListHeaderDelegate *delegate);
    ~RouteListPickerManager() override;

    [[nodiscard]] WandeloPickInfo &routePickInfo() { return routePickInfo_; }
    // The dimming layer holding the option list (the screen puts its table just below it).
    [[nodiscard]] QWidget *viewToHideSelectorList() const { return viewToHideSelectorList_; }
    [[nodiscard]] TableView *routePickerSourceListView() const { return routePickerSourceListView_; }
    [[nodiscard]] Button *button(Filter filter) const;
    [[nodiscard]] Button *currentRouteListPickerBtn() const { return currentRouteListPickerBtn_; }

    void destinationSelectBtnPress();
    void routeDayCountSelectBtnPress();
    void routeType2SelectBtnPress();
    void orderbySelectBtnPress();
    void backgroundPressed();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void setupBackgroundView();
    void setupDetailPickerViews();
    [[nodiscard]] Button *btnWithSelectorLayout(const QString &title, int x, int width);
    static void setButtonTitle(Button *button, const QString &title);
    void buttonPressed(Filter filter);
    void takeShownOptions(Filter filter);
    void updateAndShowPickListView();
    void updateTableViewFrameByCurrentPicker();
    void showPickerListView(bool animated);
    void hideList();
    [[nodiscard]] bool isTicked(int row) const;
    [[nodiscard]] static QString defaultTitle(Filter filter);

    QPointer<ViewController> routeListViewCtrller_;
    WeakDelegate<RouteListHeaderDelegate> delegate_;
    WandeloPickInfo routePickInfo_;
    ImageView *headerBackgroundView_ = nullptr;
    Button *buttons_[4] = {};
    Button *currentRouteListPickerBtn_ = nullptr;
    Filter currentFilter_ = Filter::Destination;
    Button *viewToHideSelectorList_ = nullptr;
    TableView *routePickerSourceListView_ = nullptr;
    ImageView *routePickerSourceListFooterView_ = nullptr;
    QPointer<QPropertyAnimation> slide_;
    // The options of the open list, as they were when it opened.
    QList<BusiDataProperty> shownOptions_;
    QList<WandeloPickDestinationCell> shownDestinations_;
};
