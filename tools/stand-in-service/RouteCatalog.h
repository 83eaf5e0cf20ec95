#pragma once
#include "StandInRoute.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>

class StandInService;

// The demo routes of data/routes.json and the route vocabulary of data/config.json that they
// are filtered by: the route types (the type with id 0, "lvyou", stands for all of them), the
// route kinds, and per route type the day-count and price options, whose labels name their
// ranges ("3日游及以下", "6日游", "100-300元", "10000元以上"). Module state of the service, so
// `call.service->state<RouteCatalog>()` loads it once and resetState() reloads it.
class RouteCatalog final {
public:
    enum class Order { Default, PriceUp, Popular, PriceDown };  // by id, price, views, price

    // One route search; 0 or empty sets no restriction.
    struct Query {
        QString typeEn;
        int zoneId = 0;
        int destId = 0;
        int dayOption = 0;    // id of a day-count option of the route type
        int priceOption = 0;  // id of a price option of the route type
        int kind = 0;
        QStringList words;    // each one occurs in the title or in the destination
        Order order = Order::Default;
    };

    explicit RouteCatalog(StandInService &service);

    [[nodiscard]] const QList<StandInRoute> &routes() const { return routes_; }  // by id
    [[nodiscard]] const StandInRoute *route(int id) const;

    [[nodiscard]] bool hasType(const QString &typeEn) const { return types_.contains(typeEn); }
    [[nodiscard]] bool hasKind(int kind) const;
    [[nodiscard]] bool hasDayOption(const QString &typeEn, int id) const;
    [[nodiscard]] bool hasPriceOption(const QString &typeEn, int id) const;
    // The options as config.json lists them ({"id", "cn"} objects).
    [[nodiscard]] QJsonArray dayOptions(const QString &typeEn) const { return dayOptionRows_.value(typeEn); }
    [[nodiscard]] QJsonArray kindOptions() const { return kindRows_; }

    // The routes that match, in the query's order; equal keys keep the order of ids.
    [[nodiscard]] QList<const StandInRoute *> find(const Query &query) const;

    // Names as the routes carry them; empty when no route has that city or destination.
    [[nodiscard]] QString cityName(int zoneId) const { return cityNames_.value(zoneId); }
    [[nodiscard]] QString destinationName(int destId) const { return destNames_.value(destId); }

private:
    struct Range {
        double low = 0;
        double high = std::numeric_limits<double>::infinity();
        [[nodiscard]] bool contains(double value) const { return low <= value && value < high; }
    };
    using Ranges = QHash<int, Range>;  // option id -> range

    void loadRoutes(StandInService &service);
    void loadVocabulary(StandInService &service);
    [[nodiscard]] bool matches(const StandInRoute &route, const Query &query) const;

    QList<StandInRoute> routes_;
    QHash<int, qsizetype> indexById_;
    QHash<int, QString> cityNames_;
    QHash<int, QString> destNames_;

    QStringList types_;
    QString allTypes_;
    QJsonArray kindRows_;
    QList<int> kinds_;
    QHash<QString, QJsonArray> dayOptionRows_;
    QHash<QString, Ranges> dayRanges_;
    QHash<QString, Ranges> priceRanges_;
};
