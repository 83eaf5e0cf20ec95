#pragma once
#include <QString>
#include <memory>

class HttpRequest;
class OrderCreateInfo;

// The order calls: the user's orders page by page, one order's detail and its cancelling, and
// booking: the route's booking information, one kind's prices and the committed order.
class OrderCalls final {
public:
    // The contact person of a committed order; an empty optional field is not sent, nor a sex
    // other than 1 (先生) or 2 (女士), nor an e-mail address that is not one.
    struct Contact {
        QString name;
        QString mobile;
        QString qq;
        QString telephone;
        int sex = 0;
        QString email;
    };

    [[nodiscard]] static std::shared_ptr<HttpRequest> list(int page, int perPage);
    [[nodiscard]] static std::shared_ptr<HttpRequest> detail(const QString &orderId);
    [[nodiscard]] static std::shared_ptr<HttpRequest> cancel(const QString &orderId);
    [[nodiscard]] static std::shared_ptr<HttpRequest> bookingInfo(int routeId, int agencyId);
    [[nodiscard]] static std::shared_ptr<HttpRequest> priceList(int routeId, int typeId);
    [[nodiscard]] static std::shared_ptr<HttpRequest> commit(const OrderCreateInfo &order, const Contact &contact);
    // A price in its shortest plain decimal form, never with an exponent ("1000000", "99.5"),
    // no "-0"; "0" for a value that is not finite.
    [[nodiscard]] static QString plainDecimal(double value);
};
