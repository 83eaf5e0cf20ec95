/*
 * Turns one section object into a title and a route list; ThemeTripSpecial passes the static maker
 * to its list reader, and that maker delegates to the update method on a fresh section.
 */
#include "model/ThemeTripSpecialSection.h"

#include "model/ThemeFieldReader.h"

ThemeTripSpecialSection ThemeTripSpecialSection::withDictionary(const QJsonObject &dict)
{
    ThemeTripSpecialSection section;
    section.updateThemeSpecialSectionWithDictionary(dict);
    return section;
}

void ThemeTripSpecialSection::updateThemeSpecialSectionWithDictionary(const QJsonObject &dict)
{
    ThemeFieldReader::readText(dict, QLatin1String("section_title"), sectionTitle);
    ThemeFieldReader::readList(dict, QLatin1String("route_list"), routeList,
                               [](const QJsonObject &o) { return WandeloInfo(o); });
}
