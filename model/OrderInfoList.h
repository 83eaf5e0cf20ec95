#pragma once
#include "model/OrderInfo.h"

#include <QJsonObject>
#include <QList>

// The user's orders, grown page by page ("orderlist"): every page's object rows appended in
// reply order, less orders already listed; the service's total and the next page to ask for
// (0: none).
struct OrderInfoList {
    OrderInfoList() = default;
    explicit OrderInfoList(const QJsonObject &dict) { updateWithDictionary(dict); }

    // Takes the page's "total" and "nextpage" and appends its rows (when "list" is an array;
    // elements that are not objects are skipped).
    void updateWithDictionary(const QJsonObject &dict);
    // The row of an order id; null when there is none.
    [[nodiscard]] OrderInfo *orderWithID(const QString &orderID);

    QList<OrderInfo> orderList;
    int total = 0;
    int nextPage = 0;
};
