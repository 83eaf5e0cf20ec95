#pragma once
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// The current user: identity and auto-login code from the login reply, profile fields from
// the profile reply (archived to the Documents file "userInfo" under the owner's uid; another
// user's archive is never loaded). Loading a profile keeps uid and the auto-login code.
class UserInfo final {
public:
    UserInfo();
    static UserInfo &Instance();

    void setAutoLoginAuth(const QString &code);
    void updateWithLoginRspDict(const QJsonObject &dict);
    void updateUserInfoWith(const QVariantMap &dict);
    void updateWithUserInfoRspDict(const QVariantMap &dict);
    bool saveUserInfo();  // false when the archive could not be written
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
