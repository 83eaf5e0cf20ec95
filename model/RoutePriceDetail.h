#pragma once
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// One price explanation of a route: the price kind's name and what the price covers.
class RoutePriceDetail final {
public:
    RoutePriceDetail() = default;
    explicit RoutePriceDetail(const QJsonObject &dict);  // one element of "price_intro"

    [[nodiscard]] QVariantMap encodeWithCoder() const;
    [[nodiscard]] static RoutePriceDetail initWithCoder(const QVariantMap &coder);

    bool operator==(const RoutePriceDetail &other) const = default;

    QString routePriceDetail;  // "price_explan"
    QString routeType2Name;    // "typename"
};
