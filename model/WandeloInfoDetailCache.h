#pragma once
#include "model/WandeloInfoDetail.h"

#include <QString>
#include <optional>

// The on-disk cache of route details (the details of the device's favourite routes): one keyed
// archive per route under Caches "routeDetailCache", the file named by the route id alone.
// No index, no expiry: an entry lives until it is removed or overwritten.
class WandeloInfoDetailCache final {
public:
    static constexpr const char *kFolderName = "routeDetailCache";

    WandeloInfoDetailCache();  // creates the folder when it is missing
    static WandeloInfoDetailCache &Instance();

    [[nodiscard]] QString diskCachePath() const { return diskCachePath_; }
    // The file of a route id; empty for an id of 0 or less, which has no entry.
    [[nodiscard]] QString cachePathForKey(int routeId) const;

    // Replaces the entry of the route id; false when the id is 0 or less or the write failed.
    bool storeRouteDetail(const WandeloInfoDetail &detail, int routeId);
    // The stored detail, with its sections rebuilt; nothing when there is no readable entry.
    [[nodiscard]] std::optional<WandeloInfoDetail> routeDetailFromKey(int routeId) const;
    void removeRouteDetailForKey(int routeId);

private:
    QString diskCachePath_;
};
