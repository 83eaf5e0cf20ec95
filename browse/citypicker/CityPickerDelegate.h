#pragma once
#include "platform/WeakDelegate.h"
#include "model/CityInfo.h"

#include <memory>

// Told which city the user chose in a city picker. Held weakly: a caller that is gone is
// never called.
class CityPickerDelegate : public DelegateLifeToken {
public:
    virtual ~CityPickerDelegate() = default;

    virtual void CityPickerDidSelected(const CityInfoPtr &city) = 0;
};
