#pragma once
#include "model/CityInfo.h"

#include <memory>

// Told which city the user chose in a city picker. Held weakly: a caller that is gone is
// never called.
class CityPickerDelegate {
public:
    CityPickerDelegate() = default;
    CityPickerDelegate(const CityPickerDelegate &) : CityPickerDelegate() {}
    CityPickerDelegate &operator=(const CityPickerDelegate &) { return *this; }
    virtual ~CityPickerDelegate() = default;

    virtual void CityPickerDidSelected(const CityInfoPtr &city) = 0;

    [[nodiscard]] std::weak_ptr<int> lifeToken() const { return life_; }

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
