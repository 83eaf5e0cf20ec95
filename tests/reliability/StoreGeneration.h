#pragma once
#include <QString>
#include <QStringList>

// What the store writer puts into each store at generation n, so that a reader can tell a whole
// generation from a mix: every entry of a store carries the same generation, and the number of
// entries follows from it.
namespace StoreGeneration {
inline QString mark(int n) { return QStringLiteral("g%1").arg(n); }
inline int favouriteCount(int n) { return n % 5 + 1; }
inline int adCount(int n) { return n % 3 + 1; }
inline int categoryCount(int n) { return n % 3 + 1; }
// The profile's owner.
constexpr int kUid = 7;
inline int scheduleDays(int n) { return n % 4 + 1; }
inline QStringList keywords(int n)
{
    return {mark(n) + QStringLiteral("-三亚"), mark(n) + QStringLiteral("-九寨沟"), mark(n) + QStringLiteral("-厦门")};
}
inline QString settingValue(int n) { return QStringLiteral("%1:%2").arg(n).arg(n * 7919 % 104729); }
// The generation of a setting value; 0 when it is not a whole value.
inline int generationOfSetting(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return 0;
    bool ok = false;
    const int n = parts.at(0).toInt(&ok);
    return ok && n > 0 && settingValue(n) == value ? n : 0;
}
inline const char *kSettingKey = "crashCheckGeneration";
inline const char *kSteadyKey = "keyDefaultDepartingCityZoneId";
constexpr int kRouteId = 42;
// Route ids of the favourites of generation n: unique across generations.
inline int favouriteRouteId(int n, int i) { return 100000 + n * 10 + i; }
inline int generationOfRouteId(int routeId) { return (routeId - 100000) / 10; }
}
