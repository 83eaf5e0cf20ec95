// Writes the program's stores. Usage:
//   store_writer HOME            writes one whole generation after another to every store until
//                                it is killed; prints "ready" once the first one is written
//   store_writer HOME --step N   saves generation N once to each store, one save per store, and
//                                prints "<store> saved" or "<store> failed" as the store said
#include "StoreGeneration.h"

#include "core/ShareConfigBusi.h"
#include "core/ThemeTripBusi.h"
#include "core/UserInfo.h"
#include "model/MainPageAdList.h"
#include "model/RouteSchedule.h"
#include "model/ThemeCategoryList.h"
#include "model/WandeloFav.h"
#include "model/WandeloFavListLocal.h"
#include "model/WandeloInfoDetail.h"
#include "model/WandeloInfoDetailCache.h"
#include "model/WandeloSearchHistory.h"
#include "platform/AppContext.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

namespace {

// The title and each day's title carry the same mark, so a detail mixed from two saves shows up as
// differing marks. For n = 5 there are 5 % 4 + 1 = 2 days.
WandeloInfoDetail detailOf(int n, int routeId)
{
    WandeloInfoDetail detail;
    detail.routeId = routeId;
    detail.routeTitle = StoreGeneration::mark(n);
    for (int day = 0; day < StoreGeneration::scheduleDays(n); ++day) {
        RouteSchedule s;
        s.scheduleTitle = StoreGeneration::mark(n);
        detail.routeSchedule.append(s);
    }
    return detail;
}

// The route id holds the generation: n = 12, i = 2 gives 100122, and (100122 - 100000) / 10 is 12
// again. This works because favouriteCount stays at 5 or less, so i never spills into the tens.
WandeloFavPtr favouriteOf(int n, int i)
{
    return std::make_shared<WandeloFav>(detailOf(n, StoreGeneration::favouriteRouteId(n, i)), QDateTime::currentDateTimeUtc());
}

// The value checks itself: 14 is stored as "14:6137", the second number being 14 * 7919 % 104729,
// so a cut or mixed value doesn't parse back to a generation.
bool writeSetting(int n)
{
    return AppContext::instance().defaults().setValue(QLatin1String(StoreGeneration::kSettingKey),
                                                      StoreGeneration::settingValue(n));
}

bool writeDetail(int n)
{
    return WandeloInfoDetailCache::Instance().storeRouteDetail(detailOf(n, StoreGeneration::kRouteId), StoreGeneration::kRouteId);
}

// The uid must be the one storeSnapshot sets before it loads. Name and email both carry the mark,
// so the profile line holds it twice.
bool writeProfile(int n)
{
    UserInfo &user = UserInfo::Instance();
    user.uid = StoreGeneration::kUid;
    user.userName = StoreGeneration::mark(n);
    user.email = StoreGeneration::mark(n) + QStringLiteral("@example.com");
    return user.saveUserInfo();
}

// Only the titles carry the mark; the number of banners is the second check. Generation 5 has 5 %
// 3 + 1 = 3.
bool writeBanners(int n)
{
    QList<MainPageAdInfo> ads;
    for (int i = 0; i < StoreGeneration::adCount(n); ++i)
        ads.append(MainPageAdInfo(StoreGeneration::mark(n), QStringLiteral("http://127.0.0.1/%1.jpg").arg(i), 350200));
    MainPageAdList list;
    list.setAdList(ads);
    return list.saveToLocal();
}

bool writeThemeCategories(int n)
{
    ThemeCategoryList list;
    for (int i = 0; i < StoreGeneration::categoryCount(n); ++i) {
        ThemeCategory category;
        category.keyword = QStringLiteral("k%1").arg(i);
        category.categoryTitle = StoreGeneration::mark(n);
        list.categoryList.append(category);
    }
    ThemeTripBusi &busi = ThemeTripBusi::Instance();
    // The save takes no list, so the new one has to be set on the shared object first.
    busi.setThemeCategoryList(list);
    return busi.saveThemeCategoryToLocal();
}

bool writeShareConfig(int n)
{
    ShareConfig config;
    config.shareAppContentForm = StoreGeneration::mark(n);
    config.shareRouteImgUrl = QStringLiteral("http://127.0.0.1/") + StoreGeneration::mark(n);
    ShareConfigBusi &busi = ShareConfigBusi::Instance();
    busi.setShareConfig(config);
    return busi.saveToLocal();
}

// Adds generation n before it removes what is left of earlier ones, so that no store is ever
// empty once the first generation is written.
void writeGeneration(int n)
{
    auto &favs = WandeloFavListLocal::Instance();
    for (int i = 0; i < StoreGeneration::favouriteCount(n); ++i)
        favs.addFavRoute(favouriteOf(n, i));
    // The ids are gathered first, because removing a favourite while walking favList would change
    // the list under the loop.
    QList<int> older;
    for (const WandeloFavPtr &f : favs.favList())
        if (StoreGeneration::generationOfRouteId(f->routeID) != n)
            older.append(f->routeID);
    for (int routeId : older)
        favs.removeFavByRouteID(routeId);

    auto &history = WandeloSearchHistory::Instance();
    const QStringList current = StoreGeneration::keywords(n);
    for (const QString &k : current)
        history.addKeyword(k);
    // Walks a copy for the same reason: removeKeyword changes the history.
    for (const QString &k : QStringList(history.keywordList()))
        if (!current.contains(k))
            history.removeKeyword(k);

    // main resumes from this setting, so a run killed before it is saved makes the next one write
    // generation n again. The results are dropped here; writeStep is what reports them.
    writeSetting(n);
    writeDetail(n);
    writeProfile(n);
    writeBanners(n);
    writeThemeCategories(n);
    writeShareConfig(n);
}

void report(const char *store, bool saved)
{
    std::printf("%s %s\n", store, saved ? "saved" : "failed");
}

// Adds a single favourite and a single keyword and removes nothing, unlike writeGeneration, which
// keeps it to one save per store.
void writeStep(int n)
{
    report("favourites", WandeloFavListLocal::Instance().addFavRoute(favouriteOf(n, 0)));
    report("history", WandeloSearchHistory::Instance().addKeyword(StoreGeneration::keywords(n).first()));
    report("settings", writeSetting(n));
    report("detail", writeDetail(n));
    report("profile", writeProfile(n));
    report("banners", writeBanners(n));
    report("themes", writeThemeCategories(n));
    report("share", writeShareConfig(n));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    AppContext::Options options;
    options.home = QString::fromLocal8Bit(argv[1]);
    // Has to come before the first use of a store, since the context decides which home is
    // written.
    AppContext::reset(options);
    // Other argument counts fall through to the endless loop. An N that is not a number becomes 0.
    if (argc == 4 && QByteArray(argv[2]) == "--step") {
        writeStep(QByteArray(argv[3]).toInt());
        AppContext::shutdown();
        return 0;
    }
    // Written before the loop with the same value on every start, so a reader can expect it
    // whatever generation the kill hit.
    AppContext::instance().defaults().setValue(QLatin1String(StoreGeneration::kSteadyKey), 310000);
    // Carries on after the last whole setting: "14:6137" makes 15 the first generation. A missing
    // or broken value counts as 0, so a new home starts at 1.
    const int first = StoreGeneration::generationOfSetting(
                          AppContext::instance().defaults().value(QLatin1String(StoreGeneration::kSettingKey)).toString()) + 1;
    for (int n = first;; ++n) {
        writeGeneration(n);
        if (n == first) {
            std::fputs("ready\n", stdout);
            // Output to a pipe is buffered, so without the flush a parent waiting for this line
            // would not see it.
            std::fflush(stdout);
        }
    }
}
