#pragma once
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <utility>

class HttpRequest;

// Every call of the Pelm service, named once. Addresses of the service are made only from this
// table: "<service base URL>app.php?c=<controller>&m=<method>" and then the call's parameters.
enum class ServiceCall {
    GetToken,
    GetConfig,
    RecommendPhotos,
    AutoLogin,
    CheckLogin,
    GetCode,
    Register,
    ResetPassword,
    EditPassword,
    Profile,
    EditProfile,
    Logout,
    Guestbook,
    AddFavorite,
    CancelFavorite,
    Favorites,
    OrderList,
    OrderDetail,
    CancelOrder,
    RouteList,
    RouteDetail,
    AgencyList,
    AgencyDetail,
    OrderAdd,
    PriceList,
    OrderResult,
    ThemeIndex,
    ThemeDetail,
};

// One row of the table.
struct ServiceCallInfo {
    const char *controller = "";
    const char *method = "";
    bool formPost = false;  // form POST, else GET
};

// One "&name=value" of an address, in the order given. The value is percent-escaped in UTF-8 as
// one query value unless the parameter is marked raw (a plain number or a value the service
// gave us to send back as it stands).
struct ServiceParam {
    ServiceParam(QString n, QString v, bool r = false) : name(std::move(n)), value(std::move(v)), raw(r) {}
    ServiceParam(QString n, qint64 v) : name(std::move(n)), value(QString::number(v)), raw(true) {}
    QString name;
    QString value;
    bool raw = false;
};
using ServiceParams = QList<ServiceParam>;

namespace ServiceCalls {
[[nodiscard]] const ServiceCallInfo &info(ServiceCall call);
// "app.php?c=<controller>&m=<method>"
[[nodiscard]] QString path(ServiceCall call);
// The whole address below the service base address, with the parameters appended in order.
[[nodiscard]] QUrl url(ServiceCall call, const ServiceParams &params = {});
// A request for the call: GET or form POST by the table (post values are set by the caller).
[[nodiscard]] std::shared_ptr<HttpRequest> request(ServiceCall call, const ServiceParams &params = {});
// "&name=value" with the value escaped as one query value.
[[nodiscard]] QString queryPart(const ServiceParam &param);
}  // namespace ServiceCalls
