/*
 * Keeps each account's favourite routes in memory, one list per uid with the oldest entry first.
 * The constructor seeds the lists from JSON, add and remove change them, and list turns a copy
 * round for display. saveState and restoreState carry the lists and the next id through the
 * service's state file, so ids go on counting after a restart.
 */
#include "StandInFavorites.h"

#include "StandInService.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

StandInFavorites::StandInFavorites(StandInService &service)
{
    const QJsonArray rows = service.readJson(QStringLiteral("favorites.json")).object().value(QLatin1String("favorites")).toArray();
    for (const QJsonValue &value : rows) {
        const QJsonObject o = value.toObject();
        Favorite f{o.value(QLatin1String("id")).toInt(), o.value(QLatin1String("line_id")).toInt(),
                   qint64(o.value(QLatin1String("addtime")).toDouble())};
        const int uid = o.value(QLatin1String("uid")).toInt();
        // A row failing here is dropped, because ids count from 1 and favIdOf uses 0 for "no
        // favourite".
        if (f.id <= 0 || f.routeId <= 0 || uid <= 0) {
            qWarning("stand-in: favorites.json: a row without uid, id or line_id is left out");
            continue;
        }
        byUid_[uid].append(f);
        // Keeps new ids above the seeded ones: ids 4 and 9 leave 10.
        nextId_ = std::max(nextId_, f.id + 1);
    }
    // The file may list rows in any order, while list relies on oldest first; equal times keep the
    // file's order.
    for (auto &list : byUid_)
        std::stable_sort(list.begin(), list.end(), [](const Favorite &a, const Favorite &b) { return a.addTime < b.addTime; });
}

// The reference points into the account's list, so it holds only until that list changes next.
const StandInFavorites::Favorite &StandInFavorites::add(int uid, int routeId, qint64 now)
{
    QList<Favorite> &list = byUid_[uid];
    for (const Favorite &f : list)
        if (f.routeId == routeId)
            return f;
    list.append({nextId_++, routeId, now});
    return list.last();
}

bool StandInFavorites::remove(int uid, int favId)
{
    // find, unlike [], adds no empty list for an unknown account.
    auto it = byUid_.find(uid);
    if (it == byUid_.end())
        return false;
    return it->removeIf([favId](const Favorite &f) { return f.id == favId; }) > 0;
}

QList<StandInFavorites::Favorite> StandInFavorites::list(int uid) const
{
    QList<Favorite> newestFirst = byUid_.value(uid);
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

QJsonValue StandInFavorites::saveState() const
{
    QJsonArray rows;
    for (auto it = byUid_.constBegin(); it != byUid_.constEnd(); ++it)
        for (const Favorite &f : *it)
            rows.append(QJsonObject{{QStringLiteral("uid"), it.key()},
                                    {QStringLiteral("id"), f.id},
                                    {QStringLiteral("line_id"), f.routeId},
                                    {QStringLiteral("addtime"), f.addTime}});
    return QJsonObject{{QStringLiteral("next_id"), nextId_}, {QStringLiteral("favorites"), rows}};
}

// Replaces the seeded lists entirely; a state without next_id starts again at 1.
void StandInFavorites::restoreState(const QJsonValue &state)
{
    const QJsonObject o = state.toObject();
    byUid_.clear();
    for (const QJsonValue &value : o.value(QLatin1String("favorites")).toArray()) {
        const QJsonObject row = value.toObject();
        byUid_[row.value(QLatin1String("uid")).toInt()].append(
            {row.value(QLatin1String("id")).toInt(), row.value(QLatin1String("line_id")).toInt(),
             row.value(QLatin1String("addtime")).toInteger()});
    }
    nextId_ = std::max(1, o.value(QLatin1String("next_id")).toInt());
}

int StandInFavorites::favIdOf(int uid, int routeId) const
{
    for (const Favorite &f : byUid_.value(uid))
        if (f.routeId == routeId)
            return f.id;
    return 0;
}
