#pragma once
#include "platform/WeakDelegate.h"

class Button;

// Told when the city button of a hot-destination tile is pressed. Optional.
class HotTravelDestinationCellDelegate : public DelegateLifeToken {
public:
    virtual ~HotTravelDestinationCellDelegate() = default;
    virtual void hotTravelDestinationCityPressed(Button *cityBtn) { (void)cityBtn; }
};
