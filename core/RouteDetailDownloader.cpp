#include "core/RouteDetailDownloader.h"

#include "core/DetailCalls.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "model/WandeloInfoDetail.h"

std::unique_ptr<RouteDetailDownloader> RouteDetailDownloader::downloadRouteWithRouteID(
    int routeID, int tAgencyID, RouteDetailDownloaderDelegate *delegate)
{
    auto downloader = std::make_unique<RouteDetailDownloader>(routeID, tAgencyID, delegate);
    downloader->start();
    return downloader;
}

RouteDetailDownloader::RouteDetailDownloader(int routeID, int tAgencyID, RouteDetailDownloaderDelegate *delegate)
    : routeID_(routeID),
      tAgencyID_(tAgencyID),
      delegate_(delegate)
{
}

RouteDetailDownloader::~RouteDetailDownloader() { cancel(); }

void RouteDetailDownloader::start()
{
    fetchRouteRequest_.start(DetailCalls::detail(routeID_, tAgencyID_), this, routeID_);
}

void RouteDetailDownloader::cancel()
{
    fetchRouteRequest_.clear();
}

RouteDetailDownloaderDelegate *RouteDetailDownloader::liveDelegate() const
{
    return delegate_.get();
}

void RouteDetailDownloader::requestFinished(HttpRequest *request)
{
    WandeloInfoDetail detail;
    detail.routeId = routeID_;  // a reply without "id" still names the route asked for
    // The reply is read before cancel() gives up this object's hold on the request.
    const int code = RespondDataHelper::parseRespondRequest(request, &detail);
    cancel();
    // The delegate may end this downloader: nothing of it is touched after the call.
    RouteDetailDownloaderDelegate *d = liveDelegate();
    if (!d)
        return;
    if (code == ReplyOk)
        d->routeDownloaderDidFinishWith(this, detail);
    else
        d->routeDownloaderDidFailWithError(this, Error{kRouteErrorDomain, code, {}});
}

void RouteDetailDownloader::requestFailed(HttpRequest *request)
{
    // Taken as a copy, because cancel() may release the last reference to the request that owns
    // it.
    const Error error = request->error();
    cancel();
    if (RouteDetailDownloaderDelegate *d = liveDelegate())
        d->routeDownloaderDidFailWithError(this, error);
}
