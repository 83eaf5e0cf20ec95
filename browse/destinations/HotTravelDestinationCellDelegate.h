#pragma once

class Button;

// Told when the city button of a hot-destination tile is pressed. Optional.
class HotTravelDestinationCellDelegate {
public:
    virtual ~HotTravelDestinationCellDelegate() = default;
    virtual void hotTravelDestinationCityPressed(Button *cityBtn) { (void)cityBtn; }
};
