#pragma once

class StandInService;

// Each call module registers its methods with the service; one function per source file.
void registerConfigApi(StandInService &service);   // ConfigApi.cpp: ios_config
void registerAccountApi(StandInService &service);  // AccountApi.cpp: ios_account
void registerRouteApi(StandInService &service);    // RouteApi.cpp: ios_xianlu, the route list
void registerMainPageApi(StandInService &service); // MainPageApi.cpp: recommend_photots, the version file
void registerGeocoderApi(StandInService &service);  // GeocoderApi.cpp: the map service's reverse geocoding
void registerDetailApi(StandInService &service);   // DetailApi.cpp: ios_xianlu, the route detail
void registerFavoriteApi(StandInService &service); // FavoriteApi.cpp: ios_account, the online favourites
void registerWeiboApi(StandInService &service);    // WeiboApi.cpp: the Sina Weibo open API, the maker's page
void registerShareApi(StandInService &service);    // ShareApi.cpp: the share configuration file, guestbook
void registerAgencyApi(StandInService &service);   // AgencyApi.cpp: ios_lxs, the travel agencies
void registerThemeApi(StandInService &service);    // ThemeApi.cpp: zhuti, the themed trips
void registerOrderApi(StandInService &service);    // OrderApi.cpp: ios_order booking, ios_account orders
void registerSiteApi(StandInService &service);     // SiteApi.cpp: the site's pages that shares link to

// Registers every module above; called once by the service's constructor.
void registerStandInApis(StandInService &service);
