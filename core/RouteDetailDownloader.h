#pragma once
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
    // errorDomain: RouteDetailDownloader::kRouteErrorDomain with the reply code, or
    // kHttpErrorDomain with the request's HttpRequest::ErrorCode.
    virtual void routeDownloaderDidFailWithError(RouteDetailDownloader *downloader, const QString &errorDomain,
                                                 int errorCode)
    {
        (void)downloader;
        (void)errorDomain;
        (void)errorCode;
    }
};

// One "xianlu_show" call for a route: starts on creation, parses the reply into a new detail
// (pre-filled with the route id asked for) and tells its delegate. Destroying it cancels the
// request with its delegate cleared.
class RouteDetailDownloader final : public HttpRequestDelegate {
public:
    static const QString kRouteErrorDomain;  // "routeError": a reply with a code other than 0
    static const QString kHttpErrorDomain;   // the request failed

    // Makes a downloader and starts it; the caller keeps it until it has reported.
    [[nodiscard]] static std::unique_ptr<RouteDetailDownloader> downloadRouteWithRouteID(
        int routeID, int tAgencyID, RouteDetailDownloaderDelegate *delegate);
    // The address of a route's detail: "app.php?c=ios_xianlu&m=xianlu_show&line_id=..&lxs_id=..".
    [[nodiscard]] static QUrl detailUrl(int routeID, int tAgencyID);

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
    std::shared_ptr<HttpRequest> fetchRouteRequest_;
};
