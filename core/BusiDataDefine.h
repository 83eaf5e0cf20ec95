#pragma once
#include "model/BusiDataProperty.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// Business configuration: the service's route vocabulary as option lists (route types, route
// kinds, day-count and price ranges per route type, order states). It starts from a built-in
// document of the "get_config" reply's shape and is updated list by list when the reply
// arrives. It also holds the fixed badge picture name of each route kind.
// Lists are handed out as copies (implicitly shared), so a later update never pulls a list
// from under its reader; a type key without lists gives empty lists.
class BusiDataDefine final {
public:
    BusiDataDefine();  // the badge table, then the built-in document
    static BusiDataDefine &Instance();

    // Applies the built-in document; a parse failure leaves the lists empty and is logged.
    void loadDefaultConfigBusiData();
    // Applies a "get_config" root object (or the built-in document's).
    void updateWithDictionary(const QJsonObject &root);

    [[nodiscard]] QMap<int, QString> routeType2ImgNameDict() const { return routeType2ImgNameDict_; }
    // The badge picture of a route kind; an empty text when it has none.
    [[nodiscard]] QString routeType2ImgName(int routeType2) const { return routeType2ImgNameDict_.value(routeType2); }

    [[nodiscard]] QList<BusiDataProperty> routeTypeArr() const { return routeTypeArr_; }
    [[nodiscard]] QList<BusiDataProperty> routeType2Arr() const { return routeType2Arr_; }
    [[nodiscard]] QMap<QString, QList<BusiDataProperty>> routeDayCountArrDict() const { return routeDayCountArrDict_; }
    [[nodiscard]] QMap<QString, QList<BusiDataProperty>> routeCostRangeArrDict() const { return routeCostRangeArrDict_; }
    [[nodiscard]] QList<BusiDataProperty> routeDayCountArr(const QString &typeKey) const { return routeDayCountArrDict_.value(typeKey); }
    [[nodiscard]] QList<BusiDataProperty> routeCostRangeArr(const QString &typeKey) const { return routeCostRangeArrDict_.value(typeKey); }
    [[nodiscard]] QList<BusiDataProperty> orderStatusArr() const { return orderStatusArr_; }

private:
    QMap<int, QString> routeType2ImgNameDict_;
    QList<BusiDataProperty> routeTypeArr_;
    QList<BusiDataProperty> routeType2Arr_;
    QMap<QString, QList<BusiDataProperty>> routeDayCountArrDict_;
    QMap<QString, QList<BusiDataProperty>> routeCostRangeArrDict_;
    QList<BusiDataProperty> orderStatusArr_;
};
