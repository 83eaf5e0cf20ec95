// ios_account: login with password or auto-login code, logout, sign-up and password reset with
// an SMS code, password change, and the profile. Every call that concerns the logged-in user
// reads it from the session cookie.
#include "StandInApis.h"
#include "StandInService.h"
#include "StandInSmsCodes.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

namespace LoginCode {
// Ok and AlreadyLoggedIn go out together with the login fields built by loginFields; the other
// codes here go out through StandInReply::error without them.
constexpr int Ok = 0;
constexpr int AutoLoginFailed = 401;
constexpr int EmptyField = 402;
constexpr int NoSuchUser = 403;
constexpr int WrongPassword = 404;
constexpr int Refused = 405;        // the account may not log in
constexpr int AlreadyLoggedIn = 406;  // the session is this account's already
}

// "ok" values of "getcode".
namespace CodeResult {
constexpr int Sent = 1;
constexpr int NoMobile = -1;
constexpr int BadMobile = -2;
constexpr int MobileTaken = -3;
constexpr int SendFailed = -4;
constexpr int MobileUnknown = -5;
}

// "ok" values of "regist" and "resetpwd".
namespace FormResult {
// One table for both forms, but not each code can come from both: SignUpRefused and SignedUp are
// answered by regist alone, while PasswordsDiffer, MobileUnknown and ResetDone come from resetPwd
// alone.
constexpr int BadMobile = 1;
constexpr int PasswordLength = 2;
constexpr int PasswordIllegal = 3;
constexpr int PasswordsDiffer = 4;
constexpr int MobileUnknown = 5;
constexpr int Incomplete = 6;
constexpr int ResetDone = 8;
constexpr int SignUpRefused = 9;
constexpr int NoMobile = 12;
constexpr int WrongCode = 13;
constexpr int SignedUp = 14;
}

// "ok" values of "editpwd".
namespace EditPasswordResult {
// The numbers do not match FormResult: a password of the wrong length is 8 here and 2 there, where
// 8 means the reset is done. That is why passwordProblem gets its codes from the caller.
constexpr int Changed = 1;
constexpr int WrongOldPassword = 2;
constexpr int NotThisUser = 3;
constexpr int Incomplete = 6;
constexpr int PasswordsDiffer = 7;
constexpr int PasswordLength = 8;
constexpr int PasswordIllegal = 9;
}

// "ok" values of "edit_profile".
namespace ProfileResult {
constexpr int Saved = 1;
constexpr int BadMobile = -1;
constexpr int MobileTaken = -2;
constexpr int EmailTaken = -3;
constexpr int BadEmail = -4;
constexpr int BadCity = -5;
}

// Both limits are inclusive and count UTF-16 units (QString::size): 6 and 16 pass, 5 and 17 do
// not.
constexpr int kMinPassword = 6;
constexpr int kMaxPassword = 16;

StandInReply okReply(int ok) { return StandInReply::json({{QStringLiteral("ok"), ok}}); }

bool isMobile(const QString &text)
{
    // A 1 and ten more digits, 11 in all, with no country prefix, spaces or dashes. Static, so
    // that the expression is built once.
    static const QRegularExpression pattern(QStringLiteral("^1\\d{10}$"));
    return pattern.match(text).hasMatch();
}

bool isEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[A-Za-z]{2,6}$"));
    return pattern.match(text).hasMatch();
}

// 0 when the password may be used, else the code of the call's own table.
int passwordProblem(const QString &password, int lengthCode, int illegalCode)
{
    // Length is looked at first, so a short password that also holds a space is reported as a
    // length problem.
    if (password.size() < kMinPassword || password.size() > kMaxPassword)
        return lengthCode;
    // Only white space and control characters are refused; letters of any script, digits and signs
    // pass.
    for (const QChar c : password)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return illegalCode;
    // No code in the callers' tables is 0, so they can test the result directly as a condition.
    return 0;
}

// Builds the body for a fresh login and for a repeated one alike; the two differ in "error" only.
// An auto-login code is asked of the service each time, so both replies carry one.
QJsonObject loginFields(StandInService &service, const StandInAccount &account, int code)
{
    return {{QStringLiteral("error"), code},
            {QStringLiteral("uid"), account.uid},
            {QStringLiteral("contact_name"), account.contactName},
            {QStringLiteral("uch_auth"), service.issueAutoLoginCode(account.uid)}};
}

