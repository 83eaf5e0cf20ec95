/*
 * Fills a theme page's banners and routes from one reply, turning banner rows into objects through
 * ThemeTripBanner's maker and route rows through WandeloInfo's constructor.
 */
#include "model/ThemeTripObject.h"

#include "model/ThemeFieldReader.h"

void ThemeTripObject::updateThemeWithDictionary(const QJsonObject &root)
{
    ThemeFieldReader::readList(root, QLatin1String("zhuanti_list"), themeBannerList, &ThemeTripBanner::withDictionary);
    ThemeFieldReader::readList(root, QLatin1String("route_list"), themeRouteList,
                               [](const QJsonObject &o) { return WandeloInfo(o); });
}
