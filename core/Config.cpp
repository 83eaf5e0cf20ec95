/*
 * Reads and writes the persisted settings through the user defaults and keeps the run's own state
 * in memory. The static methods go straight to the defaults, while the others work on members that
 * the constructor fills from there. The login state is the exception: it is not stored, and its
 * age is checked when logined() is asked.
 */
#include "core/Config.h"

#include "model/CityTable.h"
#include "platform/AppContext.h"

namespace {
UserDefaults &defaults() { return AppContext::instance().defaults(); }
const QString kEnableAutoLogin = QStringLiteral("keyEnableAutoLogin");
const QString kAutoLoginAuthCode = QStringLiteral("keyAutoLoginAuthCode");
const QString kPelmToken = QStringLiteral("pelmToken");
const QString kUserName = QStringLiteral("username");
const QString kEditArrDict = QStringLiteral("editArrDict");
const QString kEditArrDictOwner = QStringLiteral("editArrDictOwner");
const QString kSinaWeiboAuthData = QStringLiteral("SinaWeiboAuthData");
const QString kSinaWeiboUserData = QStringLiteral("SinaWeiboUserData");
const QString kDepartingCity = QStringLiteral("keyDefaultDepartingCityZoneId");
const QString kHadShowIntroFavorite = QStringLiteral("hadShowIntroFavorite");
}

Config::Config()
{
    // Must come before the load below, which reads the auto-login switch: without a registered
    // default, a switch that was never stored would read as false.
    setDefaultValues();
    routeCountPerPage_ = 10;
    savingNetworkTraficMode_ = false;
    enableAutoLogin_ = true;
    AppContext::instance().network().setDefaultTimeOutSeconds(24.0);
    loadCurDepartingCityFromLocal();
    // The favourites introduction is due as long as its key has not been stored.
    needShowFavoriteIntro_ = !defaults().contains(kHadShowIntroFavorite);
}

Config &Config::Instance() { return AppContext::instance().single<Config>(); }

QVariantMap Config::sinaweiboAuthData() { return defaults().value(kSinaWeiboAuthData).toMap(); }

void Config::storeSinaWeiboAuthData(const QVariantMap &data) { defaults().setValue(kSinaWeiboAuthData, data); }

void Config::removeSinaweiboAuthData() { defaults().remove(kSinaWeiboAuthData); }

QVariantMap Config::sinaweiboUserData() { return defaults().value(kSinaWeiboUserData).toMap(); }

void Config::storeSinaWeiboUserData(const QVariantMap &data) { defaults().setValue(kSinaWeiboUserData, data); }

QString Config::autoLoginAuthCode()
{
    const QVariant v = defaults().value(kAutoLoginAuthCode);
    return v.isValid() ? v.toString() : QString();
}

void Config::storeAutoLoginAuthCode(const QString &code)
{
    // Only a null code removes the entry; an empty text that is not null is stored.
    if (code.isNull())
        defaults().remove(kAutoLoginAuthCode);
    else
        defaults().setValue(kAutoLoginAuthCode, code);
}

void Config::pelmAccessToken(tagAPIToken *token)
{
    const QVariant v = defaults().value(kPelmToken);
    // Without a stored map the caller's token stays untouched. With one, its three fields are
    // overwritten, and a missing entry gives an empty text, an invalid time or 0.
    if (v.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap m = v.toMap();
    token->apiToken = m.contains(QStringLiteral("apiToken")) ? m.value(QStringLiteral("apiToken")).toString() : QString();
    token->expireTime = m.value(QStringLiteral("expireTime")).toDateTime();
    token->errorCode = m.value(QStringLiteral("errorCode")).toInt();
}

void Config::storePelmAccessToken(const tagAPIToken *token)
{
    QVariantMap m;
    // A null token or invalid time is left out of the map, which pelmAccessToken reads back as
    // empty or invalid.
    if (!token->apiToken.isNull())
        m.insert(QStringLiteral("apiToken"), token->apiToken);
    m.insert(QStringLiteral("errorCode"), token->errorCode);
    if (token->expireTime.isValid())
        m.insert(QStringLiteral("expireTime"), token->expireTime);
    defaults().setValue(kPelmToken, m);
}

void Config::storeUserName(const QString &name) { defaults().setValue(kUserName, name); }

QString Config::storedUserName()
{
    const QVariant v = defaults().value(kUserName);
    return v.isValid() ? v.toString() : QString();
}

void Config::storeEditableArray(const QVariant &fields, int ownerUid)
{
    defaults().setValue(kEditArrDict, fields);
    defaults().setValue(kEditArrDictOwner, ownerUid);
}

QVariant Config::storedEditableArray(int uid)
{
    // A missing owner also reads as 0, so without the first test uid 0 would match it.
    if (uid == 0 || defaults().value(kEditArrDictOwner).toInt() != uid)
        return {};
    return defaults().value(kEditArrDict);
}

void Config::removeEditableArray()
{
    defaults().remove(kEditArrDict);
    defaults().remove(kEditArrDictOwner);
}

void Config::setEnableAutoLogin(bool enable)
{
    enableAutoLogin_ = enable;
    defaults().setValue(kEnableAutoLogin, enable);
}

bool Config::logined()
{
    // A loginTime_ of 0 means no login so far. After a login at second 1000 the state still holds
    // at 73000, a difference of exactly 72000, and lapses at 73001.
    if (loginTime_ != 0 && AppContext::instance().clock().nowSeconds() - loginTime_ > kLoginValidSeconds)
        logined_ = false;
    return logined_;
}

void Config::setLogined(bool logined)
{
    logined_ = logined;
    // Logging out leaves the time of the last login in place.
    if (logined)
        loginTime_ = AppContext::instance().clock().nowSeconds();
}

void Config::setDefaultValues() { defaults().registerDefaults({{kEnableAutoLogin, true}}); }

void Config::loadCurDepartingCityFromLocal()
{
    const int zoneID = defaults().value(kDepartingCity).toInt();
    if (zoneID > 0) {
        CityTable &table = CityTable::Instance();
        table.loadDataFromDatabase();
        for (const auto &city : table.cityInfoTable()) {
            if (city->zoneID != zoneID)
                continue;
            curDepartingCity_ = city;
            // A zone can have several rows: the first one with rank 1 ends the search, otherwise
            // the last match stays. Ranks 2, 3, 1 give the row of rank 1; ranks 2, 3 give that of
            // rank 3.
            if (city->rank == 1)
                break;
        }
    }
    enableAutoLogin_ = defaults().value(kEnableAutoLogin).toBool();
}

void Config::saveCurDepartingCityToLocal()
{
    // No city is saved as 0, which the load treats as nothing to look up.
    defaults().setValue(kDepartingCity, curDepartingCity_ ? curDepartingCity_->zoneID : 0);
}
