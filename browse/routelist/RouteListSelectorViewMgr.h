#pragma once
#include "browse/routelist/RouteListHeaderDelegate.h"
#include "browse/routelist/RouteListSelectorSubCellDelegate.h"
#include "model/BusiDataProperty.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBarDelegate.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <optional>

class CustomSearchBar;
class ImageView;
class QAbstractAnimation;
class RouteListSelectorGroupCell;
class WandeloList;

// The route list's result mode (keyword searches): under the navigation bar three sort
// buttons and a button with the number of routes found, which slides in a keyword bar for a
// new search; and a "筛选" button in the navigation bar that slides the navigation stack aside
// to uncover a filter panel with four groups (route type, day count, price range, route
// kind) from the business configuration. "确定" applies the panel and the keyword bar's text
// to the screen's criteria and requests the list again. The panel lives in the window and
// leaves it with the manager.
class RouteListSelectorViewMgr final : public QObject,
                                       public RouteListSelectorSubCellDelegate,
                                       public TableViewDataSource,
                                       public TableViewDelegate,
                                       public SearchBarDelegate {
    Q_OBJECT
public:
    static constexpr int kUncoveredWidth = 66;  // the strip of the screen left in view
    static constexpr int kSlideMs = 300;

    // Builds the header in the screen's view; neither the screen nor the delegate is owned.
    RouteListSelectorViewMgr(ViewController *screen, RouteListHeaderDelegate *delegate);
    ~RouteListSelectorViewMgr() override;

    // Shows the number of routes found.
    void updateWithRouteListInfo(const WandeloList &list);

    [[nodiscard]] CustomSearchBar *searchBar() const { return searchBar_; }
    [[nodiscard]] QWidget *viewToHideSearchbar() const { return viewToHideSearchbar_; }
    [[nodiscard]] Button *searchSummaryBtn() const { return searchSummaryBtn_; }
    [[nodiscard]] int currentRouteListOrderBy() const { return currentRouteListOrderBy_; }
    [[nodiscard]] bool isSelectorShown() const { return selectorShown_; }
    [[nodiscard]] TableView *selectorView() const { return selectorView_; }

    void orderByDefaultBtnPressed();
    void orderByPriceBtnPressed();
    void orderByHotBtnPressed();
    void searchSummaryBtnPressed();
    void showSelectorBtnPress();
    void hideSelectorPress();
    void confirmBtnPress();
    void hideSearchBar();

    void searchBarSearchButtonClicked(SearchBar *searchBar) override;
    void searchBarCancelButtonClicked(SearchBar *searchBar) override;

    void subCellDidSelectedAt(int row, int groupTag) override;
    void groupExpanedStatusChanged() override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void setupModel();
    void setupBackgroundView();
    void setupShowSelectorBtn();
    void setupListTitlebarView();
    void setupSelectorViews();
    [[nodiscard]] Button *btnWithOrderbyLayout(int x, const QString &title, const QString &normalImage,
                                               const QString &selectedImage);
    void selectOrderByButton(Button *button);
    void requestRouteListWithOrderbyValue(int orderBy);
    void showSearchBarAnimate();
    void hideSearchBarAnimate();
    void moveSearchBar(int x);
    void showSelector(bool animated);
    void hideSelector(bool animated);
    void slidePanel(bool open, bool animated);
    void placeNavShadow();
    void searchWithCurrentSelect();
    [[nodiscard]] RouteListSelectorGroupCell *groupCell(int tag) const;
    // The option of `list` matching `current` by integer value, else its first option.
    [[nodiscard]] static std::optional<BusiDataProperty> matchingOption(const QList<BusiDataProperty> &list,
                                                                        const std::optional<BusiDataProperty> &current,
                                                                        int *index);
    [[nodiscard]] QWidget *navigationView() const;

    QPointer<ViewController> routeListViewCtrller_;
    WeakDelegate<RouteListHeaderDelegate> delegate_;

    ImageView *headerBackgroundView_ = nullptr;
    Button *orderByDefaultBtn_ = nullptr;
    Button *orderByPriceBtn_ = nullptr;
    Button *orderByHotBtn_ = nullptr;
    Button *currentSelectedOrderByBtn_ = nullptr;
    int currentRouteListOrderBy_ = 0;
    Button *searchSummaryBtn_ = nullptr;
    CustomSearchBar *searchBar_ = nullptr;
    Button *viewToHideSearchbar_ = nullptr;
    QPointer<QAbstractAnimation> searchBarSlide_;

    QList<BusiDataProperty> routeTypeArray_;
    QList<BusiDataProperty> routeType2Array_;
    QList<BusiDataProperty> routeDayCountArray_;
    QList<BusiDataProperty> routeCostRangeArray_;
    std::optional<BusiDataProperty> curSelectRouteType_;
    std::optional<BusiDataProperty> curSelectRouteDayCount_;
    std::optional<BusiDataProperty> curSelectRouteCostRange_;
    std::optional<BusiDataProperty> curSelectRouteType2_;

    // The panel: in the window, made on the first "筛选".
    QPointer<TableView> selectorView_;
    QPointer<QWidget> titleBgView_;
    QPointer<Button> hideSelectorCtrl_;
    QPointer<QWidget> navShadow_;
    QPointer<QWidget> groupHolder_;  // keeps the group cells while the panel table does not show them
    RouteListSelectorGroupCell *routeTypeGroupCell_ = nullptr;
    RouteListSelectorGroupCell *routeDayCountGroupCell_ = nullptr;
    RouteListSelectorGroupCell *routeCostGroupCell_ = nullptr;
    RouteListSelectorGroupCell *routeType2GroupCell_ = nullptr;
    QPointer<QWidget> navView_;
    QPoint navRestPos_;
    bool selectorShown_ = false;
    QPointer<QAbstractAnimation> panelSlide_;
};
