// One fuzz target per stored file the program reads back; FUZZ_ENTRY names the store. The input
// is written as the store's file, then the store loads it as a new run of the program would.
#include "FuzzContext.h"

#include "core/ShareConfigBusi.h"
#include "core/ThemeTripBusi.h"
#include "core/UserInfo.h"
#include "model/MainPageAdList.h"
#include "model/WandeloFavListLocal.h"
#include "model/WandeloInfoDetailCache.h"
#include "model/WandeloSearchHistory.h"

#include "model/MainPageAdInfo.h"
#include "model/WandeloFav.h"
#include "model/WandeloInfoDetail.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using Entry = void (*)(const QByteArray &bytes);

// The file is written before the store is made, so the input is in place whether the store reads
// it when constructed or when first asked for its list.
void favourites(const QByteArray &bytes)
{
    FuzzContext::writeFile(WandeloFavListLocal::archivePath(), bytes);
    WandeloFavListLocal store;
    (void)store.favList();
}

void searchHistory(const QByteArray &bytes)
{
    FuzzContext::writeFile(WandeloSearchHistory::storePath(), bytes);
    WandeloSearchHistory history;
    (void)history.keywordList();
}

// A default-made MainPageAdList is empty and reads nothing by itself, so the load has to be
// called. Its result is not needed: the run only has to get through the decoding.
void ads(const QByteArray &bytes)
{
    FuzzContext::writeFile(MainPageAdList::storePath(), bytes);
    MainPageAdList list;
    list.loadFromeLocal();
}

void profile(const QByteArray &bytes)
{
    FuzzContext::writeFile(UserInfo::archivePath(), bytes);
    UserInfo user;
    user.loadFromeLocal();
}

// Here the cache comes first, because the path is asked of the object. The write and the read must
// use the same key, 42, or the lookup would not reach the input.
void detailCache(const QByteArray &bytes)
{
    WandeloInfoDetailCache cache;
    FuzzContext::writeFile(cache.cachePathForKey(42), bytes);
    (void)cache.routeDetailFromKey(42);
}

void themeCategories(const QByteArray &bytes)
{
    FuzzContext::writeFile(ThemeTripBusi::storePath(), bytes);
    ThemeTripBusi busi;
    (void)busi.themeCategoryList();
}

void shareConfig(const QByteArray &bytes)
{
    FuzzContext::writeFile(ShareConfigBusi::filePath(), bytes);
    ShareConfigBusi busi;
    (void)busi.contentForShareAppToWeibo();
}

// A small route with id 42, the key that the detail cache functions also use.
WandeloInfoDetail sampleDetail()
{
    WandeloInfoDetail detail;
    detail.routeId = 42;
    detail.routeTitle = QStringLiteral("厦门鼓浪屿三日游");
    detail.routeDepartCity = QStringLiteral("上海");
    return detail;
}

// Each writes a store of a few entries through the program's own writer and names its file.
QString seedFavourites()
{
    WandeloFavListLocal store;
    store.addFavRoute(std::make_shared<WandeloFav>(sampleDetail(), QDateTime::currentDateTimeUtc()));
    return WandeloFavListLocal::archivePath();
}

QString seedSearchHistory()
{
    WandeloSearchHistory history;
    history.addKeyword(QStringLiteral("三亚"));
    history.addKeyword(QStringLiteral("九寨沟"));
    return WandeloSearchHistory::storePath();
}

// setAdList changes the list in memory only; the file comes from saveToLocal, which must run
// before the path is handed back for copying.
QString seedAds()
{
    MainPageAdList list;
    list.setAdList({MainPageAdInfo(QStringLiteral("厦门"), QStringLiteral("http://127.0.0.1/a.jpg"), 350200)});
    list.saveToLocal();
    return MainPageAdList::storePath();
}

QString seedProfile()
{
    UserInfo user;
    user.saveToLocal({{QStringLiteral("uid"), 7}, {QStringLiteral("username"), QStringLiteral("traveller")}});
    return UserInfo::archivePath();
}

// Stores under key 42 and asks for the path of that same key, so the returned name is that of the
// file detailCache later overwrites.
QString seedDetailCache()
{
    WandeloInfoDetailCache cache;
    cache.storeRouteDetail(sampleDetail(), 42);
    return cache.cachePathForKey(42);
}

// Sets a default-made category list and saves it, so this seed is the store's form without added
// categories.
QString seedThemeCategories()
{
    ThemeTripBusi busi;
    busi.setThemeCategoryList(ThemeCategoryList());
    busi.saveThemeCategoryToLocal();
    return ThemeTripBusi::storePath();
}

QString seedShareConfig()
{
    ShareConfigBusi busi;
    busi.saveToLocal();
    return ShareConfigBusi::filePath();
}

// Ties a store's name to the function that loads an input and the one that makes its first seed.
struct Target {
    const char *name;
    Entry entry;
    QString (*seed)();
};

constexpr Target kTargets[] = {
    {"store_favourites", favourites, seedFavourites},
    {"store_search_history", searchHistory, seedSearchHistory},
    {"store_ads", ads, seedAds},
    {"store_profile", profile, seedProfile},
    {"store_detail_cache", detailCache, seedDetailCache},
    {"store_theme_categories", themeCategories, seedThemeCategories},
    {"store_share_config", shareConfig, seedShareConfig},
};

// The pointer refers to an element of the static table, so it stays valid for the whole process.
const Target *chosen()
{
    for (const Target &t : kTargets)
        if (std::strcmp(t.name, FUZZ_ENTRY) == 0)
            return &t;
    return nullptr;
}

}  // namespace

// With FUZZ_SEED_DIR set, writes a well-formed store file there as the first seed.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // libFuzzer calls this once before the first input. A missing directory or an unknown target
    // is no error here; the unknown target traps at the first input instead.
    const char *dir = std::getenv("FUZZ_SEED_DIR");
    const Target *target = chosen();
    if (!dir || !target)
        return 0;
    // The home has to exist before the seed function runs, since the seed is first written to the
    // store's own path.
    FuzzContext::ensure();
    const QString written = target->seed();
    QDir().mkpath(QString::fromLocal8Bit(dir));
    // For store_ads the file is named "adInfo", so the copy becomes "seed-adInfo".
    const QString copy = QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("seed-") + QFileInfo(written).fileName());
    // QFile::copy does not overwrite, so a seed left by an earlier run has to go first.
    QFile::remove(copy);
    QFile::copy(written, copy);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const Target *target = chosen();
    if (!target)
        __builtin_trap();
    FuzzContext::ensure();
    // The temporary array lives until the entry returns, which covers both the write and the load.
    target->entry(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
