/*
 * Reads a theme special's introduction and its sections, handing the section rows to
 * ThemeTripSpecialSection::withDictionary, which reads their routes in turn.
 */
#include "model/ThemeTripSpecial.h"

#include "model/ThemeFieldReader.h"

void ThemeTripSpecial::updateThemeSpecialWithDictionary(const QJsonObject &root)
{
    ThemeFieldReader::readText(root, QLatin1String("intro"), themeDescription);
    ThemeFieldReader::readList(root, QLatin1String("section_list"), themeRouteSectionList,
                               &ThemeTripSpecialSection::withDictionary);
}
