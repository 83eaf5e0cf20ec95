#pragma once
#include "model/OrderLineInfo.h"
#include "model/OrderPriceType.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The booking form's data: the order data of "order_add" (route facts, price types and the
// service's "post_code") and the user's choices, which the contact form sends on commit. The
// booking screens share one object.
struct OrderCreateInfo {
    OrderCreateInfo() = default;
    explicit OrderCreateInfo(const QJsonObject &dict) { updateWithDictionary(dict); }

    // Reads the order data; the user's choices are left as they are. "line_info" is read only
    // when it is an object and "price_type" only when it is an array (else both keep theirs).
    void updateWithDictionary(const QJsonObject &dict);

    int postCode = 0;                                      // "post_code"
    std::optional<OrderLineInfo> lineInfo;                 // "line_info"
    std::optional<QList<OrderPriceType>> priceTypeArray;   // "price_type", in reply order

    int commitTypeID = 0;
    double commitAdultPrice = 0;
    double commitChildPrice = 0;
    int commitAdultCount = 0;
    int commitChildCount = 0;
    double commitSumPrice = 0;  // unrounded
    QString commitDepartDate;
};
