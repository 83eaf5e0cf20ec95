#pragma once
#include "RouteCatalog.h"
#include "StandInService.h"
#include "model/WandeloFav.h"

// A device favourite of a stand-in route, as the route detail screen keeps one (only its id
// when the stand-in has no such route).
inline WandeloFavPtr standInDeviceFav(StandInService &service, int routeId)
{
    auto fav = std::make_shared<WandeloFav>();
    fav->routeID = routeId;
    fav->favType = QStringLiteral("线路");
    if (const StandInRoute *r = service.state<RouteCatalog>().route(routeId)) {
        fav->tAgencyID = r->agencyId;
        fav->routeTitle = r->title;
        fav->routeType2 = r->kind;
        fav->routePrice = r->pelmPrice;
        fav->departingCity = r->fromCity;
        fav->hits = r->hits;
        fav->thumbImg = service.baseUrl() + r->smallPic;
    }
    return fav;
}
