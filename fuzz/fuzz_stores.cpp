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

// Feeds the input to the favourites store. The file is written before the store is constructed, so
// the bytes are in place whether loading happens in the constructor or on the first read of the
// list.
void favourites(const QByteArray &bytes)
{
    FuzzContext::writeFile(WandeloFavListLocal::archivePath(), bytes);
    WandeloFavListLocal store;
    (void)store.favList();
}

// Same order as for the favourites: file first, then a new history object, then a read of its
// keywords.
void searchHistory(const QByteArray &bytes)
{
    FuzzContext::writeFile(WandeloSearchHistory::storePath(), bytes);
    WandeloSearchHistory history;
    (void)history.keywordList();
}

void ads(const QByteArray &bytes)
{
    FuzzContext::writeFile(MainPageAdList::storePath(), bytes);
    MainPageAdList list;
    // The list is loaded by an explicit call here, so constructing it is not enough to exercise
    // the reader.
    list.loadFromeLocal();
}

// The profile's owner: the archive is read only for the user it belongs to.
constexpr int kProfileUid = 7;

void profile(const QByteArray &bytes)
{
    FuzzContext::writeFile(UserInfo::archivePath(), bytes);
    UserInfo user;
    // loadFromeLocal gives up when uid is 0 or differs from the archive's "uid". With 7 set here,
    // an input holding uid 7 reaches the profile fields, while one holding uid 8 stops at the
    // owner check.
    user.uid = kProfileUid;
    user.loadFromeLocal();
}

void detailCache(const QByteArray &bytes)
{
    // The cache comes before the write because the file's path is asked of the object. The write
    // and the read must use the same key, 42, or the lookup would be for another entry.
    WandeloInfoDetailCache cache;
    FuzzContext::writeFile(cache.cachePathForKey(42), bytes);
    (void)cache.routeDetailFromKey(42);
}

void themeCategories(const QByteArray &bytes)
{
    FuzzContext::writeFile(ThemeTripBusi::storePath(), bytes);
    // The constructor does the loading, so the file must already be there. A local object is used
    // because Instance() hands out a shared one, which would not load again for each input.
    ThemeTripBusi busi;
    (void)busi.themeCategoryList();
}

// Writes the input as the share settings' file, then asks a new object for the weibo text so that
// the settings are put to use.
void shareConfig(const QByteArray &bytes)
{
    FuzzContext::writeFile(ShareConfigBusi::filePath(), bytes);
    ShareConfigBusi busi;
    (void)busi.contentForShareAppToWeibo();
}

// A detail with an entry of every part, so that each part's reader has something to read.
WandeloInfoDetail sampleDetail()
{
    WandeloInfoDetail detail;
    detail.routeId = 42;
    detail.routeTitle = QStringLiteral("厦门鼓浪屿三日游");
    detail.routeDepartCity = QStringLiteral("上海");
    detail.routeThumbImg = QStringLiteral("http://127.0.0.1/42.jpg");
    detail.routeSpecial = QStringLiteral("海景");
    detail.routeTraffic = QStringLiteral("飞机");
    detail.routeOrgPrice = 2999;
    // A price with a fraction, next to the whole-number one above, gives the seed both kinds of
    // value.
    detail.routePELMPrice = 2599.5;
    detail.routeDayCount = 3;
    detail.routeForwardBookDays = 2;
    detail.routeDepartDay = 1;
    detail.routeFavID = 9;
    detail.routeHits = 120;
    detail.routeType2 = 2;
    RouteSchedule day;
    day.scheduleDayIndex = 1;
    day.scheduleTitle = QStringLiteral("抵达厦门");
    day.scheduleContent = QStringLiteral("接机");
    day.scheduleAccommodationInfo = QStringLiteral("酒店");
    day.hasBreakfast = true;
    day.hasSupper = true;
    // The second day is left as constructed, so the seed holds a list of two entries, one filled
    // in and one with its defaults.
    detail.routeSchedule = {day, RouteSchedule()};
    RoutePriceDetail price;
    price.routePriceDetail = QStringLiteral("含机票");
    price.routeType2Name = QStringLiteral("国内");
    detail.routePriceDetail = {price};
    RouteBookGuide guide;
    guide.guideTitle = QStringLiteral("须知");
    guide.guideDescribe = QStringLiteral("带身份证");
    detail.routeBookGuide = {guide};
    TravelAgencySummaryInfo agency;
    agency.tAgencyId = 5;
    agency.tAgencyName = QStringLiteral("旅行社");
    agency.tAgencyAddr = QStringLiteral("路");
    agency.tAgencyContactName = QStringLiteral("王");
    agency.tAgencyFax = QStringLiteral("1");
    agency.tAgencyContactTel = QStringLiteral("2");
    agency.tAgencyEmail = QStringLiteral("e@example.com");
    agency.tAgencyRealTel = QStringLiteral("3");
    agency.tAgencyImgUrl = QStringLiteral("http://127.0.0.1/5.jpg");
    agency.tAgencyDetailUrl = QStringLiteral("http://127.0.0.1/5");
    detail.travelAgency = agency;
    return detail;
}

