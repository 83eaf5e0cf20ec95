#pragma once
#include <functional>

class ViewController;
class WandeloInfo;

// Where screens outside route browsing (favourites, orders) open the detail of a route: the
// application delegate fills it with a function that makes the route detail screen, which
// lives beside those screens, not below them. While it is empty no route opens. Program
// singleton; tests may put a stand-in in place of the program's own screen.
class RouteDetailOpener final {
public:
    using Factory = std::function<ViewController *(const WandeloInfo &route)>;

    static RouteDetailOpener &Instance();

    // A new detail screen of the route, or null while there is none.
    [[nodiscard]] ViewController *make(const WandeloInfo &route) const;
    // Pushes the route's detail onto the navigation stack of the screen; false (nothing
    // pushed) when there is no detail screen or the screen is on no navigation stack.
    bool push(ViewController *from, const WandeloInfo &route, bool animated = true) const;
    void set(Factory factory) { factory_ = std::move(factory); }

private:
    Factory factory_;
};
