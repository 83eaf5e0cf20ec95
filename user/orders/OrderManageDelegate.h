#pragma once
#include "platform/WeakDelegate.h"

#include <QString>

// Told by an order's detail that the order has been cancelled.
class OrderManageDelegate : public DelegateLifeToken {
public:
    virtual ~OrderManageDelegate() = default;
    virtual void orderCanceled(const QString &orderID) { (void)orderID; }
};
