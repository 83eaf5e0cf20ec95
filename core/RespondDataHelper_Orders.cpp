// Reply entry points of booking ("order_add", "price_list", "order_result") and of the order
// list and detail ("orderlist", "orderdetail").
#include "core/RespondDataHelper.h"

#include "model/OrderCommitResult.h"
#include "model/OrderCreateInfo.h"
#include "model/OrderInfoDetail.h"
#include "model/OrderInfoList.h"
#include "model/OrderPriceType.h"
#include "platform/Log.h"

#include <QJsonArray>

namespace {
// Shared by the booking replies below. Both users of the text replace "%d" with the code, so the
// marker must stay in it.
const char kOrderDataLog[] = "解析返回的 线路订单信息出错，Error Code: %d";
}

// The overload is chosen by the type of the second argument, so the model passed in decides how
// the reply is read.
int RespondDataHelper::parseRespondRequest(HttpRequest *request, OrderCreateInfo *orderInfo)
{
    return parseObjectReply(request, kOrderDataLog, [orderInfo](const QJsonObject &o) { orderInfo->updateWithDictionary(o); });
}

// Cannot go through parseObjectReply, which would turn the array root of a good price list into
// -1.
int RespondDataHelper::parseRespondRequest(HttpRequest *request, OrderPriceType *priceType)
{
    RespondDataRoot root;
    const int code = parseRespondRequest(request, root);
    // An error still arrives as an object: {"error": 208} ends here with 208, logged, and the
    // prices are not touched.
    if (code != 0) {
        Log::write(QString::fromUtf8(kOrderDataLog).replace(QLatin1String("%d"), QString::number(code)));
        return code;
    }
    if (root.rootDictionary.isArray())
        priceType->updatePriceListWith(root.rootDictionary.toArray());
    return 0;
}

// result is filled on code 0 alone; after any other code it holds what the caller put there.
int RespondDataHelper::parseRespondRequest(HttpRequest *request, OrderCommitResult *result)
{
    return parseObjectReply(request, kOrderDataLog, [result](const QJsonObject &o) { result->updateWithOrderCommitResultDict(o); });
}

// The detail is updated in place, so a failed refresh keeps the order data already held.
int RespondDataHelper::parseRespondRequest(HttpRequest *request, OrderInfoDetail *detail)
{
    return parseObjectReply(request, "解析返回的 订单详情出错，Error Code: %d",
                            [detail](const QJsonObject &o) { detail->updateWithDictionary(o); });
}

// A paging code such as 501 (ReplyNoPage) returns before the update, so the orders already in the
// list remain.
int RespondDataHelper::parseRespondRequest(HttpRequest *request, OrderInfoList *list)
{
    return parseObjectReply(request, "解析返回的 订单列表出错，Error Code: %d",
                            [list](const QJsonObject &o) { list->updateWithDictionary(o); });
}
