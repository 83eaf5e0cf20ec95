#include "core/SinaWeiboHelper.h"

#include "core/BuildConfig.h"
#include "core/Config.h"
#include "core/ProgressHUDHelper.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/HtmlToText.h"
#include "platform/Json.h"
#include "platform/Log.h"

#include <QHash>

namespace {
const QString kAccessTokenKey = QStringLiteral("AccessTokenKey");
const QString kExpirationDateKey = QStringLiteral("ExpirationDateKey");
const QString kUserIDKey = QStringLiteral("UserIDKey");
const QString kRefreshTokenKey = QStringLiteral("refresh_token");
const QString kUserNameKey = QStringLiteral("UserName");

// The values are positional: their order must follow the fields of SinaWeibo::Settings.
SinaWeibo::Settings clientSettings()
{
    return {BuildConfig::weiboAppKey(), BuildConfig::weiboAppSecret(), BuildConfig::weiboRedirectUrl(),
            BuildConfig::weiboApiUrl(), BuildConfig::weiboOAuthUrl()};
}

void shareEvent(const QString &label) { Analytics::Instance().event(QStringLiteral("share_event"), label); }
}

SinaWeiboHelper::SinaWeiboHelper() : sinaweibo_(std::make_unique<SinaWeibo>(clientSettings(), this))
{
    const QVariantMap auth = Config::sinaweiboAuthData();
    if (auth.contains(kAccessTokenKey) && auth.contains(kExpirationDateKey) && auth.contains(kUserIDKey)) {
        sinaweibo_->setAccessToken(auth.value(kAccessTokenKey).toString());
        sinaweibo_->setExpirationDate(auth.value(kExpirationDateKey).toDateTime());
        sinaweibo_->setUserID(auth.value(kUserIDKey).toString());
        sinaweibo_->setRefreshToken(auth.value(kRefreshTokenKey).toString());
    }
    const QVariant name = Config::sinaweiboUserData().value(kUserNameKey);
    if (name.isValid())
        userName_ = saneUserName(name.toString());
}

