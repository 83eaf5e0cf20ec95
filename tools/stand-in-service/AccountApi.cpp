// ios_account: login with password or auto-login code, and the profile.
#include "StandInApis.h"
#include "StandInService.h"

#include <QJsonArray>

namespace {

namespace LoginCode {
constexpr int AutoLoginFailed = 401;
constexpr int EmptyField = 402;
constexpr int NoSuchUser = 403;
constexpr int WrongPassword = 404;
}

// Opens a new session for the account (ending the one the caller carried) and answers with the
// login reply: uid, contact name, a fresh auto-login code, and the session cookie.
StandInReply loggedIn(const StandInCall &call, const StandInAccount &account)
{
    StandInService &service = *call.service;
    if (!call.sessionId.isEmpty())
        service.endSession(call.sessionId);
    const QString session = service.createSession(account.uid);
    StandInReply reply = StandInReply::json({{QStringLiteral("error"), 0},
                                             {QStringLiteral("uid"), account.uid},
                                             {QStringLiteral("contact_name"), account.contactName},
                                             {QStringLiteral("uch_auth"), service.issueAutoLoginCode(account.uid)}});
    reply.headers.append(qMakePair(QByteArray("Set-Cookie"), StandInService::setCookieValue(session)));
    return reply;
}

// form POST "username" (user name, mobile or e-mail), "password"
StandInReply checkLogin(const StandInCall &call)
{
    const QString name = call.field(QStringLiteral("username"));
    const QString password = call.field(QStringLiteral("password"));
    if (name.isEmpty() || password.isEmpty())
        return StandInReply::error(LoginCode::EmptyField);
    const StandInAccount *account = call.service->findAccount(name);
    if (!account)
        return StandInReply::error(LoginCode::NoSuchUser);
    if (!account->checkPassword(password))
        return StandInReply::error(LoginCode::WrongPassword);
    return loggedIn(call, *account);
}

// form POST "uch_auth"
StandInReply autoLogin(const StandInCall &call)
{
    const StandInAccount *account = call.service->accountForAutoLoginCode(call.field(QStringLiteral("uch_auth")));
    if (!account)
        return StandInReply::error(LoginCode::AutoLoginFailed);
    return loggedIn(call, *account);
}

// GET; sex and zone id as numeric texts, as the site's database hands them out
StandInReply profile(const StandInCall &call)
{
    const StandInAccount &a = *call.account;
    const QJsonObject info{{QStringLiteral("username"), a.username},
                           {QStringLiteral("mobiletel"), a.mobile},
                           {QStringLiteral("contact_name"), a.contactName},
                           {QStringLiteral("user_email"), a.email},
                           {QStringLiteral("sex"), QString::number(a.sex)},
                           {QStringLiteral("zone_id"), QString::number(a.zoneId)}};
    return StandInReply::json({{QStringLiteral("error"), 0},
                               {QStringLiteral("userinfo"), info},
                               {QStringLiteral("field"), QJsonArray::fromStringList(a.editableFields)}});
}

}

void registerAccountApi(StandInService &service)
{
    const QString c = QStringLiteral("ios_account");
    service.registerMethod(c, QStringLiteral("check_login"), checkLogin);
    service.registerMethod(c, QStringLiteral("auto_login"), autoLogin);
    service.registerMethod(c, QStringLiteral("profile"), profile, true);
}
