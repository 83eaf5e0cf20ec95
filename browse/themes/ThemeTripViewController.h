#pragma once
#include "core/RequestSlot.h"
#include "browse/themes/ThemeAdDelegate.h"
#include "model/ThemeTripObject.h"
#include "platform/HttpRequest.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "uikit/UIContentViewMgrDelegate.h"

#include <memory>

class TableView;
class TableViewCell;
class ThemePageAdView;

// One theme (a sub-category) for the current departure city: a carousel of theme specials at
// the top, the theme's routes below and, past nine routes, a row "更多" that opens the route
// search for the theme's name. A banner opens the special, a route its detail. The page is
// requested when the view loads; the table shows nothing while a request runs.
class ThemeTripViewController final : public ViewController,
                                      public HttpRequestDelegate,
                                      public TableViewDataSource,
                                      public TableViewDelegate,
                                      public UIContentViewMgrDelegate,
                                      public ThemeAdDelegate {
    Q_OBJECT
public:
    static constexpr int kBannerHeight = 195;
    static constexpr int kMoreRowHeight = 50;
    static constexpr int kRoutesBeforeMore = 9;

    explicit ThemeTripViewController(const ThemeTripObject &themeTrip, QWidget *parent = nullptr);
    ~ThemeTripViewController() override;

    [[nodiscard]] const ThemeTripObject &themeTrip() const { return themeTrip_; }
    [[nodiscard]] TableView *tableView() const { return tableView_; }
    [[nodiscard]] ThemePageAdView *adView() const { return adView_; }
    [[nodiscard]] bool isLoading() const { return !req_.isEmpty(); }

    void requestThemeTrip();

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForHeaderInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void contentViewMgrUpdateView() override;
    void contentViewButtonPressed(QAbstractButton *button) override;
    void adViewPressed(const ThemeTripBanner &banner) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildViews();
    void openMoreRoutes();
    [[nodiscard]] bool hasMoreRow() const;
    [[nodiscard]] QString cityName() const;

    ThemeTripObject themeTrip_;
    RequestSlot req_;
    bool emptyRouteList_ = false;
    TableView *tableView_ = nullptr;
    ThemePageAdView *adView_ = nullptr;
    TableViewCell *adCell_ = nullptr;
    TableViewCell *emptyRouteListNoticeCell_ = nullptr;
};
