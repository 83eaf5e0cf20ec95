// Writes favourites, search history, a setting and a detail-cache entry in a loop, one whole
// generation after another, until it is killed. Prints "ready" once the first generation is
// written. Usage: store_writer HOME
#include "StoreGeneration.h"

#include "model/RouteSchedule.h"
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

// Adds generation n before it removes what is left of earlier ones, so that no store is ever
// empty once the first generation is written.
void writeGeneration(int n)
{
    auto &favs = WandeloFavListLocal::Instance();
    for (int i = 0; i < StoreGeneration::favouriteCount(n); ++i)
        favs.addFavRoute(std::make_shared<WandeloFav>(detailOf(n, StoreGeneration::favouriteRouteId(n, i)),
                                                      QDateTime::currentDateTimeUtc()));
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
    for (const QString &k : QStringList(history.keywordList()))
        if (!current.contains(k))
            history.removeKeyword(k);

    AppContext::instance().defaults().setValue(QLatin1String(StoreGeneration::kSettingKey), StoreGeneration::settingValue(n));
    WandeloInfoDetailCache::Instance().storeRouteDetail(detailOf(n, StoreGeneration::kRouteId), StoreGeneration::kRouteId);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    AppContext::Options options;
    options.home = QString::fromLocal8Bit(argv[1]);
    AppContext::reset(options);
    AppContext::instance().defaults().setValue(QLatin1String(StoreGeneration::kSteadyKey), 310000);
    const int first = StoreGeneration::generationOfSetting(
                          AppContext::instance().defaults().value(QLatin1String(StoreGeneration::kSettingKey)).toString()) + 1;
    for (int n = first;; ++n) {
        writeGeneration(n);
        if (n == first) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}
