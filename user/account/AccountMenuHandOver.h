#pragma once
#include "model/CityInfo.h"

#include <QString>
#include <functional>

class ViewController;

// Where the account screens hand over to screens of other areas: the order list behind the
// menu's "订单管理", and the city picker of the profile. The application delegate (or the area
// that builds the screen) fills each slot; an empty slot makes nothing and its entry does
// nothing. Program singleton; tests may put stand-ins in.
class AccountMenuHandOver final {
public:
    using OrderList = std::function<ViewController *()>;
    // A picker titled `title` that hands the chosen city to `chosen` and then closes; it is
    // presented modally in a navigation controller of its own.
    using CityPicker = std::function<ViewController *(const QString &title, std::function<void(const CityInfoPtr &)> chosen)>;

    static AccountMenuHandOver &Instance();

    // A new order list to push, or null while there is none.
    [[nodiscard]] ViewController *makeOrderList() const { return orderList_ ? orderList_() : nullptr; }
    [[nodiscard]] ViewController *makeCityPicker(const QString &title, std::function<void(const CityInfoPtr &)> chosen) const
    {
        return cityPicker_ ? cityPicker_(title, std::move(chosen)) : nullptr;
    }

    void setOrderList(OrderList factory) { orderList_ = std::move(factory); }
    void setCityPicker(CityPicker factory) { cityPicker_ = std::move(factory); }

private:
    OrderList orderList_;
    CityPicker cityPicker_;
};
