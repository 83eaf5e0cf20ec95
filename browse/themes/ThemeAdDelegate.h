#pragma once
#include "platform/WeakDelegate.h"
#include "model/ThemeTripBanner.h"

// Told which banner of a theme page's carousel the user tapped.
class ThemeAdDelegate : public DelegateLifeToken {
public:
    virtual ~ThemeAdDelegate() = default;
    virtual void adViewPressed(const ThemeTripBanner &banner) = 0;
};