// Each writes a store of a few entries through the program's own writer and names its file.
QString seedFavourites()
{
    // Makes one uploaded favourite tied to two users, so the list of related users has more than
    // one entry.
    WandeloFavListLocal store;
    auto fav = std::make_shared<WandeloFav>(sampleDetail(), QDateTime::currentDateTimeUtc());
    fav->favID = 3;
    fav->favStatus = WandeloFav::StatusUploaded;
    fav->addRelatedUID(7);
    fav->addRelatedUID(8);
    // No separate save follows, so the seed relies on this call to write the file whose path is
    // returned.
    store.addFavRoute(fav);
    return WandeloFavListLocal::archivePath();
}

// Two different keywords give the history more than one entry. As with the favourites, adding them
// is the only write.
QString seedSearchHistory()
{
    WandeloSearchHistory history;
    history.addKeyword(QStringLiteral("三亚"));
    history.addKeyword(QStringLiteral("九寨沟"));
    return WandeloSearchHistory::storePath();
}

QString seedAds()
{
    MainPageAdList list;
    list.setAdList({MainPageAdInfo(QStringLiteral("厦门"), QStringLiteral("http://127.0.0.1/a.jpg"), 350200),
                    MainPageAdInfo(QStringLiteral("北京"), QStringLiteral("http://127.0.0.1/b.jpg"), 110100)});
    // Setting the list changes the object; this call is what puts it in the file.
    list.saveToLocal();
    return MainPageAdList::storePath();
}

QString seedProfile()
{
    UserInfo user;
    // Must be set before saving, because saveToLocal stamps the current uid into the archive. Left
    // at 0, the seed would be turned away by the owner check in profile().
    user.uid = kProfileUid;
    // The keys are the ones updateUserInfoWith reads back; the last two are numbers, the others
    // text.
    user.saveToLocal({{QStringLiteral("username"), QStringLiteral("traveller")},
                      {QStringLiteral("mobiletel"), QStringLiteral("13800000000")},
                      {QStringLiteral("contact_name"), QStringLiteral("王")},
                      {QStringLiteral("user_email"), QStringLiteral("t@example.com")},
                      {QStringLiteral("sex"), 1},
                      {QStringLiteral("zone_id"), 350200}});
    return UserInfo::archivePath();
}

QString seedDetailCache()
{
    WandeloInfoDetailCache cache;
    // Stored under the key that detailCache() reads, which is also the sample's routeId.
    cache.storeRouteDetail(sampleDetail(), 42);
    return cache.cachePathForKey(42);
}

QString seedThemeCategories()
{
    ThemeCategoryList list;
    ThemeCategory category;
    category.keyword = QStringLiteral("haidao");
    category.categoryTitle = QStringLiteral("海岛");
    category.subTitle = QStringLiteral("阳光");
    category.imgUrl = QStringLiteral("http://127.0.0.1/c.jpg");
    ThemeSubCategory sub;
    sub.themeTitle = QStringLiteral("三亚");
    sub.imgUrl = QStringLiteral("http://127.0.0.1/s.jpg");
    // The same entry twice gives the nested list a length of two; the default category below adds
    // one with no entries set here.
    category.subCategoryList = {sub, sub};
    list.categoryList = {category, ThemeCategory()};
    ThemeTripBusi busi;
    // Set after construction, since the constructor may have loaded an older file and this
    // replaces whatever it found.
    busi.setThemeCategoryList(list);
    busi.saveThemeCategoryToLocal();
    return ThemeTripBusi::storePath();
}

// Fills the share settings and saves them through the store's own writer, so that the seed has the
// layout the reader expects.
QString seedShareConfig()
{
    ShareConfig config;
    config.shareAppShouldWithImg = true;
    config.shareAppImgUrl = QStringLiteral("http://127.0.0.1/app.jpg");
    config.shareAppContentForm = QStringLiteral("下载");
    config.shareRouteContentForm = QStringLiteral("%@ %@");
    config.shareRouteImgUrl = QStringLiteral("http://127.0.0.1/route.jpg");
    ShareConfigBusi busi;
    busi.setShareConfig(config);
    busi.saveToLocal();
    return ShareConfigBusi::filePath();
}

// Ties a target's name to its reader and to the function that makes its first seed. Both must use
// the same store, or the fuzzer would start from a file in another store's format.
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

// The result points into the constant table, so it stays valid for the whole process; an unknown
// name gives null.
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
    // The fuzzing engine calls this function once, before the first input.
    const char *dir = std::getenv("FUZZ_SEED_DIR");
    const Target *target = chosen();
    // Without a directory there is nothing to write. An unknown target name also passes here and
    // is trapped on the first input instead.
    if (!dir || !target)
        return 0;
    // Must precede the seeding, because the store paths lie under the temporary home that this
    // sets up.
    FuzzContext::ensure();
    const QString written = target->seed();
    QDir().mkpath(QString::fromLocal8Bit(dir));
    // Named after the store's own file: the theme categories give "seed-themeTripCategory" and the
    // profile gives "seed-userInfo".
    const QString copy = QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("seed-") + QFileInfo(written).fileName());
    // QFile::copy does not overwrite, so a seed left by an earlier run has to go first.
    QFile::remove(copy);
    QFile::copy(written, copy);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Looked up once and kept for the later inputs.
    static const Target *target = chosen();
    if (!target)
        __builtin_trap();
    FuzzContext::ensure();
    // Each entry replaces its store's file, so neither the seed written at the start nor the
    // previous input remains in it.
    target->entry(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
