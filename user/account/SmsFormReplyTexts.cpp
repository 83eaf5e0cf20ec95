/*
 * Looks up the notice for a reply code from 1 to 7 or 9 to 13. Callers handle 8 and 14 themselves,
 * because here both give the null string of an unknown code.
 */
#include "user/account/SmsFormReplyTexts.h"

namespace SmsFormReplyTexts {

QString common(int code)
{
    switch (code) {
    case 1: return QStringLiteral("手机号码格式不对");
    case 2: return QStringLiteral("密码长度不符合规格");
    case 3: return QStringLiteral("密码不合法");
    case 4: return QStringLiteral("密码不一致");
    case 5: return QStringLiteral("该手机号不存在");
    case 6: return QStringLiteral("输入不完整");
    case 7: return QStringLiteral("旧密码不正确");
    case 9: return QStringLiteral("不允许注册");
    case 10: return QStringLiteral("该Email已被注册");
    case 11: return QStringLiteral("Email格式有误");
    case 12: return QStringLiteral("手机号码格不能为空");
    case 13: return QStringLiteral("验证码错误");
    default: return {};
    }
}

}
