#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariantMap>

// The current user: identity and auto-login code from the login reply, profile fields from
// the profile reply (archived to the Documents file "userInfo" under the owner's uid; another
// user's archive is never loaded). Loading a profile keeps uid and the auto-login code.
class UserInfo final {
public:
    UserInfo();
    static UserInfo &Instance();

    static constexpr int kMaxAutoLoginCodeLength = 128;

    void setAutoLoginAuth(const QString &code);
    // Takes uid and contact name, and "uch_auth" when it is a plausible code; an implausible
    // one is logged (not its value) and the code held so far stays, in memory and stored.
    void updateWithLoginRspDict(const QJsonObject &dict);
    // A JSON text of 1 to kMaxAutoLoginCodeLength printable ASCII characters without blanks or
    // markup brackets (the service's codes are 32 to 40 hexadecimal digits; a number cannot
    // carry one).
    [[nodiscard]] static bool isPlausibleAutoLoginCode(const QJsonValue &value);
    void updateUserInfoWith(const QVariantMap &dict);
    void updateWithUserInfoRspDict(const QVariantMap &dict);
    void saveUserInfo();
    void freeUserInfo();
    void logOutUserInfo();
    void loadFromeLocal();
    void removeFromLocal();
    bool saveToLocal(const QVariantMap &dict);
    [[nodiscard]] static QString archivePath();

    int uid = 0;
    QString userName;
    QString mobile;
    QString contactName;
    QString email;
    int sex = 0;
    int zoneID = 0;
    [[nodiscard]] QString autoLoginAuth() const { return autoLoginAuth_; }

private:
    QString autoLoginAuth_;
};
