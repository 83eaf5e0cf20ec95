#pragma once
#include "RouteCatalog.h"
#include "StandInService.h"
#include "model/WandeloInfo.h"

// The list item the route list would open a stand-in route with (only its id when the
// stand-in has no such route).
inline WandeloInfo standInListItem(StandInService &service, int routeId)
{
    WandeloInfo item;
    item.routeID = routeId;
    if (const StandInRoute *r = service.state<RouteCatalog>().route(routeId)) {
        item.travelAgencyID = r->agencyId;
        item.title = r->title;
        item.routeType2 = r->kind;
        item.pelmPrice = r->pelmPrice;
        item.thumbPicUrl = service.baseUrl() + r->smallPic;
    }
    return item;
}
