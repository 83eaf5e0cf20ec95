#pragma once
#include "platform/SinaWeibo.h"
#include "platform/WeakDelegate.h"

#include <QString>
#include <memory>

// Owns the program's Sina Weibo client: sets it up with the application's credentials,
// restores and stores the user's authorisation and screen name, posts statuses (text, or text
// with a picture address), reads the screen name, turns each post's outcome into a notice and
// an analytics event, and passes every client callback on to the screen now interested (its
// delegate and request delegate, both held weakly).
class SinaWeiboHelper final : public SinaWeiboDelegate, public SinaWeiboRequestDelegate {
public:
    static constexpr const char *kUpdatePath = "statuses/update.json";
    static constexpr const char *kUploadUrlTextPath = "statuses/upload_url_text.json";
    static constexpr const char *kUserShowPath = "users/show.json";

    SinaWeiboHelper();
    ~SinaWeiboHelper() override;
    SinaWeiboHelper(const SinaWeiboHelper &) = delete;
    SinaWeiboHelper &operator=(const SinaWeiboHelper &) = delete;
    static SinaWeiboHelper &Instance();
    // Whether the singleton has been made in this run (the program need not make it to ask).
    [[nodiscard]] static bool exists();

    [[nodiscard]] SinaWeibo &sinaweibo() { return *sinaweibo_; }
    // The user's screen name as read from "users/show" (or stored): plain text on one line, at
    // most kMaxUserNameLength characters (the service's names hold at most 30).
    [[nodiscard]] QString userName() const { return userName_; }
    static constexpr int kMaxUserNameLength = 30;
    [[nodiscard]] static QString saneUserName(const QString &name);

    void setDelegate(SinaWeiboDelegate *delegate) { delegate_.reset(delegate); }
    [[nodiscard]] SinaWeiboDelegate *delegate() const { return delegate_.get(); }
    void setRequestDelegate(SinaWeiboRequestDelegate *delegate) { requestDelegate_.reset(delegate); }
    [[nodiscard]] SinaWeiboRequestDelegate *requestDelegate() const { return requestDelegate_.get(); }

    // The requests are the client's; callers keep them only to recognise their results.
    SinaWeiboRequest *shareContent(const QString &text);
    SinaWeiboRequest *shareContent(const QString &text, const QString &imgUrl);
    SinaWeiboRequest *fetchUserInfo();

    void removeAuthData();
    void storeAuthData();
    void storeWeiboUsername();

    // The notice for a post's result code.
    [[nodiscard]] static QString noticeForCode(int code);
    [[nodiscard]] static bool isPostPath(const QString &path);

    void sinaweiboDidLogIn(SinaWeibo *sinaweibo) override;
    void sinaweiboDidLogOut(SinaWeibo *sinaweibo) override;
    void sinaweiboLogInDidCancel(SinaWeibo *sinaweibo) override;
    void sinaweiboLogInDidFailWithError(SinaWeibo *sinaweibo, const SinaWeiboError &error) override;
    void sinaweiboAccessTokenInvalidOrExpired(SinaWeibo *sinaweibo, const SinaWeiboError &error) override;
    void requestDidFailWithError(SinaWeiboRequest *request, const SinaWeiboError &error) override;
    void requestDidFinishLoadingWithResult(SinaWeiboRequest *request, const QJsonValue &result) override;

private:
    std::unique_ptr<SinaWeibo> sinaweibo_;
    QString userName_;
    WeakDelegate<SinaWeiboDelegate> delegate_;
    WeakDelegate<SinaWeiboRequestDelegate> requestDelegate_;
};
