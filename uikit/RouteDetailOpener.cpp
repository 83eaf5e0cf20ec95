/*
 * Turns a route into a detail screen through the stored factory and pushes that screen onto the
 * caller's navigation stack.
 */
#include "uikit/RouteDetailOpener.h"

#include "model/WandeloInfo.h"
#include "platform/AppContext.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

RouteDetailOpener &RouteDetailOpener::Instance() { return AppContext::instance().single<RouteDetailOpener>(); }

ViewController *RouteDetailOpener::make(const WandeloInfo &route) const
{
    return factory_ ? factory_(route) : nullptr;
}

bool RouteDetailOpener::push(ViewController *from, const WandeloInfo &route, bool animated) const
{
    // The stack is looked up before make runs, so no screen is created that could not be pushed.
    NavigationController *navigation = from ? from->navigationController() : nullptr;
    if (!navigation)
        return false;
    ViewController *detail = make(route);
    if (!detail)
        return false;
    navigation->pushViewController(detail, animated);
    return true;
}
