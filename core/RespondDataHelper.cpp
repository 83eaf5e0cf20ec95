#include "core/RespondDataHelper.h"

#include "core/APIToken.h"
#include "core/Config.h"
#include "core/ReplyCode.h"
#include "core/UserInfo.h"
#include "platform/HttpRequest.h"
#include "platform/Json.h"
#include "platform/Log.h"

#include <algorithm>
#include <climits>

namespace {
// The code a reply's "error" or "ok" carries: a number (clamped to int), a boolean, or a text
// that is a whole integer; anything else is no code at all and never reads as one the service
// gives meaning to (such as -1).
int codeOf(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const qlonglong v = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return ReplyCodeNotNumber;
        return int(std::clamp<qlonglong>(v, INT_MIN, INT_MAX));
    }
    return Json::intValueOf(value).value_or(ReplyCodeNotNumber);
}
}

int RespondDataHelper::parseJsonData(const QByteArray &json, RespondDataRoot &root)
{
    const auto parsed = Json::parse(json);
    if (!parsed)
        return ReplyNotJson;
    root.rootDictionary = *parsed;
    if (!parsed->isObject())
        return 0;
    const QJsonObject obj = parsed->toObject();
    if (!obj.contains(QLatin1String("error")))
        return 0;
    root.errorCode = codeOf(obj.value(QLatin1String("error")));
    return root.errorCode;
}

int RespondDataHelper::parseJsonData(const QString &json, RespondDataRoot &root)
{
    return parseJsonData(json.toUtf8(), root);
}

int RespondDataHelper::parseRespondRequest(HttpRequest *request, RespondDataRoot &root)
{
    // A null request is handled like an empty body: it gives ReplyEmptyBody and is logged without
    // an address.
    const QByteArray body = request ? request->responseData() : QByteArray();
    if (body.isEmpty()) {
        Log::write(QStringLiteral("warning: 请求链接:%1  返回空数据!")
                       .arg(request ? Log::safeUrl(request->url()) : QString()));
        return ReplyEmptyBody;
    }
    return parseJsonData(body, root);
}

int RespondDataHelper::commonParseAccountMgrRequestRsp(HttpRequest *request, const QString &)
{
    RespondDataRoot root;
    const int code = parseRespondRequest(request, root);
    if (code != ReplyOk)
        return code;
    if (!root.rootDictionary.isObject())
        return 0;
    const QJsonValue ok = root.rootDictionary.toObject().value(QLatin1String("ok"));
    if (ok.isUndefined())
        return 0;
    return codeOf(ok);
}

// fill runs at most once, and before this method returns, so it may capture locals by reference.
// It is not called unless the code is 0 and the root is an object, so a failed reply leaves the
// caller's model as it was.
int RespondDataHelper::parseObjectReply(HttpRequest *request, const char *logFormat,
                                        const std::function<void(const QJsonObject &)> &fill)
{
    RespondDataRoot root;
    int code = parseRespondRequest(request, root);
    if (code == ReplyOk && !root.rootDictionary.isObject())
        code = ReplyWrongShape;
    if (code != ReplyOk) {
        // The "%d" is replaced as plain text, not by printf rules; a null logFormat turns the
        // logging off.
        if (logFormat)
            Log::write(QString::fromUtf8(logFormat).replace(QLatin1String("%d"), QString::number(code)));
        return code;
    }
    fill(root.rootDictionary.toObject());
    return 0;
}

int RespondDataHelper::parseConfigFileData(const QByteArray &body, const std::function<void(const QJsonObject &)> &fill)
{
    // The size is tested before parsing, so a body of "{}" (2 bytes) is refused although it is a
    // valid object.
    if (body.size() <= 4)
        return ReplyWrongShape;
    const auto parsed = Json::parse(body);
    if (!parsed || !parsed->isObject())
        return ReplyWrongShape;
    fill(parsed->toObject());
    return 0;
}

int RespondDataHelper::parseConfigFile(HttpRequest *request, const std::function<void(const QJsonObject &)> &fill)
{
    return parseConfigFileData(request ? request->responseData() : QByteArray(), fill);
}

