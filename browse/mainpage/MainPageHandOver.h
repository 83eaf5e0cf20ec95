#pragma once
#include <QHash>
#include <functional>

class ViewController;

// Where the main page hands over to the user screens, which live above the browsing screens:
// the application delegate fills each slot with a function that makes the screen. A slot that
// is empty makes nothing, and its channel button does nothing. Program singleton; tests may put
// stand-ins in place of the program's own screens.
class MainPageHandOver final {
public:
    enum Screen { AccountMenu, Favourites, More };
    using Factory = std::function<ViewController *()>;

    static MainPageHandOver &Instance();

    // A new screen to push, or null while there is none.
    [[nodiscard]] ViewController *make(Screen screen) const;
    void set(Screen screen, Factory factory);

private:
    QHash<int, Factory> factories_;
};
