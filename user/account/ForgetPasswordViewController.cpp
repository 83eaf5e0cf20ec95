/*
 * Sets up the shared SMS-code form for resetting a password and chooses the notice for a reply
 * code, trying its own codes before the common table.
 */
#include "user/account/ForgetPasswordViewController.h"

#include "user/account/SmsFormReplyTexts.h"

namespace {
// A function returning the filled settings, because the base constructor needs them before this
// class's own constructor body runs.
SmsCodeFormViewController::Variant resetVariant()
{
    SmsCodeFormViewController::Variant v;
    v.title = QStringLiteral("忘记密码");
    v.idType = 1;
    v.confirmation = true;
    v.buttonHeight = 40;
    v.submitTitle = QStringLiteral("提交新密码");
    v.getCodeAlertTitle = QStringLiteral("获取验证码异常");
    v.submitCall = ServiceCall::ResetPassword;
    v.submitProgress = QStringLiteral("正在重置密码...");
    v.submitAlertTitle = QStringLiteral("重置密码异常");
    return v;
}
}

ForgetPasswordViewController::ForgetPasswordViewController(QWidget *parent)
    : SmsCodeFormViewController(resetVariant(), parent)
{
}

QString ForgetPasswordViewController::notice(int code)
{
    if (code == kReset)
        return QStringLiteral("修改成功");
    if (code == 14)
        return QStringLiteral("注册成功");
    return SmsFormReplyTexts::common(code);
}
