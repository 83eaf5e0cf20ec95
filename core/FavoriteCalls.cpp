/*
 * Builds the online favourites' requests without sending them; FavoriteBusi starts the add and the
 * cancel.
 */
#include "core/FavoriteCalls.h"

#include "core/ServiceCall.h"
#include "platform/HttpRequest.h"

std::shared_ptr<HttpRequest> FavoriteCalls::page(int page, int perPage)
{
    ServiceParams params;
    // Page 2 with 10 a page sends page=2 and perPage=10; page 0 sends perPage alone.
    if (page > 0)
        params.append({QStringLiteral("page"), page});
    params.append({QStringLiteral("perPage"), perPage});
    return ServiceCalls::request(ServiceCall::Favorites, params);
}

std::shared_ptr<HttpRequest> FavoriteCalls::add(int routeId)
{
    return ServiceCalls::request(ServiceCall::AddFavorite, {{QStringLiteral("line_id"), routeId}});
}

std::shared_ptr<HttpRequest> FavoriteCalls::remove(int favId)
{
    return ServiceCalls::request(ServiceCall::CancelFavorite, {{QStringLiteral("fav_id"), favId}});
}
