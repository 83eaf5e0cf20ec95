/*
 * Maps each service call to its controller, method and HTTP form, and builds addresses and
 * requests from that. A call is looked up by using its enum value as the row index, which a
 * compile-time check backs. url() joins the base address, path() and one queryPart() per
 * parameter; request() then picks the request kind from the same row.
 */
#include "core/ServiceCall.h"

#include "core/BuildConfig.h"
#include "platform/HttpRequest.h"

#include <array>

namespace {

struct Row {
    ServiceCall call;
    ServiceCallInfo info;
};

// The service's calls: controller, method, form POST or GET.
constexpr std::array kTable{
    Row{ServiceCall::GetToken, {"ios_config", "get_token", true}},
    Row{ServiceCall::GetConfig, {"ios_config", "get_config", false}},
    Row{ServiceCall::RecommendPhotos, {"ios_config", "recommend_photots", false}},
    Row{ServiceCall::AutoLogin, {"ios_account", "auto_login", true}},
    Row{ServiceCall::CheckLogin, {"ios_account", "check_login", true}},
    Row{ServiceCall::GetCode, {"ios_account", "getcode", false}},
    Row{ServiceCall::Register, {"ios_account", "regist", true}},
    Row{ServiceCall::ResetPassword, {"ios_account", "resetpwd", true}},
    Row{ServiceCall::EditPassword, {"ios_account", "editpwd", true}},
    Row{ServiceCall::Profile, {"ios_account", "profile", false}},
    Row{ServiceCall::EditProfile, {"ios_account", "edit_profile", true}},
    Row{ServiceCall::Logout, {"ios_account", "logout", false}},
    Row{ServiceCall::Guestbook, {"ios_account", "guestbook", true}},
    Row{ServiceCall::AddFavorite, {"ios_account", "add_fav", false}},
    Row{ServiceCall::CancelFavorite, {"ios_account", "cancel_fav", false}},
    Row{ServiceCall::Favorites, {"ios_account", "favorites", false}},
    Row{ServiceCall::OrderList, {"ios_account", "orderlist", false}},
    Row{ServiceCall::OrderDetail, {"ios_account", "orderdetail", false}},
    Row{ServiceCall::CancelOrder, {"ios_account", "cancel_order", false}},
    Row{ServiceCall::RouteList, {"ios_xianlu", "xianlu", false}},
    Row{ServiceCall::RouteDetail, {"ios_xianlu", "xianlu_show", false}},
    Row{ServiceCall::AgencyList, {"ios_lxs", "lxs", false}},
    Row{ServiceCall::AgencyDetail, {"ios_lxs", "lxs_show", false}},
    Row{ServiceCall::OrderAdd, {"ios_order", "order_add", false}},
    Row{ServiceCall::PriceList, {"ios_order", "price_list", false}},
    Row{ServiceCall::OrderResult, {"ios_order", "order_result", true}},
    Row{ServiceCall::ThemeIndex, {"zhuti", "zhutiyou_index", false}},
    Row{ServiceCall::ThemeDetail, {"zhuti", "zhutiyou_detail", false}},
};

// Compares each row's call with its index: RouteList is enumerator 19 and so must be row 19.
// Swapping two rows or inserting one out of place stops the build. The loop covers the rows
// present, so an enumerator appended to ServiceCall needs its row appended with it.
constexpr bool tableInOrder()
{
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<std::size_t>(kTable[i].call) != i)
            return false;
    return true;
}
static_assert(tableInOrder(), "rows follow the order of ServiceCall");

}  // namespace

namespace ServiceCalls {

const ServiceCallInfo &info(ServiceCall call) { return kTable[static_cast<std::size_t>(call)].info; }

QString path(ServiceCall call)
{
    const ServiceCallInfo &i = info(call);
    return QStringLiteral("app.php?c=%1&m=%2").arg(QLatin1String(i.controller), QLatin1String(i.method));
}

// A value "a&b" for "q" gives "&q=a%26b", so it cannot start another parameter. A number such as
// 42 is raw and gives "&line_id=42". The name is not escaped: callers must pass one that is fit
// for an address.
QString queryPart(const ServiceParam &param)
{
    const QString value =
        param.raw ? param.value : QString::fromLatin1(QUrl::toPercentEncoding(param.value));
    return QLatin1Char('&') + param.name + QLatin1Char('=') + value;
}

QUrl url(ServiceCall call, const ServiceParams &params)
{
    // path() already contains "?", which is why each parameter can start with "&".
    QString address = BuildConfig::serviceUrl() + path(call);
    for (const ServiceParam &p : params)
        address += queryPart(p);
    return QUrl(address);
}

// Parameters go into the address even for a form POST; they do not become post values.
std::shared_ptr<HttpRequest> request(ServiceCall call, const ServiceParams &params)
{
    const QUrl u = url(call, params);
    return info(call).formPost ? HttpRequest::createForm(u) : HttpRequest::create(u);
}

}  // namespace ServiceCalls
