#pragma once
#include "core/RequestSlot.h"
#include "platform/WeakDelegate.h"
#include "platform/HttpRequest.h"

#include <QString>
#include <memory>

class RouteDetailDownloader;
class WandeloInfoDetail;

// Hears how a route detail download ended. Downloaders hold their delegate weakly: one that
// is destroyed is never called.
class RouteDetailDownloaderDelegate : public DelegateLifeToken {
public:
    virtual ~RouteDetailDownloaderDelegate() = default;

    virtual void routeDownloaderDidFinishWith(RouteDetailDownloader *downloader, const WandeloInfoDetail &detail)
    {
        (void)downloader;
        (void)detail;
    }
    // Domain RouteDetailDownloader::kRouteErrorDomain with the reply code and no details, or the
    // request's own error (HttpRequest::kErrorDomain) when it failed.
    virtual void routeDownloaderDidFailWithError(RouteDetailDownloader *downloader, const Error &error)
    {
        (void)downloader;
        (void)error;
    }
};

// One "xianlu_show" call for a route: starts on creation, parses the reply into a new detail
// (pre-filled with the route id asked for) and tells its delegate. Destroying it cancels the
// request with its delegate cleared.
class RouteDetailDownloader final : public HttpRequestDelegate {
public:
    static inline const QString kRouteErrorDomain = QStringLiteral("routeError");  // a reply with a code other than 0

    // Makes a downloader and starts it; the caller keeps it until it has reported.
    [[nodiscard]] static std::unique_ptr<RouteDetailDownloader> downloadRouteWithRouteID(
        int routeID, int tAgencyID, RouteDetailDownloaderDelegate *delegate);

    RouteDetailDownloader(int routeID, int tAgencyID, RouteDetailDownloaderDelegate *delegate);
    ~RouteDetailDownloader() override;
    RouteDetailDownloader(const RouteDetailDownloader &) = delete;
    RouteDetailDownloader &operator=(const RouteDetailDownloader &) = delete;

    void start();
    void cancel();

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    [[nodiscard]] int routeID() const { return routeID_; }
    [[nodiscard]] int tAgencyID() const { return tAgencyID_; }
    [[nodiscard]] HttpRequest *fetchRouteRequest() const { return fetchRouteRequest_.get(); }

private:
    [[nodiscard]] RouteDetailDownloaderDelegate *liveDelegate() const;

    int routeID_;
    int tAgencyID_;
    WeakDelegate<RouteDetailDownloaderDelegate> delegate_;
    RequestSlot fetchRouteRequest_;
};
