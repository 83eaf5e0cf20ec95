#pragma once
#include "platform/WeakDelegate.h"
#include "model/WandeloFav.h"
#include "platform/HttpRequest.h"

#include <QString>
#include <memory>
#include <vector>

class WandeloInfoDetail;

// The screen that asked FavoriteBusi for an online change and hears its outcome. Held weakly:
// a host that is destroyed is never called. Every method is optional.
class FavoriteBusiDelegate : public DelegateLifeToken {
public:
    virtual ~FavoriteBusiDelegate() = default;

    virtual void routeFavoriteUploadSuccessed(int routeID) { (void)routeID; }
    // The favourite id the service gave an added route ("fav_id" of the reply), when it gave
    // one; sent just before routeFavoriteUploadSuccessed.
    virtual void routeFavoriteUploadedWithFavID(int routeID, int favID)
    {
        (void)routeID;
        (void)favID;
    }
    virtual void routeFavoriteUploadFailed(int routeID) { (void)routeID; }
    virtual void routeFavoriteRemoveSuccessed(int favID) { (void)favID; }
    virtual void routeFavoriteRemoveFailed(int favID) { (void)favID; }
};

// The one place that changes the user's online favourites: adds a route ("add_fav", also when
// a device favourite is uploaded), cancels an online favourite ("cancel_fav") and copies an
// online favourite onto the device. Outcomes go to the asking host while a favourite screen is
// showing (inFavoriteOperatorView): a 2xx reply with code 0 is a success; any other code or
// HTTP status, an unreadable reply or a failed request is a failure.
class FavoriteBusi final : public HttpRequestDelegate {
public:
    enum Tag { TagAdd = 1, TagCancel = 2 };
    static const QString kRouteIDKey;  // user info of an add: "routeID"
    static const QString kFavIDKey;    // user info of a cancel: "favID"

    FavoriteBusi() = default;
    ~FavoriteBusi() override;  // cancels the running requests, delegates cleared
    static FavoriteBusi &Instance();

    void uploadLocalFavorite(const WandeloFav &fav, FavoriteBusiDelegate *host);
    // Sends "add_fav" for the route; false (nothing sent) for a route id of 0 or less.
    bool addOnlineFavorite(int routeID, FavoriteBusiDelegate *host);
    // Puts the online row itself on the device (status 3, related to the logged-in user) and
    // fetches its route's detail into the cache. Sends nothing of its own, reports nothing.
    // false (the row unchanged, nothing fetched) when the device's favourites cannot be saved.
    bool downloadOnlineFavorite(const WandeloFavPtr &fav, FavoriteBusiDelegate *host);
    // Sends "cancel_fav"; false (nothing sent, nothing reported) for a favourite id of 0 or less.
    bool removeOnlineFavorite(int favID, FavoriteBusiDelegate *host);
    // Cancels the detail's online favourite (when it has one) and clears its favourite id, so
    // the detail no longer counts as an online favourite.
    bool removeOnlineFavoriteOfDetail(WandeloInfoDetail &detail, FavoriteBusiDelegate *host);

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    [[nodiscard]] bool inFavoriteOperatorView() const { return inFavoriteOperatorView_; }
    void setInFavoriteOperatorView(bool showing) { inFavoriteOperatorView_ = showing; }

private:
    struct Running {
        std::shared_ptr<HttpRequest> request;
        WeakDelegate<FavoriteBusiDelegate> host;
    };
    void send(const std::shared_ptr<HttpRequest> &request, int tag, const QString &key, int value,
              FavoriteBusiDelegate *host);
    // Takes the request out of the running list; the live host, or nothing.
    FavoriteBusiDelegate *takeHost(HttpRequest *request);
    void report(HttpRequest *request, FavoriteBusiDelegate *host, bool success, int favID = 0);

    bool inFavoriteOperatorView_ = false;
    std::vector<Running> running_;
};
