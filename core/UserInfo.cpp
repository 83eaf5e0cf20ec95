#include "core/UserInfo.h"

#include "core/Config.h"
#include "core/FileManager.h"
#include "platform/AppContext.h"
#include "platform/Json.h"
#include "platform/KeyedArchive.h"
#include "platform/Log.h"

#include <QJsonValue>
#include <algorithm>

namespace {
const QString kRootKey = QStringLiteral("userInfoData");
// The uid of the user whose profile the archive holds.
const QString kOwnerKey = QStringLiteral("uid");

QString textOf(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }
int intOf(const QVariant &v) { return Json::toInt(QJsonValue::fromVariant(v)); }
}

UserInfo::UserInfo() : autoLoginAuth_(Config::autoLoginAuthCode()) {}

UserInfo &UserInfo::Instance() { return AppContext::instance().single<UserInfo>(); }

QString UserInfo::archivePath() { return FileManager::documentsDirectory() + QStringLiteral("/userInfo"); }

void UserInfo::setAutoLoginAuth(const QString &code)
{
    // The store rule applies on every call, so a switch turned off since the last login
    // removes the stored code even when the code itself did not change.
    autoLoginAuth_ = code;
    if (Config::Instance().enableAutoLogin())
        Config::storeAutoLoginAuthCode(code);
    else
        Config::storeAutoLoginAuthCode(QString());
}

void UserInfo::updateWithLoginRspDict(const QJsonObject &dict)
{
    const int loggedIn = Json::toInt(dict.value(QLatin1String("uid")));
    if (loggedIn != uid) {
        // Another user: the profile held so far is not this one's.
        userName = mobile = email = QString();
        sex = zoneID = 0;
    }
    uid = loggedIn;
    contactName = Json::toString(dict.value(QLatin1String("contact_name")));
    const QJsonValue code = dict.value(QLatin1String("uch_auth"));
    if (code.isUndefined() || code.isNull() || (code.isString() && code.toString().isEmpty()))
        return;
    if (isPlausibleAutoLoginCode(code)) {
        setAutoLoginAuth(code.toString());
        return;
    }
    // Storing it would send it on every start, be refused, and log the user out for good.
    Log::write(QStringLiteral("登录返回的自动登录码无效，保留原有的自动登录码"));
}

bool UserInfo::isPlausibleAutoLoginCode(const QJsonValue &value)
{
    if (!value.isString())
        return false;
    const QString code = value.toString();
    if (code.isEmpty() || code.size() > kMaxAutoLoginCodeLength)
        return false;
    return std::all_of(code.cbegin(), code.cend(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7F && c != u'<' && c != u'>';
    });
}

void UserInfo::updateUserInfoWith(const QVariantMap &dict)
{
    // Only the profile fields: uid and the auto-login code belong to the login.
    userName = textOf(dict.value(QStringLiteral("username")));
    mobile = textOf(dict.value(QStringLiteral("mobiletel")));
    contactName = textOf(dict.value(QStringLiteral("contact_name")));
    email = textOf(dict.value(QStringLiteral("user_email")));
    sex = intOf(dict.value(QStringLiteral("sex")));
    zoneID = intOf(dict.value(QStringLiteral("zone_id")));
}

void UserInfo::updateWithUserInfoRspDict(const QVariantMap &dict)
{
    updateUserInfoWith(dict);
    saveToLocal(dict);
}

void UserInfo::saveUserInfo()
{
    QVariantMap dict;
    if (!userName.isNull())
        dict.insert(QStringLiteral("username"), userName);
    if (!mobile.isNull())
        dict.insert(QStringLiteral("mobiletel"), mobile);
    if (!contactName.isNull())
        dict.insert(QStringLiteral("contact_name"), contactName);
    if (!email.isNull())
        dict.insert(QStringLiteral("user_email"), email);
    dict.insert(QStringLiteral("sex"), sex);
    dict.insert(QStringLiteral("zone_id"), zoneID);
    saveToLocal(dict);
}

void UserInfo::freeUserInfo()
{
    uid = 0;
    sex = 0;
    zoneID = 0;
    userName = QString();
    mobile = QString();
    contactName = QString();
    email = QString();
    autoLoginAuth_ = QString();
}

void UserInfo::logOutUserInfo()
{
    removeFromLocal();
    freeUserInfo();
    Config::storeAutoLoginAuthCode(QString());
    Config::removeEditableArray();
}

void UserInfo::loadFromeLocal()
{
    const auto stored = KeyedArchive::read(archivePath(), kRootKey);
    if (!stored || stored->typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap dict = stored->toMap();
    // Another user's profile (or one of unknown owner) is not this user's.
    if (uid == 0 || intOf(dict.value(kOwnerKey)) != uid)
        return;
    updateUserInfoWith(dict);
}

void UserInfo::removeFromLocal() { KeyedArchive::remove(archivePath()); }

bool UserInfo::saveToLocal(const QVariantMap &dict)
{
    QVariantMap owned = dict;
    owned.insert(kOwnerKey, uid);
    return KeyedArchive::write(archivePath(), kRootKey, owned);
}