int RespondDataHelper::parseAccountGetAuthCodeRespondRequest(HttpRequest *r)
{
    return commonParseAccountMgrRequestRsp(r, QStringLiteral("获取验证码"));
}
int RespondDataHelper::parseSignupRespondRequest(HttpRequest *r)
{
    return commonParseAccountMgrRequestRsp(r, QStringLiteral("注册"));
}
int RespondDataHelper::parseResetPswRespondRequest(HttpRequest *r)
{
    return commonParseAccountMgrRequestRsp(r, QStringLiteral("重置密码"));
}
int RespondDataHelper::parseChangePswRespondRequest(HttpRequest *r)
{
    return commonParseAccountMgrRequestRsp(r, QStringLiteral("修改密码"));
}
int RespondDataHelper::parseSaveUserInfoRespondRequest(HttpRequest *r)
{
    return commonParseAccountMgrRequestRsp(r, QStringLiteral("保存个人资料"));
}
int RespondDataHelper::parseFeedbackRespondRequest(HttpRequest *r)
{
    return commonParseAccountMgrRequestRsp(r, QStringLiteral("意见反馈"));
}
int RespondDataHelper::parseCancelOrderRespondRequest(HttpRequest *request, bool *okRead)
{
    if (okRead)
        *okRead = false;
    RespondDataRoot root;
    const int code = parseRespondRequest(request, root);
    if (code != 0)
        return code;
    const QJsonValue ok = root.rootDictionary.toObject().value(QLatin1String("ok"));
    if (ok.isUndefined())
        return 0;
    const int value = codeOf(ok);
    if (okRead)
        *okRead = value != ReplyCodeNotNumber;
    return value;
}

int RespondDataHelper::parseRespondRequest(HttpRequest *request, tagAPIToken *token)
{
    RespondDataRoot root;
    int code = parseRespondRequest(request, root);
    if (code == ReplyOk && !root.rootDictionary.isObject())
        code = ReplyWrongShape;
    if (code != ReplyOk) {
        Log::write(QStringLiteral("获取Token返回错误, Error code: %1").arg(code));
        // The code is also left in the token for those who see just the token. Its text and expiry
        // keep their former values.
        token->errorCode = code;
        return code;
    }
    const QJsonObject obj = root.rootDictionary.toObject();
    token->apiToken = Json::toString(obj.value(QLatin1String("token")));
    const QDateTime expire = Json::dateFromEpochSeconds(obj.value(QLatin1String("expire_time")));
    // The stored expiry is 10 seconds early, so a token due at second 1000 counts as expired from
    // 990. An invalid time is stored as a null QDateTime.
    token->expireTime = expire.isValid() ? expire.addSecs(-10) : QDateTime();
    return 0;
}

int RespondDataHelper::parseLoginRespondRequest(HttpRequest *request, UserInfo *userInfo)
{
    // A repeated login is a success too: the user comes from its reply as from a first one.
    RespondDataRoot root;
    int code = parseRespondRequest(request, root);
    const bool success = code == ReplyOk || code == ReplyLoginRepeated;
    // The shape check covers 406 as well: without an object there is no user to read. Otherwise
    // 406 is returned unchanged, so callers must accept it beside 0.
    if (success && !root.rootDictionary.isObject())
        code = ReplyWrongShape;
    else if (success)
        userInfo->updateWithLoginRspDict(root.rootDictionary.toObject());
    return code;
}

int RespondDataHelper::parseProfileRespondRequest(HttpRequest *request, UserInfo *userInfo,
                                                  std::optional<QStringList> *editableFields)
{
    // Reset first, so a failed reply or a missing "field" array leaves no value, whereas an empty
    // array gives an empty list.
    if (editableFields)
        editableFields->reset();
    return parseObjectReply(request, "获取个人信息返回数据解析错误，Error Code: %d", [&](const QJsonObject &o) {
        userInfo->updateWithUserInfoRspDict(o.value(QLatin1String("userinfo")).toObject().toVariantMap());
        const QJsonValue field = o.value(QLatin1String("field"));
        if (!field.isArray())
            return;
        // uid is read after the user update above, so the fields are filed under the uid the user
        // has once the reply is applied.
        Config::storeEditableArray(field.toVariant(), userInfo->uid);
        // Elements that are not strings are left out of the names handed back, but the array
        // stored above keeps them.
        QStringList names;
        for (const QJsonValue &v : field.toArray())
            if (v.isString())
                names << v.toString();
        if (editableFields)
            *editableFields = names;
    });
}
