#pragma once
#include "platform/WeakDelegate.h"
#include "model/MainPageAdInfo.h"

// Told which banner of the main page's ad banner the user tapped.
class AdDelegate : public DelegateLifeToken {
public:
    virtual ~AdDelegate() = default;
    virtual void adViewPressed(const MainPageAdInfo &adInfo) = 0;
};
