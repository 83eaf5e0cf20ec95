/*
 * Turns the shared SMS form into the sign-up screen. The base class reads the Variant built here,
 * owns the rows, the input checks and both requests, and calls back into this class for the reply
 * notices, the success test and the usage events.
 */
#include "user/account/SignUpViewController.h"

#include "platform/Analytics.h"
#include "user/account/SmsFormReplyTexts.h"

namespace {
const QString kPage = QStringLiteral("sign_up");

SmsCodeFormViewController::Variant signUpVariant()
{
    SmsCodeFormViewController::Variant v;
    v.title = QStringLiteral("注册");
    v.idType = 0;
    v.submitTitle = QStringLiteral("确认注册");
    v.getCodeAlertTitle = QStringLiteral("获取验证码");
    v.submitCall = ServiceCall::Register;
    v.submitProgress = QStringLiteral("正在注册...");
    v.submitAlertTitle = QStringLiteral("注册");
    return v;
}
}

SignUpViewController::SignUpViewController(QWidget *parent) : SmsCodeFormViewController(signUpVariant(), parent) {}

QString SignUpViewController::notice(int code)
{
    // 8 and 14 are settled here because the shared table has no entry for them. Code 13 falls
    // through to "验证码错误", while 99 gives a null string, on which the base shows an alert.
    if (code == 8)
        return QStringLiteral("注册失败");
    if (code == kSignedUp)
        return QStringLiteral("注册成功");
    return SmsFormReplyTexts::common(code);
}

void SignUpViewController::viewWillAppear(bool animated)
{
    SmsCodeFormViewController::viewWillAppear(animated);
    Analytics::Instance().beginLogPageView(kPage);
    Analytics::Instance().event(kPage, QStringLiteral("进入注册"));
}

void SignUpViewController::viewWillDisappear(bool animated)
{
    SmsCodeFormViewController::viewWillDisappear(animated);
    Analytics::Instance().endLogPageView(kPage);
}

void SignUpViewController::codeRequested() { Analytics::Instance().event(kPage, QStringLiteral("获取验证码")); }

void SignUpViewController::submitting() { Analytics::Instance().event(kPage, QStringLiteral("提交注册")); }