// Answers a login of the account: a session that is this account's already stays and the reply
// says so (406); otherwise a new session (ending the one the caller carried) and its cookie.
StandInReply loggedIn(const StandInCall &call, const StandInAccount &account)
{
    StandInService &service = *call.service;
    // Password and auto-login both end up here, so a locked account is refused either way. The
    // test comes before any session is touched: the caller keeps the session it came with.
    if (account.locked)
        return StandInReply::error(LoginCode::Refused);
    // Must come before endSession below, or a repeated login would end the very session it is
    // meant to keep. No cookie is set, as the caller's own stays good.
    if (call.account && call.account->uid == account.uid)
        return StandInReply::json(loginFields(service, account, LoginCode::AlreadyLoggedIn));
    // Reached when the caller is not logged in as this account, for example when it switches from
    // another one; the old session must not outlive the switch.
    if (!call.sessionId.isEmpty())
        service.endSession(call.sessionId);
    const QString session = service.createSession(account.uid);
    StandInReply reply = StandInReply::json(loginFields(service, account, LoginCode::Ok));
    // The client has to take over the new session id here: the one it sent, if any, has just been
    // ended.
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
    // An unknown name (403) and a wrong password (404) are told apart. A locked account with a
    // wrong password also gets 404, since the lock is only looked at in loggedIn.
    const StandInAccount *account = call.service->findAccount(name);
    if (!account)
        return StandInReply::error(LoginCode::NoSuchUser);
    if (!account->checkPassword(password))
        return StandInReply::error(LoginCode::WrongPassword);
    return loggedIn(call, *account);
}

// form POST "uch_auth"; an empty or unknown code fails (401)
StandInReply autoLogin(const StandInCall &call)
{
    // The code alone names the account, with no user name or password beside it. A known code of a
    // locked account gives 405 from loggedIn, not 401.
    const StandInAccount *account = call.service->accountForAutoLoginCode(call.field(QStringLiteral("uch_auth")));
    if (!account)
        return StandInReply::error(LoginCode::AutoLoginFailed);
    return loggedIn(call, *account);
}

// GET; ends the caller's session, if it has one
StandInReply logout(const StandInCall &call)
{
    // Logging out without a session is no error: the reply is the same empty object.
    if (!call.sessionId.isEmpty())
        call.service->endSession(call.sessionId);
    return StandInReply::json({});
}

// GET "idtype" (0 sign-up, 1 reset), "mobiletel"
StandInReply getCode(const StandInCall &call)
{
    const QString mobile = call.queryValue(QStringLiteral("mobiletel"));
    // toInt gives 0 for a missing or unreadable "idtype", and whatever is not Reset counts as
    // sign-up, so the kind is one of the two from here on.
    const int kind = call.queryValue(QStringLiteral("idtype")).toInt() == StandInSmsCodes::Reset ? StandInSmsCodes::Reset
                                                                                                 : StandInSmsCodes::SignUp;
    if (mobile.isEmpty())
        return okReply(CodeResult::NoMobile);
    if (!isMobile(mobile))
        return okReply(CodeResult::BadMobile);
    // The two kinds need opposite answers: sign-up wants a number that finds no account, reset one
    // that does. The lookup goes by login name, so a number that is somebody's user name counts as
    // registered too.
    const bool registered = call.service->findAccount(mobile) != nullptr;
    if (kind == StandInSmsCodes::SignUp && registered)
        return okReply(CodeResult::MobileTaken);
    if (kind == StandInSmsCodes::Reset && !registered)
        return okReply(CodeResult::MobileUnknown);
    // The same state object that takeSmsCode reads, which is how a code sent here is accepted by a
    // later regist or resetpwd call.
    auto &codes = call.service->state<StandInSmsCodes>();
    // Tested after the number, so a bad or taken number gets its own code even while the gateway
    // is down, and no code is made.
    if (codes.gatewayDown)
        return okReply(CodeResult::SendFailed);
    const QString code = codes.send(mobile, kind);
    // The reply says only that the code was sent; this announcement is where the handler gives out
    // the code itself.
    call.service->announce(QStringLiteral("SMS to %1 (%2): %3")
                               .arg(mobile, kind == StandInSmsCodes::Reset ? QStringLiteral("password reset")
                                                                           : QStringLiteral("sign-up"),
                                    code));
    return okReply(CodeResult::Sent);
}

