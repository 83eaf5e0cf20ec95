#include "core/RouteDetailDownloader.h"

#include "core/BusiManager.h"
#include "core/RespondDataHelper.h"
#include "model/WandeloInfoDetail.h"

const QString RouteDetailDownloader::kRouteErrorDomain = QStringLiteral("routeError");
const QString RouteDetailDownloader::kHttpErrorDomain = QStringLiteral("HttpRequest");

std::unique_ptr<RouteDetailDownloader> RouteDetailDownloader::downloadRouteWithRouteID(
    int routeID, int tAgencyID, RouteDetailDownloaderDelegate *delegate)
{
    auto downloader = std::make_unique<RouteDetailDownloader>(routeID, tAgencyID, delegate);
    downloader->start();
    return downloader;
}

QUrl RouteDetailDownloader::detailUrl(int routeID, int tAgencyID)
{
    return BusiManager::serviceUrl(QStringLiteral("app.php?c=ios_xianlu&m=xianlu_show&line_id=%1&lxs_id=%2")
                                       .arg(routeID)
                                       .arg(tAgencyID));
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
    cancel();
    fetchRouteRequest_ = HttpRequest::create(detailUrl(routeID_, tAgencyID_));
    fetchRouteRequest_->setDelegate(this);
    fetchRouteRequest_->setTag(routeID_);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(fetchRouteRequest_);
}

void RouteDetailDownloader::cancel()
{
    if (fetchRouteRequest_) {
        fetchRouteRequest_->clearDelegatesAndCancel();
        fetchRouteRequest_.reset();
    }
}

RouteDetailDownloaderDelegate *RouteDetailDownloader::liveDelegate() const
{
    return delegate_.get();
}

void RouteDetailDownloader::requestFinished(HttpRequest *request)
{
    WandeloInfoDetail detail;
    detail.routeId = routeID_;  // a reply without "id" still names the route asked for
    const int code = RespondDataHelper::parseRespondRequest(request, &detail);
    cancel();
    // The delegate may end this downloader: nothing of it is touched after the call.
    RouteDetailDownloaderDelegate *d = liveDelegate();
    if (!d)
        return;
    if (code == 0)
        d->routeDownloaderDidFinishWith(this, detail);
    else
        d->routeDownloaderDidFailWithError(this, kRouteErrorDomain, code);
}

void RouteDetailDownloader::requestFailed(HttpRequest *request)
{
    const int error = request->errorCode();
    cancel();
    if (RouteDetailDownloaderDelegate *d = liveDelegate())
        d->routeDownloaderDidFailWithError(this, kHttpErrorDomain, error);
}
