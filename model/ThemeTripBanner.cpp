/*
 * Reads a theme page banner from reply JSON, either into a new object or over an existing one.
 */
#include "model/ThemeTripBanner.h"

#include "model/ThemeFieldReader.h"

ThemeTripBanner ThemeTripBanner::withDictionary(const QJsonObject &dict)
{
    ThemeTripBanner banner;
    banner.updateBannerWithDictionary(dict);
    return banner;
}

// On an existing banner, a text whose key is missing keeps its earlier value.
void ThemeTripBanner::updateBannerWithDictionary(const QJsonObject &dict)
{
    ThemeFieldReader::readText(dict, QLatin1String("title"), themeSpecialTitle);
    ThemeFieldReader::readText(dict, QLatin1String("keyword"), themeSpecialKeyword);
    ThemeFieldReader::readText(dict, QLatin1String("imgurl"), themeSpecialImg);
}
