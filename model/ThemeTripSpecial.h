#pragma once
#include "model/ThemeTripSpecialSection.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// One theme special: its introduction and its titled sections of routes.
class ThemeTripSpecial final {
public:
    // "intro" by the themed-trip reading rule; "section_list" replaces the sections when it is
    // an array.
    void updateThemeSpecialWithDictionary(const QJsonObject &root);

    QString themeTitle;                                  // no reply key fills it
    QString themeDescription;                            // "intro"
    QList<ThemeTripSpecialSection> themeRouteSectionList; // "section_list"
};
