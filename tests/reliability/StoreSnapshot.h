/*
 * Loads the stores of a home through the program's own classes and flattens each into one line of
 * text, so that a state can be compared or searched as strings. storeSnapshot points the
 * application context at the home and leaves it there on return, so a caller can go on querying
 * the same stores. generationOfLine takes one of those lines and reduces its marks to a single
 * number.
 */
#pragma once
#include "StoreGeneration.h"

#include "core/ShareConfigBusi.h"
#include "core/ThemeTripBusi.h"
#include "core/UserInfo.h"
#include "model/MainPageAdList.h"
#include "model/WandeloFavListLocal.h"
#include "model/WandeloInfoDetail.h"
#include "model/WandeloInfoDetailCache.h"
#include "model/WandeloSearchHistory.h"
#include "platform/AppContext.h"
#include "platform/UserDefaults.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

// What each store of a home reads back as, as a new run of the program loads it: one line of
// text per store, named as the store writer names them. Resets the application context.
inline QMap<QString, QString> storeSnapshot(const QString &home)
{
    AppContext::Options options;
    options.home = home;
    AppContext::reset(options);
    QMap<QString, QString> shot;

    QStringList favs;
    for (const WandeloFavPtr &f : WandeloFavListLocal::Instance().favList())
        favs << QStringLiteral("%1:%2:%3").arg(f->routeID).arg(f->routeTitle).arg(f->favStatus);
    shot.insert(QStringLiteral("favourites"), favs.join(QLatin1Char(',')));
    shot.insert(QStringLiteral("history"), WandeloSearchHistory::Instance().keywordList().join(QLatin1Char(',')));

    UserDefaults &defaults = AppContext::instance().defaults();
    shot.insert(QStringLiteral("settings"), defaults.value(QLatin1String(StoreGeneration::kSettingKey)).toString() +
                                                QLatin1Char('|') +
                                                defaults.value(QLatin1String(StoreGeneration::kSteadyKey)).toString());

    const auto detail = WandeloInfoDetailCache::Instance().routeDetailFromKey(StoreGeneration::kRouteId);
    QStringList days;
    if (detail)
        for (const auto &day : detail->routeSchedule)
            days << day.scheduleTitle;
    // No cached detail gives an empty line. Otherwise the title comes first, then the days:
    // generation 2 has 2 % 4 + 1 = 3 days and reads "g2|g2,g2,g2".
    shot.insert(QStringLiteral("detail"), detail ? detail->routeTitle + QLatin1Char('|') + days.join(QLatin1Char(',')) : QString());

    // A fresh object rather than the shared instance, so the line shows what loading brought in
    // and not values set in memory before.
    UserInfo profile;
    profile.uid = StoreGeneration::kUid;
    profile.loadFromeLocal();
    shot.insert(QStringLiteral("profile"), profile.userName + QLatin1Char('|') + profile.email);

    MainPageAdList ads;
    ads.loadFromeLocal();
    QStringList titles;
    for (const MainPageAdInfo &ad : ads.adList())
        titles << ad.adTitle;
    shot.insert(QStringLiteral("banners"), titles.join(QLatin1Char(',')));

    QStringList categories;
    // A null list leaves the line empty, just as a list without entries does.
    if (const auto &list = ThemeTripBusi::Instance().themeCategoryList())
        for (const ThemeCategory &c : list->categoryList)
            categories << c.categoryTitle;
    shot.insert(QStringLiteral("themes"), categories.join(QLatin1Char(',')));

    const ShareConfig &share = ShareConfigBusi::Instance().shareConfig();
    shot.insert(QStringLiteral("share"), share.shareAppContentForm + QLatin1Char('|') + share.shareRouteImgUrl);
    return shot;
}

// The generation each entry of a snapshot line carries ("g<n>" marks), or 0 when the line holds
// none or mixes generations.
inline int generationOfLine(const QString &line)
{
    static const QRegularExpression mark(QStringLiteral("g([0-9]+)"));
    int found = 0;
    for (auto it = mark.globalMatch(line); it.hasNext();) {
        const int n = it.next().captured(1).toInt();
        // "g3|g3,g3" gives 3, while "g3|g4" stops here with 0.
        if (found != 0 && n != found)
            return 0;
        found = n;
    }
    return found;
}
