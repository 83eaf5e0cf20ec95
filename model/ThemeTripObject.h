#pragma once
#include "model/ThemeTripBanner.h"
#include "model/WandeloInfo.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// One theme page: a sub-category's name and its category's keyword, and, after each good
// reply, the page's banners and routes. A reply without banners (or routes) keeps the earlier
// ones.
class ThemeTripObject final {
public:
    ThemeTripObject() = default;
    ThemeTripObject(const QString &title, const QString &keyword) : themeTitle(title), keyword(keyword) {}

    // "zhuanti_list" and "route_list" replace their lists when they are arrays; the title and
    // keyword are never changed by a reply.
    void updateThemeWithDictionary(const QJsonObject &root);

    QString themeTitle;                     // the sub-category's name
    QString keyword;                        // the category's keyword
    QList<ThemeTripBanner> themeBannerList; // "zhuanti_list"
    QList<WandeloInfo> themeRouteList;      // "route_list"
};
