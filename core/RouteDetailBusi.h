#pragma once
#include "core/RouteDetailDownloader.h"

#include <memory>
#include <vector>

// Fetches the details of online favourites that were copied to the device and keeps each in
// the route detail cache under the route id that was asked for, so that they open offline.
// Several downloads may run at once; a failed one stores nothing and is not retried.
class RouteDetailBusi final : public RouteDetailDownloaderDelegate {
public:
    RouteDetailBusi() = default;
    ~RouteDetailBusi() override = default;  // the downloaders cancel their requests
    static RouteDetailBusi &Instance();

    void downloadRouteDetailByRouteID(int routeID, int tAgencyID);

    [[nodiscard]] const std::vector<std::unique_ptr<RouteDetailDownloader>> &downloadList() const
    {
        return downloadList_;
    }

    void routeDownloaderDidFinishWith(RouteDetailDownloader *downloader, const WandeloInfoDetail &detail) override;
    void routeDownloaderDidFailWithError(RouteDetailDownloader *downloader, const Error &error) override;

private:
    void forget(RouteDetailDownloader *downloader);

    std::vector<std::unique_ptr<RouteDetailDownloader>> downloadList_;
};
