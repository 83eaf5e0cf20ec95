/*
 * Builds the HTTP requests of the account calls. The methods that take input ask ServiceCalls for
 * the request of one ServiceCall and add the caller's values under the field names of the service.
 * Nothing here starts a request or sets a delegate: the caller does both, as BusiManager does with
 * the auto-login request.
 */
#include "core/AccountCalls.h"

#include "core/ServiceCall.h"
#include "platform/HttpRequest.h"

std::shared_ptr<HttpRequest> AccountCalls::login(const QString &userName, const QString &password)
{
    auto r = ServiceCalls::request(ServiceCall::CheckLogin);
    r->setPostValue(QStringLiteral("username"), userName);
    r->setPostValue(QStringLiteral("password"), password);
    return r;
}

std::shared_ptr<HttpRequest> AccountCalls::autoLogin(const QString &code)
{
    auto r = ServiceCalls::request(ServiceCall::AutoLogin);
    r->setPostValue(QStringLiteral("uch_auth"), code);
    return r;
}

// Both values travel as call parameters, not through setPostValue as in the methods around it.
std::shared_ptr<HttpRequest> AccountCalls::verificationCode(int idType, const QString &mobile)
{
    return ServiceCalls::request(ServiceCall::GetCode, {{QStringLiteral("idtype"), idType}, {QStringLiteral("mobiletel"), mobile}});
}

// Registering and resetting send the same fields, so only the chosen call tells them apart.
std::shared_ptr<HttpRequest> AccountCalls::withVerificationCode(ServiceCall call, const QString &mobile, const QString &password,
                                                                const std::optional<QString> &confirmation, const QString &code)
{
    auto r = ServiceCalls::request(call);
    r->setPostValue(QStringLiteral("mobiletel"), mobile);
    r->setPostValue(QStringLiteral("password"), password);
    // An unset confirmation leaves password2 out of the request; one that is set but empty is
    // still passed on.
    if (confirmation)
        r->setPostValue(QStringLiteral("password2"), *confirmation);
    r->setPostValue(QStringLiteral("code"), code);
    return r;
}

// The new password and its confirmation go out as given, without being compared here.
std::shared_ptr<HttpRequest> AccountCalls::changePassword(const QString &userName, const QString &oldPassword,
                                                          const QString &password, const QString &confirmation)
{
    auto r = ServiceCalls::request(ServiceCall::EditPassword);
    r->setPostValue(QStringLiteral("username"), userName);
    r->setPostValue(QStringLiteral("oldpwd"), oldPassword);
    r->setPostValue(QStringLiteral("password"), password);
    r->setPostValue(QStringLiteral("password2"), confirmation);
    return r;
}

std::shared_ptr<HttpRequest> AccountCalls::profile() { return ServiceCalls::request(ServiceCall::Profile); }

std::shared_ptr<HttpRequest> AccountCalls::editProfile(const ProfileEdit &edit)
{
    auto r = ServiceCalls::request(ServiceCall::EditProfile);
    // Unset means "not part of this edit", which differs from a set but empty text.
    if (edit.mobile)
        r->setPostValue(QStringLiteral("mobiletel"), *edit.mobile);
    if (edit.email)
        r->setPostValue(QStringLiteral("user_email"), *edit.email);
    // These three fields are added on every edit, so one with only the name filled in still sends
    // 0 for both sex and zone_id.
    r->setPostValue(QStringLiteral("contact_name"), edit.contactName);
    r->setPostValue(QStringLiteral("sex"), QString::number(edit.sex));
    r->setPostValue(QStringLiteral("zone_id"), QString::number(edit.zoneId));
    return r;
}

std::shared_ptr<HttpRequest> AccountCalls::logout() { return ServiceCalls::request(ServiceCall::Logout); }

std::shared_ptr<HttpRequest> AccountCalls::feedback(const QString &content, const QString &app, const QString &contact)
{
    auto r = ServiceCalls::request(ServiceCall::Guestbook);
    r->setPostValue(QStringLiteral("content"), content);
    r->setPostValue(QStringLiteral("app"), app);
    r->setPostValue(QStringLiteral("contact"), contact);
    return r;
}
