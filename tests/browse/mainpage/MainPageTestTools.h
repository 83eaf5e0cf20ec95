#pragma once
#include "browse/citypicker/PickerTestTools.h"
#include "support/ScreenTools.h"

#include "browse/mainpage/MainPageViewController.h"
#include "browse/routelist/RouteListViewController.h"
#include "browse/mainpage/UIMainPageView.h"
#include "model/MainPageAdList.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "uikit/UINoticeView.h"
#include "uikit/UINoticeViewMgr.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"
#include "platform/ui/NavigationItem.h"

// What the main page's screen tests stand on: the picker's rig (stand-in service with its map
// service, a position feed over 厦门, a phone window) with the version file pointed at the
// stand-in, and the main page as the root of a navigation stack with its bar hidden.
namespace MainPageTestTools {

using namespace PickerTestTools;

struct MainRig {
    MainRig()
    {
        rig.ctx->setSetting(QStringLiteral("version-file-url"),
                            rig.service->baseUrl() + QStringLiteral("ios_update/wandelo/version"));
    }
    // Creates the main page (its first traffic starts here) without showing it.
    // The window comes first, as at launch, so that an alert of the creation has its host.
    MainPageViewController *create()
    {
        if (!rig.window)
            rig.window = std::make_unique<PhoneWindow>();
        page = new MainPageViewController;
        nav = new NavigationController(page);
        nav->setNavigationBarHidden(true, false);
        return page;
    }
    // Shows the created page (creating it first when needed) and waits until it is on screen.
    bool show()
    {
        if (!page)
            create();
        rig.window->setRootViewController(nav);
        rig.window->show();
        rig.window->activateWindow();
        if (!QTest::qWaitForWindowActive(rig.window.get()))
            return false;
        return settle(rig.window.get());
    }
    [[nodiscard]] StandInService &service() const { return *rig.service; }
    [[nodiscard]] bool waitUntilQuiet() { return rig.waitUntilQuiet(); }
    [[nodiscard]] QList<StandInRequest> routeRequests() const
    {
        return rig.service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu"));
    }
    [[nodiscard]] RouteListViewController *topRouteList() const
    {
        return nav ? qobject_cast<RouteListViewController *>(nav->topViewController()) : nullptr;
    }
    void back()
    {
        nav->popViewControllerAnimated(false);
        settle(rig.window.get());
    }

    Rig rig;
    QPointer<MainPageViewController> page;
    QPointer<NavigationController> nav;
};

using ScreenTools::eventLabels;

// Stores a banner list as an earlier run would have left it.
inline void storeAds(const QList<MainPageAdInfo> &ads)
{
    MainPageAdList list;
    list.setAdList(ads);
    list.saveToLocal();
}

}
