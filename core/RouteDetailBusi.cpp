/*
 * Keeps one downloader per requested route alive in a list until it reports; success goes to the
 * cache, failure to the log, and both end in removal from the list.
 */
#include "core/RouteDetailBusi.h"

#include "model/WandeloInfoDetailCache.h"
#include "platform/AppContext.h"
#include "platform/Log.h"

#include <algorithm>

RouteDetailBusi &RouteDetailBusi::Instance() { return AppContext::instance().single<RouteDetailBusi>(); }

void RouteDetailBusi::downloadRouteDetailByRouteID(int routeID, int tAgencyID)
{
    if (routeID <= 0)
        return;
    // Listed before it starts, so that a report finds its entry to remove.
    downloadList_.push_back(std::make_unique<RouteDetailDownloader>(routeID, tAgencyID, this));
    downloadList_.back()->start();
}

void RouteDetailBusi::routeDownloaderDidFinishWith(RouteDetailDownloader *downloader, const WandeloInfoDetail &detail)
{
    WandeloInfoDetailCache::Instance().storeRouteDetail(detail, downloader->routeID());
    // Destroys the downloader, so its route id has to be read before this.
    forget(downloader);
}

void RouteDetailBusi::routeDownloaderDidFailWithError(RouteDetailDownloader *downloader, const Error &error)
{
    Log::write(QStringLiteral("收藏线路详情下载失败, route: %1, %2: %3")
                   .arg(downloader->routeID())
                   .arg(error.domain)
                   .arg(error.code));
    forget(downloader);
}

void RouteDetailBusi::forget(RouteDetailDownloader *downloader)
{
    std::erase_if(downloadList_, [downloader](const auto &d) { return d.get() == downloader; });
}