// The checks sign-up and reset share, in the service's order; 0 when the form passes them.
int smsFormProblem(const StandInCall &call, bool confirmation)
{
    // "confirmation" is true for the reset form, which repeats the password in "password2"; for
    // sign-up that field is not looked at.
    const QString mobile = call.field(QStringLiteral("mobiletel"));
    const QString password = call.field(QStringLiteral("password"));
    if (mobile.isEmpty())
        return FormResult::NoMobile;
    if (!isMobile(mobile))
        return FormResult::BadMobile;
    if (password.isEmpty() || call.field(QStringLiteral("code")).isEmpty()
        || (confirmation && call.field(QStringLiteral("password2")).isEmpty()))
        return FormResult::Incomplete;
    // The rules come before the comparison: "abc" with "abd" answers PasswordLength (2), not
    // PasswordsDiffer (4).
    if (const int problem = passwordProblem(password, FormResult::PasswordLength, FormResult::PasswordIllegal))
        return problem;
    if (confirmation && password != call.field(QStringLiteral("password2")))
        return FormResult::PasswordsDiffer;
    // Of the SMS code only its presence has been checked so far; whether it is the right one is
    // left to takeSmsCode.
    return 0;
}

// Uses up the SMS code the form carries; false when it is not the one sent for the number.
bool takeSmsCode(const StandInCall &call, int kind)
{
    // Callers make this their last check, because success spends the code. A form refused earlier
    // leaves it usable for the next try.
    const QString mobile = call.field(QStringLiteral("mobiletel"));
    auto &codes = call.service->state<StandInSmsCodes>();
    // Number and kind both go into the question, so the caller must pass the kind that getCode
    // used when sending. A wrong code returns before useUp.
    if (!codes.accepts(mobile, kind, call.field(QStringLiteral("code"))))
        return false;
    codes.useUp(mobile, kind);
    return true;
}

// form POST "mobiletel", "password", "code"; the new account's user name is its mobile number
StandInReply regist(const StandInCall &call)
{
    if (const int problem = smsFormProblem(call, false))
        return okReply(problem);
    const QString mobile = call.field(QStringLiteral("mobiletel"));
    // Asked again although getCode has done so: the number may have been registered since the code
    // was sent. It stands before takeSmsCode so that a refusal does not spend the code.
    if (call.service->findAccount(mobile))
        return okReply(FormResult::SignUpRefused);
    if (!takeSmsCode(call, StandInSmsCodes::SignUp))
        return okReply(FormResult::WrongCode);
    StandInAccount account;
    account.username = mobile;
    account.mobile = mobile;
    account.setPassword(call.field(QStringLiteral("password")));
    // editProfile consults this list, so an account made here can change its e-mail address but a
    // "mobiletel" it sends is ignored.
    account.editableFields = {QStringLiteral("user_email")};
    // Signing up does not log in: no session or cookie is made, and the client has to call
    // check_login next.
    call.service->addAccount(account);
    return okReply(FormResult::SignedUp);
}

// form POST "mobiletel", "password", "password2", "code"
StandInReply resetPwd(const StandInCall &call)
{
    if (const int problem = smsFormProblem(call, true))
        return okReply(problem);
    // Points at the service's own account, so setPassword below takes effect without storing
    // anything back.
    StandInAccount *account = call.service->findAccount(call.field(QStringLiteral("mobiletel")));
    if (!account)
        return okReply(FormResult::MobileUnknown);
    if (!takeSmsCode(call, StandInSmsCodes::Reset))
        return okReply(FormResult::WrongCode);
    account->setPassword(call.field(QStringLiteral("password")));
    return okReply(FormResult::ResetDone);
}

