/*
 * Sends the user's favourite changes and passes their outcomes to the asking screen. An add or
 * cancel goes through send, which tags the request, stores the id it concerns as user info and
 * keeps it in running_ beside its weakly held host. Either callback first takes that entry out
 * with takeHost, then hands the outcome to report, which picks the host method by tag.
 */
#include "core/FavoriteBusi.h"

#include "core/BusiManager.h"
#include "core/ReplyCode.h"
#include "core/RespondDataHelper.h"
#include "core/FavoriteCalls.h"
#include "core/RouteDetailBusi.h"
#include "core/UserInfo.h"
#include "model/WandeloFavListLocal.h"
#include "model/WandeloFieldReader.h"
#include "model/WandeloInfoDetail.h"
#include "platform/AppContext.h"
#include "platform/Log.h"

#include <algorithm>

const QString FavoriteBusi::kRouteIDKey = QStringLiteral("routeID");
const QString FavoriteBusi::kFavIDKey = QStringLiteral("favID");

FavoriteBusi::~FavoriteBusi()
{
    // The requests hold this object as their delegate, so one left running would call back into a
    // destroyed object.
    for (const Running &r : running_)
        r.request->clearDelegatesAndCancel();
}

FavoriteBusi &FavoriteBusi::Instance() { return AppContext::instance().single<FavoriteBusi>(); }

void FavoriteBusi::uploadLocalFavorite(const WandeloFav &fav, FavoriteBusiDelegate *host)
{
    addOnlineFavorite(fav.routeID, host);
}

bool FavoriteBusi::addOnlineFavorite(int routeID, FavoriteBusiDelegate *host)
{
    if (routeID <= 0)
        return false;
    send(FavoriteCalls::add(routeID), TagAdd, kRouteIDKey,
         routeID, host);
    return true;
}

void FavoriteBusi::downloadOnlineFavorite(const WandeloFavPtr &fav, FavoriteBusiDelegate *)
{
    if (!fav)
        return;
    fav->favStatus = WandeloFav::StatusUploaded;
    fav->addRelatedUID(UserInfo::Instance().uid);
    WandeloFavListLocal::Instance().addFavRoute(fav);
    RouteDetailBusi::Instance().downloadRouteDetailByRouteID(fav->routeID, fav->tAgencyID);
}

bool FavoriteBusi::removeOnlineFavorite(int favID, FavoriteBusiDelegate *host)
{
    if (favID <= 0)
        return false;
    send(FavoriteCalls::remove(favID), TagCancel, kFavIDKey,
         favID, host);
    return true;
}

bool FavoriteBusi::removeOnlineFavoriteOfDetail(WandeloInfoDetail &detail, FavoriteBusiDelegate *host)
{
    // The id is copied out before the detail is cleared. For a detail without an online favourite
    // it is 0, and removeOnlineFavorite then returns false and sends nothing.
    const int favID = detail.routeFavID;
    detail.routeFavID = 0;
    return removeOnlineFavorite(favID, host);
}

void FavoriteBusi::send(const std::shared_ptr<HttpRequest> &request, int tag, const QString &key, int value,
                        FavoriteBusiDelegate *host)
{
    request->setTag(tag);
    request->setUserInfo({{key, value}});
    request->setDelegate(this);
    // The entry is added before the start, so a callback finds its host however early it comes. It
    // also keeps a reference to the request while it runs.
    running_.push_back({request, WeakDelegate<FavoriteBusiDelegate>(host)});
    BusiManager::Instance().startHttpRequestWithAutoApiToken(request);
}

FavoriteBusiDelegate *FavoriteBusi::takeHost(HttpRequest *request)
{
    const auto it = std::find_if(running_.begin(), running_.end(),
                                 [request](const Running &r) { return r.request.get() == request; });
    if (it == running_.end())
        return nullptr;
    // The host is read before the erase, which destroys the entry holding the weak reference; it
    // is null when the screen has gone.
    FavoriteBusiDelegate *host = it->host.get();
    running_.erase(it);  // the request itself lives on through its callback
    return host;
}

void FavoriteBusi::report(HttpRequest *request, FavoriteBusiDelegate *host, bool success, int favID)
{
    // With no favourite screen showing, the outcome is dropped here, though the service may have
    // made the change. The entry has already left running_ by then.
    if (!inFavoriteOperatorView_ || !host)
        return;
    const QVariantMap info = request->userInfo();
    switch (request->tag()) {
    case TagAdd: {
        const int routeID = info.value(kRouteIDKey).toInt();
        // An add of route 12 answered with fav_id 34 calls routeFavoriteUploadedWithFavID(12, 34),
        // then routeFavoriteUploadSuccessed(12). With favID still 0 the first call is left out and
        // the add still counts as a success.
        if (success && favID > 0)
            host->routeFavoriteUploadedWithFavID(routeID, favID);
        success ? host->routeFavoriteUploadSuccessed(routeID) : host->routeFavoriteUploadFailed(routeID);
        break;
    }
    case TagCancel: {
        // This is the id the cancel was sent with, read from the user info; it hides the
        // parameter, which carries the reply's id.
        const int favID = info.value(kFavIDKey).toInt();
        success ? host->routeFavoriteRemoveSuccessed(favID) : host->routeFavoriteRemoveFailed(favID);
        break;
    }
    default:
        break;
    }
}

void FavoriteBusi::requestFinished(HttpRequest *request)
{
    FavoriteBusiDelegate *host = takeHost(request);
    const int status = request->responseStatusCode();
    // Outside 200 to 299 the body is not parsed, so a 404 page is reported as a failure by its
    // status alone.
    if (status < 200 || status >= 300) {
        Log::write(QStringLiteral("收藏操作返回HTTP错误 %1, url=%2").arg(status).arg(Log::safeUrl(request->url())));
        report(request, host, false);
        return;
    }
    int favID = 0;
    const int code = RespondDataHelper::parseObjectReply(request, "收藏操作返回错误，Error Code: %d",
                                                         [&favID](const QJsonObject &root) {
                                                             WandeloFieldReader::readInt(root, QLatin1String("fav_id"), favID);
                                                         });
    report(request, host, code == ReplyOk, favID);
}

void FavoriteBusi::requestFailed(HttpRequest *request)
{
    FavoriteBusiDelegate *host = takeHost(request);
    Log::write(QStringLiteral("RequestFailed <Favorite> : error=%1 , url=%2")
                   .arg(request->errorText(), Log::safeUrl(request->url())));
    report(request, host, false);
}
