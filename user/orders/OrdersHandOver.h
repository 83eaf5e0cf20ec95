#pragma once
#include <functional>

class ViewController;
class WandeloInfo;

// Where the order screens hand over to screens of the browsing side, which they may not know:
// the route detail of an order's route. The application delegate fills the slot; while it is
// empty nothing opens. Program singleton; tests may put a stand-in in its place.
class OrdersHandOver final {
public:
    using RouteDetail = std::function<ViewController *(const WandeloInfo &route)>;

    static OrdersHandOver &Instance();

    // A new route detail screen to push, or null while there is none.
    [[nodiscard]] ViewController *makeRouteDetail(const WandeloInfo &route) const;
    void setRouteDetail(RouteDetail factory) { routeDetail_ = std::move(factory); }

private:
    RouteDetail routeDetail_;
};
