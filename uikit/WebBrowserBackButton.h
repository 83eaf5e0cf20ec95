#pragma once

// Puts the program's back button ("返回", UINavigationBarCustom) on every in-app browser; its
// action is the browser's back(), which pops the browser or dismisses its presentation.
class WebBrowserBackButton final {
public:
    static void install();
};
