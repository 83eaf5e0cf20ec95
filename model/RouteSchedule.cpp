/*
 * Reads one itinerary day from reply JSON and converts it to and from a keyed archive map. The two
 * sources use different keys, but both carry the meals as a list of three whose positions give the
 * meaning. A list of another length sets no meal.
 */
#include "model/RouteSchedule.h"

#include "model/ArchiveFieldReader.h"
#include "model/WandeloFieldReader.h"
#include "platform/Json.h"

#include <QJsonArray>

namespace {
const QLatin1String kChi("scheduleChi");
const QLatin1String kContent("scheduleContent");
const QLatin1String kRoom("scheduleRoomInfo");
const QLatin1String kDay("scheduleDayIndex");
const QLatin1String kTitle("routeTitle");  // the day's title, under the detail's word

// A value without an integer reading counts as 0 and so as not included; 2 counts as included just
// like 1.
bool mealIncluded(const QJsonValue &v) { return Json::intValueOf(v).value_or(0) > 0; }
}

RouteSchedule::RouteSchedule(const QJsonObject &dict)
{
    WandeloFieldReader::readInt(dict, QLatin1String("day"), scheduleDayIndex);
    WandeloFieldReader::readText(dict, QLatin1String("title"), scheduleTitle);
    WandeloFieldReader::readText(dict, QLatin1String("content"), scheduleContent);
    WandeloFieldReader::readText(dict, QLatin1String("zhu"), scheduleAccommodationInfo);
    const QJsonValue chi = dict.value(QLatin1String("chi"));
    // The size check also keeps at(0) to at(2) within range. [1, 0, 1] gives breakfast and supper,
    // while [1, 1] leaves all three meals false.
    if (chi.isArray() && chi.toArray().size() == 3) {
        const QJsonArray meals = chi.toArray();
        hasBreakfast = mealIncluded(meals.at(0));
        hasLunch = mealIncluded(meals.at(1));
        hasSupper = mealIncluded(meals.at(2));
    }
}

QVariantMap RouteSchedule::encodeWithCoder() const
{
    QVariantMap coder;
    // Positions are breakfast, lunch, supper, not the order in which the members are declared;
    // initWithCoder relies on this order. A meal the reply gave as 2 is stored as 1.
    coder.insert(kChi, QVariantList{int(hasBreakfast), int(hasLunch), int(hasSupper)});
    ArchiveFieldReader::writeText(coder, kContent, scheduleContent);
    ArchiveFieldReader::writeText(coder, kRoom, scheduleAccommodationInfo);
    coder.insert(kDay, scheduleDayIndex);
    ArchiveFieldReader::writeText(coder, kTitle, scheduleTitle);
    return coder;
}

RouteSchedule RouteSchedule::initWithCoder(const QVariantMap &coder)
{
    RouteSchedule day;
    const QVariantList meals = ArchiveFieldReader::list(coder, kChi);
    if (meals.size() == 3) {
        // An entry that fails isInteger is not converted at all and leaves its meal false.
        auto included = [](const QVariant &v) { return ArchiveFieldReader::isInteger(v) && v.toLongLong() > 0; };
        day.hasBreakfast = included(meals.at(0));
        day.hasLunch = included(meals.at(1));
        day.hasSupper = included(meals.at(2));
    }
    ArchiveFieldReader::readText(coder, kContent, day.scheduleContent);
    ArchiveFieldReader::readText(coder, kRoom, day.scheduleAccommodationInfo);
    ArchiveFieldReader::readInt(coder, kDay, day.scheduleDayIndex);
    ArchiveFieldReader::readText(coder, kTitle, day.scheduleTitle);
    return day;
}