QString SinaWeiboHelper::saneUserName(const QString &name)
{
    // Screen names hold no markup characters: any there are the markup of a broken reply.
    QString text = name.left(kMaxUserNameLength * 64);
    if (text.contains(u'<') || text.contains(u'&'))
        text = HtmlToText::plainText(text);
    text = text.simplified();
    if (text.size() > kMaxUserNameLength) {
        text.truncate(kMaxUserNameLength);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

SinaWeiboHelper::~SinaWeiboHelper() = default;

SinaWeiboHelper &SinaWeiboHelper::Instance() { return AppContext::instance().single<SinaWeiboHelper>(); }

// Tests the context first, so that asking does not call AppContext::instance() when there is no
// context.
bool SinaWeiboHelper::exists() { return AppContext::exists() && AppContext::instance().hasSingle<SinaWeiboHelper>(); }

// Passing this object as the request's delegate brings the outcome to the two request callbacks
// below, where the path marks it as a post.
SinaWeiboRequest *SinaWeiboHelper::shareContent(const QString &text)
{
    return sinaweibo_->requestWithURL(QString::fromLatin1(kUpdatePath), {{QStringLiteral("status"), text}}, QStringLiteral("POST"),
                               this);
}

// Sends the picture by its address, as a second parameter, and uses a different path from the
// text-only share. isPostPath() must know both paths, or a finished share would show no notice.
SinaWeiboRequest *SinaWeiboHelper::shareContent(const QString &text, const QString &imgUrl)
{
    return sinaweibo_->requestWithURL(QString::fromLatin1(kUploadUrlTextPath),
                               {{QStringLiteral("status"), text}, {QStringLiteral("url"), imgUrl}}, QStringLiteral("POST"),
                               this);
}

// Asks about the user id the client holds now, so a login has to be present first.
SinaWeiboRequest *SinaWeiboHelper::fetchUserInfo()
{
    return sinaweibo_->requestWithURL(QString::fromLatin1(kUserShowPath), {{QStringLiteral("uid"), sinaweibo_->userID()}},
                               QStringLiteral("GET"), this);
}

void SinaWeiboHelper::removeAuthData() { Config::removeSinaweiboAuthData(); }

void SinaWeiboHelper::storeAuthData()
{
    Config::storeSinaWeiboAuthData({{kAccessTokenKey, sinaweibo_->accessToken()},
                                    {kExpirationDateKey, sinaweibo_->expirationDate()},
                                    {kUserIDKey, sinaweibo_->userID()},
                                    {kRefreshTokenKey, sinaweibo_->refreshToken()}});
}

void SinaWeiboHelper::storeWeiboUsername() { Config::storeSinaWeiboUserData({{kUserNameKey, userName_}}); }

// Code 20017 gives its own text, while an unlisted code such as 12345 gives "分享失败，12345". Code
// 20032 is not 0 but has a success text, because the post was accepted and may only appear late.
QString SinaWeiboHelper::noticeForCode(int code)
{
    static const QHash<int, QString> notices = {
        {0, QStringLiteral("分享成功")},
        {10014, QStringLiteral("分享失败，应用接口访问权限受限")},
        {20014, QStringLiteral("分享失败，安全检查参数有误，请再调用一次")},
        {20015, QStringLiteral("分享失败，账号、IP或应用非法，暂时无法完成此操作")},
        {20016, QStringLiteral("分享失败，发布内容过于频繁")},
        {20017, QStringLiteral("分享失败，提交相似的信息")},
        {20018, QStringLiteral("分享失败，包含非法网址")},
        {20019, QStringLiteral("分享失败，提交相同的信息")},
        {20020, QStringLiteral("分享失败，包含广告信息")},
        {20021, QStringLiteral("分享失败，包含非法内容")},
        {20022, QStringLiteral("分享失败，此IP地址上的行为异常")},
        {20032, QStringLiteral("分享成功，目前服务器可能会有延迟，请耐心等待1-2分钟")},
    };
    return notices.value(code, QStringLiteral("分享失败，%1").arg(code));
}

bool SinaWeiboHelper::isPostPath(const QString &path)
{
    return path == QLatin1String(kUpdatePath) || path == QLatin1String(kUploadUrlTextPath);
}

void SinaWeiboHelper::sinaweiboDidLogIn(SinaWeibo *sinaweibo)
{
    Log::write(QStringLiteral("sinaweiboDidLogIn userID = %1 expirationDate = %2")
                   .arg(sinaweibo->userID(), sinaweibo->expirationDate().toString(Qt::ISODate)));
    // Stored before forwarding, so the outer delegate already finds the new login saved.
    storeAuthData();
    if (SinaWeiboDelegate *d = delegate())
        d->sinaweiboDidLogIn(sinaweibo);
}

void SinaWeiboHelper::sinaweiboDidLogOut(SinaWeibo *sinaweibo)
{
    Log::write(QStringLiteral("sinaweiboDidLogOut"));
    // Removes the stored login but not the stored user name, which is kept under separate data.
    removeAuthData();
    if (SinaWeiboDelegate *d = delegate())
        d->sinaweiboDidLogOut(sinaweibo);
}

void SinaWeiboHelper::sinaweiboLogInDidCancel(SinaWeibo *sinaweibo)
{
    Log::write(QStringLiteral("sinaweiboLogInDidCancel"));
    if (SinaWeiboDelegate *d = delegate())
        d->sinaweiboLogInDidCancel(sinaweibo);
}

void SinaWeiboHelper::sinaweiboLogInDidFailWithError(SinaWeibo *sinaweibo, const SinaWeiboError &error)
{
    Log::write(QStringLiteral("sinaweibo logInDidFailWithError %1").arg(SinaWeiboErrors::describe(error)));
    if (SinaWeiboDelegate *d = delegate())
        d->sinaweiboLogInDidFailWithError(sinaweibo, error);
}

void SinaWeiboHelper::sinaweiboAccessTokenInvalidOrExpired(SinaWeibo *sinaweibo, const SinaWeiboError &error)
{
    Log::write(QStringLiteral("sinaweiboAccessTokenInvalidOrExpired %1").arg(SinaWeiboErrors::describe(error)));
    // A rejected token is dropped from storage, so the next start does not restore it.
    removeAuthData();
    if (SinaWeiboDelegate *d = delegate())
        d->sinaweiboAccessTokenInvalidOrExpired(sinaweibo, error);
}

void SinaWeiboHelper::requestDidFinishLoadingWithResult(SinaWeiboRequest *request, const QJsonValue &result)
{
    ProgressHUDHelper::hideHUD();
    const int code = result.isObject() ? Json::toInt(result.toObject().value(QLatin1String("error_code")), 0) : 0;
    if (request->path() == QLatin1String(kUserShowPath)) {
        userName_ = saneUserName(Json::toString(result.toObject().value(QLatin1String("screen_name"))));
        if (!userName_.isEmpty())
            storeWeiboUsername();
    } else if (isPostPath(request->path())) {
        const QString notice = noticeForCode(code);
        ProgressHUDHelper::showNotice(notice, 1.2);
        shareEvent(code == 0 ? QStringLiteral("分享到微博 成功") : notice);
    }
    if (SinaWeiboRequestDelegate *d = requestDelegate())
        d->requestDidFinishLoadingWithResult(request, result);
}

void SinaWeiboHelper::requestDidFailWithError(SinaWeiboRequest *request, const SinaWeiboError &error)
{
    ProgressHUDHelper::hideHUD();
    ProgressHUDHelper::showNotice(QStringLiteral("分享失败"), 1.0);
    shareEvent(QStringLiteral("分享到微博 失败"));
    // Clears the name in memory only; the stored name is read again when the helper is next
    // constructed.
    if (request->path() == QLatin1String(kUserShowPath))
        userName_.clear();
    else if (request->path() == QLatin1String(kUpdatePath))
        Log::write(QStringLiteral("Post status failed with error : %1").arg(SinaWeiboErrors::describe(error)));
    // Forwarded last, after the notice, the event and the name are dealt with, so the outer
    // delegate sees the updated state.
    if (SinaWeiboRequestDelegate *d = requestDelegate())
        d->requestDidFailWithError(request, error);
}
