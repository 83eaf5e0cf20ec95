#pragma once
#include "platform/WeakDelegate.h"

class NavigationController;
class ViewController;

// Told by a navigation controller before and after a screen comes on top: on every push and
// pop, and when the controller first appears (or appears with a new top screen). Held by a
// plain pointer: the delegate outlives the controller or clears itself.
class NavigationControllerDelegate : public DelegateLifeToken {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController *navigation, ViewController *controller, bool animated)
    {
        (void)navigation, (void)controller, (void)animated;
    }
    virtual void didShowViewController(NavigationController *navigation, ViewController *controller, bool animated)
    {
        (void)navigation, (void)controller, (void)animated;
    }
};