// form POST "username", "oldpwd", "password", "password2"; the user name must be the session's
StandInReply editPwd(const StandInCall &call)
{
    // Needs a logged-in caller: call.account is dereferenced unchecked, here and in profile and
    // editProfile.
    StandInAccount &account = *call.account;
    const QString name = call.field(QStringLiteral("username"));
    const QString oldPassword = call.field(QStringLiteral("oldpwd"));
    const QString password = call.field(QStringLiteral("password"));
    const QString password2 = call.field(QStringLiteral("password2"));
    if (name.isEmpty() || oldPassword.isEmpty() || password.isEmpty() || password2.isEmpty())
        return okReply(EditPasswordResult::Incomplete);
    // Compares addresses, not texts, so any login name that leads to the session's account will
    // do. An unknown name gives null, which differs as well and answers NotThisUser.
    if (call.service->findAccount(name) != &account)
        return okReply(EditPasswordResult::NotThisUser);
    if (!account.checkPassword(oldPassword))
        return okReply(EditPasswordResult::WrongOldPassword);
    // The other way round from smsFormProblem: here "abc" with "abd" answers PasswordsDiffer (7),
    // and only "abc" twice gets as far as PasswordLength (8).
    if (password != password2)
        return okReply(EditPasswordResult::PasswordsDiffer);
    if (const int problem =
            passwordProblem(password, EditPasswordResult::PasswordLength, EditPasswordResult::PasswordIllegal))
        return okReply(problem);
    account.setPassword(password);
    return okReply(EditPasswordResult::Changed);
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
    // "field" names what the account may change, the same list editProfile goes by.
    return StandInReply::json({{QStringLiteral("error"), 0},
                               {QStringLiteral("userinfo"), info},
                               {QStringLiteral("field"), QJsonArray::fromStringList(a.editableFields)}});
}

// Finding the account itself does not count, so a profile form that sends the present number or
// address back unchanged is accepted.
bool takenByOther(StandInService &service, const StandInAccount &self, const QString &loginName)
{
    const StandInAccount *other = service.findAccount(loginName);
    return other && other->uid != self.uid;
}

// form POST "mobiletel" and "user_email" (each only when the account may change it; others are
// ignored), "contact_name", "sex", "zone_id"
StandInReply editProfile(const StandInCall &call)
{
    StandInService &service = *call.service;
    StandInAccount &account = *call.account;
    // A field that is absent or not editable leaves the stored value alone and raises no error.
    // One that is present and editable must be valid, so an empty number answers BadMobile.
    const bool setMobile = call.hasField(QStringLiteral("mobiletel"))
        && account.editableFields.contains(QStringLiteral("mobiletel"));
    const bool setEmail = call.hasField(QStringLiteral("user_email"))
        && account.editableFields.contains(QStringLiteral("user_email"));
    const QString mobile = call.field(QStringLiteral("mobiletel"));
    const QString email = call.field(QStringLiteral("user_email"));
    if (setMobile && !isMobile(mobile))
        return okReply(ProfileResult::BadMobile);
    if (setMobile && takenByOther(service, account, mobile))
        return okReply(ProfileResult::MobileTaken);
    if (setEmail && !isEmail(email))
        return okReply(ProfileResult::BadEmail);
    if (setEmail && takenByOther(service, account, email))
        return okReply(ProfileResult::EmailTaken);
    // "zone_id" is required: an empty or unreadable text fails the conversion and answers BadCity,
    // while 0 is accepted.
    bool zoneOk = false;
    const int zone = call.field(QStringLiteral("zone_id")).toInt(&zoneOk);
    if (!zoneOk || zone < 0)
        return okReply(ProfileResult::BadCity);
    // Nothing is written before this point, so a refused form leaves the profile wholly unchanged.
    if (setMobile)
        account.mobile = mobile;
    if (setEmail)
        account.email = email;
    account.contactName = call.field(QStringLiteral("contact_name"));
    // Unlike the zone, a text that is not a number is no error here and is stored as 0.
    account.sex = call.field(QStringLiteral("sex")).toInt();
    account.zoneId = zone;
    return okReply(ProfileResult::Saved);
}

}

void registerAccountApi(StandInService &service)
{
    const QString c = QStringLiteral("ios_account");
    service.registerMethod(c, QStringLiteral("check_login"), checkLogin);
    service.registerMethod(c, QStringLiteral("auto_login"), autoLogin);
    service.registerMethod(c, QStringLiteral("logout"), logout);
    service.registerMethod(c, QStringLiteral("getcode"), getCode);
    service.registerMethod(c, QStringLiteral("regist"), regist);
    service.registerMethod(c, QStringLiteral("resetpwd"), resetPwd);
    // The three methods registered with true are the ones that dereference call.account; a new
    // handler that does so needs the flag too.
    service.registerMethod(c, QStringLiteral("editpwd"), editPwd, true);
    service.registerMethod(c, QStringLiteral("profile"), profile, true);
    service.registerMethod(c, QStringLiteral("edit_profile"), editProfile, true);
}
