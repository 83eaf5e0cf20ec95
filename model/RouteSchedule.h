#pragma once
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// One day of a route's itinerary: day number, title, programme, lodging and the three meals.
class RouteSchedule final {
public:
    RouteSchedule() = default;
    // One element of "scheduling"; the meals come from "chi", a list of exactly three numbers
    // (breakfast, lunch, supper; greater than 0 = included).
    explicit RouteSchedule(const QJsonObject &dict);

    // Keyed archive form; the meals as "scheduleChi", three integers 1 or 0.
    [[nodiscard]] QVariantMap encodeWithCoder() const;
    [[nodiscard]] static RouteSchedule initWithCoder(const QVariantMap &coder);

    bool operator==(const RouteSchedule &other) const = default;

    bool hasSupper = false;
    bool hasBreakfast = false;
    bool hasLunch = false;
    QString scheduleContent;            // "content"
    QString scheduleAccommodationInfo;  // "zhu"
    int scheduleDayIndex = 0;           // "day"
    QString scheduleTitle;              // "title"
};
