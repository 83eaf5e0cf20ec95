/*
 * Builds the order requests without sending them. The lookups and the cancel pass their ids as
 * parameters to ServiceCalls::request, while commit fills post fields from the order and its
 * contact, with prices written by plainDecimal.
 */
#include "core/OrderCalls.h"

#include "core/ServiceCall.h"
#include "platform/HttpRequest.h"
#include "core/RegularUtils.h"
#include "model/OrderCreateInfo.h"
#include <QLocale>
#include <cmath>

std::shared_ptr<HttpRequest> OrderCalls::list(int page, int perPage)
{
    // The key is "perpage" in lower case here, unlike the "perPage" of the favourites' page call.
    return ServiceCalls::request(ServiceCall::OrderList, {{QStringLiteral("page"), page}, {QStringLiteral("perpage"), perPage}});
}

std::shared_ptr<HttpRequest> OrderCalls::detail(const QString &orderId)
{
    return ServiceCalls::request(ServiceCall::OrderDetail, {{QStringLiteral("orderid"), orderId}});
}

std::shared_ptr<HttpRequest> OrderCalls::cancel(const QString &orderId)
{
    return ServiceCalls::request(ServiceCall::CancelOrder, {{QStringLiteral("orderid"), orderId}});
}

std::shared_ptr<HttpRequest> OrderCalls::bookingInfo(int routeId, int agencyId)
{
    return ServiceCalls::request(ServiceCall::OrderAdd, {{QStringLiteral("line_id"), routeId}, {QStringLiteral("lxs_id"), agencyId}});
}

std::shared_ptr<HttpRequest> OrderCalls::priceList(int routeId, int typeId)
{
    return ServiceCalls::request(ServiceCall::PriceList, {{QStringLiteral("line_id"), routeId}, {QStringLiteral("type_id"), typeId}});
}

std::shared_ptr<HttpRequest> OrderCalls::commit(const OrderCreateInfo &order, const Contact &contact)
{
    // An order without line information falls back to a default OrderLineInfo, whose ids are then
    // the ones sent.
    const OrderLineInfo line = order.lineInfo.value_or(OrderLineInfo());
    auto r = ServiceCalls::request(ServiceCall::OrderResult);
    // These fields are sent even when empty or zero; the optional contact fields follow below
    // under their own conditions. Prices avoid QString::number, which by default would write
    // 1000000.0 as "1e+06".
    const QList<QPair<QString, QString>> fields{
        {QStringLiteral("line_id"), QString::number(line.routeID)},
        {QStringLiteral("type_id"), QString::number(order.commitTypeID)},
        {QStringLiteral("lxs_id"), QString::number(line.tAgencyID)},
        {QStringLiteral("adult_price"), plainDecimal(order.commitAdultPrice)},
        {QStringLiteral("child_price"), plainDecimal(order.commitChildPrice)},
        {QStringLiteral("adult_num"), QString::number(order.commitAdultCount)},
        {QStringLiteral("child_num"), QString::number(order.commitChildCount)},
        {QStringLiteral("totalmoney"), plainDecimal(order.commitSumPrice)},
        {QStringLiteral("truename"), contact.name},
        {QStringLiteral("mobiletel"), contact.mobile},
        {QStringLiteral("start_time"), order.commitDepartDate},
        {QStringLiteral("post_code"), QString::number(order.postCode)},
    };
    for (const auto &[key, value] : fields)
        r->setPostValue(key, value);
    if (!contact.qq.isEmpty())
        r->setPostValue(QStringLiteral("qq"), contact.qq);
    if (!contact.telephone.isEmpty())
        r->setPostValue(QStringLiteral("tel"), contact.telephone);
    if (contact.sex == 1 || contact.sex == 2)
        r->setPostValue(QStringLiteral("sex"), contact.sex == 1 ? QStringLiteral("先生") : QStringLiteral("女士"));
    if (!contact.email.isEmpty() && RegularUtils::isEmailString(contact.email))
        r->setPostValue(QStringLiteral("user_email"), contact.email);
    return r;
}

QString OrderCalls::plainDecimal(double value)
{
    // Infinity and NaN have no decimal form, so they become "0".
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Negative zero compares equal to 0, so this assignment replaces it with positive zero.
    if (value == 0)
        value = 0;  // no "-0"
    // The C locale keeps the point as decimal sign whatever the user's locale. The shortest form
    // has just the digits needed to read the same double back, so 99.50 gives "99.5".
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}
