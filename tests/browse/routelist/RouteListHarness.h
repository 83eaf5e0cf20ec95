#pragma once
#include "StandInService.h"
#include "model/CityInfo.h"
#include "model/WandeloSearchInfo.h"
#include "support/ScreenRig.h"
#include "support/ScreenTools.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Button;
class NavigationController;
class PhoneWindow;
class RouteListViewController;
class TableView;
class UINoticeView;
class ViewController;

// A route list screen in a real phone window, talking to the stand-in service on loopback:
// fresh application context, service and window per test case, and what the user sees of it.
class RouteListHarness final {
public:
    RouteListHarness();
    ~RouteListHarness();

    [[nodiscard]] StandInService &service() { return *rig_.service; }
    [[nodiscard]] PhoneWindow &window() { return *rig_.window; }
    [[nodiscard]] NavigationController &navigation() { return *rig_.nav; }
    // What the screen was about to ask has been asked and answered (see StandInFixture).
    [[nodiscard]] bool waitUntilQuiet() { return rig_.waitUntilQuiet(); }

    [[nodiscard]] static CityInfoPtr beijing();
    [[nodiscard]] static WandeloSearchInfo criteria(const QString &typeValue, const QString &typeName,
                                                    CityInfoPtr city = beijing());

    // Creates the screen (which asks for its first page at once) and pushes it.
    RouteListViewController *open(const WandeloSearchInfo &criteria, bool resultMode);
    // Waits until the screen has its first answer on show: rows, or a notice overlay.
    [[nodiscard]] bool waitForFirstPage(RouteListViewController *screen, int timeoutMs = 10000);
    [[nodiscard]] static bool isLoading(RouteListViewController *screen);

    // Route list calls the service saw: first and next pages, or filter options.
    [[nodiscard]] QList<StandInRequest> pageRequests() const;
    [[nodiscard]] QList<StandInRequest> optionRequests() const;
    [[nodiscard]] QList<StandInRequest> pictureRequests() const;
    [[nodiscard]] static bool has(const StandInRequest &request, const QString &name);

    // What the list shows.
    [[nodiscard]] static int rowCount(RouteListViewController *screen);
    [[nodiscard]] static QStringList visibleTitles(RouteListViewController *screen);
    [[nodiscard]] static UINoticeView *noticeView(RouteListViewController *screen);
    [[nodiscard]] static bool footerShown(RouteListViewController *screen);

    // Pull-up: scrolls to the end with the wheel, then drags the list up past the footer.
    static void pullUp(RouteListViewController *screen);
    // Makes the route list call answer with these filter options (asked once per options
    // request), and with pages of made-up routes: 10 a page, `total` routes, cursor "page".
    void serveOptions(std::function<StandInReply()> options, int total = 30);
    // A reply body of `rows` routes with these totals and cursors (ids from `firstId`).
    [[nodiscard]] static QByteArray pageBody(int rows, double total, int nextPage, int nextIPage = 0, int firstId = 50001);

private:
    ScreenRig rig_;
};
