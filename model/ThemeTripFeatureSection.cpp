/*
 * Builds one titled section from its JSON object: the static maker fills a default section through
 * the update method, so both ways in read the same two keys alike.
 */
#include "model/ThemeTripFeatureSection.h"

#include "model/ThemeFieldReader.h"

ThemeTripFeatureSection ThemeTripFeatureSection::withDictionary(const QJsonObject &dict)
{
    ThemeTripFeatureSection section;
    section.updateThemeSpecialSectionWithDictionary(dict);
    return section;
}

void ThemeTripFeatureSection::updateThemeSpecialSectionWithDictionary(const QJsonObject &dict)
{
    ThemeFieldReader::readText(dict, QLatin1String("section_title"), sectionTitle);
    ThemeFieldReader::readList(dict, QLatin1String("route_list"), routeList,
                               [](const QJsonObject &o) { return WandeloInfo(o); });
}
