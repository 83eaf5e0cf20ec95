/*
 * Brings up the navigation stack only if the rig itself started well, and reports the stack's top
 * screen.
 */
#include "BrowseRig.h"

#include "platform/ui/NavigationController.h"

BrowseRig::BrowseRig() { rig_.ok = rig_.ok && rig_.showStack(); }

ViewController *BrowseRig::top() const { return rig_.nav->topViewController(); }
