/*
 * Fills the service's handler tables module by module; should two modules register the same key,
 * the later call here replaces the earlier handler.
 */
#include "StandInApis.h"

void registerStandInApis(StandInService &service)
{
    registerConfigApi(service);
    registerAccountApi(service);
    registerRouteApi(service);
    registerMainPageApi(service);
    registerGeocoderApi(service);
    registerDetailApi(service);
    registerFavoriteApi(service);
    registerWeiboApi(service);
    registerShareApi(service);
    registerAgencyApi(service);
    registerThemeApi(service);
    registerOrderApi(service);
    registerSiteApi(service);
}
