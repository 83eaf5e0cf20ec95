#pragma once
#include "core/APIToken.h"
#include "model/CityInfo.h"

#include <QVariant>

// Settings of the run and keeper of the persisted login values: API token record, auto-login
// switch and code, last user name, editable profile fields, Sina Weibo authorisation and the
// departing city. The login state lives in memory only and lapses 72000 s after the last login.
class Config final {
public:
    static constexpr double kLoginValidSeconds = 72000.0;

    Config();
    static Config &Instance();

    // User-defaults values.
    static QVariantMap sinaweiboAuthData();
    static void storeSinaWeiboAuthData(const QVariantMap &data);
    static void removeSinaweiboAuthData();
    static QVariantMap sinaweiboUserData();
    static void storeSinaWeiboUserData(const QVariantMap &data);
    static QString autoLoginAuthCode();
    static void storeAutoLoginAuthCode(const QString &code);  // a null code removes it
    static void pelmAccessToken(tagAPIToken *token);
    static void storePelmAccessToken(const tagAPIToken *token);
    static void storeUserName(const QString &name);
    static QString storedUserName();
    // The profile's editable fields belong to the user whose profile reply named them: another
    // user reads nothing.
    static void storeEditableArray(const QVariant &fields, int ownerUid);
    static QVariant storedEditableArray(int uid);
    static void removeEditableArray();

    void setEnableAutoLogin(bool enable);
    [[nodiscard]] bool enableAutoLogin() const { return enableAutoLogin_; }
    bool logined();
    void setLogined(bool logined);
    [[nodiscard]] double loginTime() const { return loginTime_; }
    void setDefaultValues();
    void loadCurDepartingCityFromLocal();
    void saveCurDepartingCityToLocal();

    [[nodiscard]] CityInfoPtr curDepartingCity() const { return curDepartingCity_; }
    void setCurDepartingCity(const CityInfoPtr &city) { curDepartingCity_ = city; }
    [[nodiscard]] int routeCountPerPage() const { return routeCountPerPage_; }
    void setRouteCountPerPage(int count) { routeCountPerPage_ = count; }
    [[nodiscard]] bool savingNetworkTraficMode() const { return savingNetworkTraficMode_; }
    void setSavingNetworkTraficMode(bool on) { savingNetworkTraficMode_ = on; }
    [[nodiscard]] bool needShowFavoriteIntro() const { return needShowFavoriteIntro_; }
    void setNeedShowFavoriteIntro(bool show) { needShowFavoriteIntro_ = show; }

private:
    bool logined_ = false;
    double loginTime_ = 0;
    bool enableAutoLogin_ = true;
    CityInfoPtr curDepartingCity_;
    int routeCountPerPage_ = 10;
    bool savingNetworkTraficMode_ = false;
    bool needShowFavoriteIntro_ = true;
};
