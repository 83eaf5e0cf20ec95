#pragma once
#include "model/ThemeTripBanner.h"

// Told which banner of a theme page's carousel the user tapped.
class ThemeAdDelegate {
public:
    virtual ~ThemeAdDelegate() = default;
    virtual void adViewPressed(const ThemeTripBanner &banner) = 0;
};
