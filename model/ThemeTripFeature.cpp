/*
 * Reads a theme page's introduction and its sections, each object element of "section_list" being
 * built by ThemeTripFeatureSection::withDictionary.
 */
#include "model/ThemeTripFeature.h"

#include "model/ThemeFieldReader.h"

void ThemeTripFeature::updateThemeSpecialWithDictionary(const QJsonObject &root)
{
    ThemeFieldReader::readText(root, QLatin1String("intro"), themeDescription);
    ThemeFieldReader::readList(root, QLatin1String("section_list"), themeRouteSectionList,
                               &ThemeTripFeatureSection::withDictionary);
}
