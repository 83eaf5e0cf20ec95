#pragma once
#include <QHash>
#include <QJsonValue>
#include <QList>

class StandInService;

// The online favourites of every account: seeded from data/favorites.json, changed by
// "add_fav" and "cancel_fav", listed by "favorites" and read by "xianlu_show" for its "fav_id".
// Module state of the service (`call.service->state<StandInFavorites>()`).
class StandInFavorites final {
public:
    struct Favorite {
        int id = 0;        // the favourite id ("fav_id")
        int routeId = 0;   // "line_id"
        qint64 addTime = 0;  // seconds since 1970
    };

    explicit StandInFavorites(StandInService &service);

    // The account's favourite of the route, added now unless the account already has one.
    const Favorite &add(int uid, int routeId, qint64 now);
    // false when the account has no favourite of that id.
    bool remove(int uid, int favId);
    // Newest first.
    [[nodiscard]] QList<Favorite> list(int uid) const;
    // The favourite id of the route for the account; 0 when it is none of its favourites.
    [[nodiscard]] int favIdOf(int uid, int routeId) const;

    // Every account's favourites and the next id, for the service's state file.
    [[nodiscard]] QJsonValue saveState() const;
    void restoreState(const QJsonValue &state);

private:
    QHash<int, QList<Favorite>> byUid_;  // in the order added
    int nextId_ = 1;
};
