/*
 * Finds the shared instance through AppContext and calls the route detail factory once set.
 */
#include "user/orders/OrdersHandOver.h"

#include "platform/AppContext.h"

OrdersHandOver &OrdersHandOver::Instance() { return AppContext::instance().single<OrdersHandOver>(); }

ViewController *OrdersHandOver::makeRouteDetail(const WandeloInfo &route) const
{
    return routeDetail_ ? routeDetail_(route) : nullptr;
}
