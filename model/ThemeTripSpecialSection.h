#pragma once
#include "model/WandeloInfo.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// One titled section of routes of a theme special.
class ThemeTripSpecialSection final {
public:
    ThemeTripSpecialSection() = default;
    [[nodiscard]] static ThemeTripSpecialSection withDictionary(const QJsonObject &dict);
    void updateThemeSpecialSectionWithDictionary(const QJsonObject &dict);

    QString sectionTitle;          // "section_title"
    QList<WandeloInfo> routeList;  // "route_list"
};
