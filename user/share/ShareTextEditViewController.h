#pragma once
#include "platform/SinaWeibo.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class Button;
class QPlainTextEdit;

// The share editor, presented modally in a navigation controller of its own: the user edits
// the share text and sends it to Sina Weibo (logging in first when needed), to a WeChat chat
// or to WeChat moments. A Sina Weibo post that succeeds closes the editor; one with a picture
// that is answered 10014 (no right to post pictures) is repeated once as text alone.
class ShareTextEditViewController final : public ViewController,
                                          public SinaWeiboDelegate,
                                          public SinaWeiboRequestDelegate {
    Q_OBJECT
public:
    ShareTextEditViewController(const QString &content, const QString &imgUrl, int shareToType,
                                QWidget *parent = nullptr);
    ~ShareTextEditViewController() override;

    [[nodiscard]] QString content() const { return content_; }
    [[nodiscard]] QString imgUrl() const { return imgUrl_; }
    [[nodiscard]] int shareToType() const { return shareToType_; }
    [[nodiscard]] QPlainTextEdit *shareTextView() const { return shareTextView_; }
    [[nodiscard]] Button *shareBtn() const { return shareBtn_; }
    // The editor's title for a share type.
    [[nodiscard]] static QString titleForType(int shareToType);

    void back();
    void shareBtnPressed();
    void shareContentToSinaWeibo(const QString &text, const QString &imgUrl);
    void shareToWechat(const QString &text, int scene);
    void trackShareWay(const QString &title);

    void sinaweiboDidLogIn(SinaWeibo *sinaweibo) override;
    void sinaweiboLogInDidFailWithError(SinaWeibo *sinaweibo, const SinaWeiboError &error) override;
    void requestDidFailWithError(SinaWeiboRequest *request, const SinaWeiboError &error) override;
    void requestDidFinishLoadingWithResult(SinaWeiboRequest *request, const QJsonValue &result) override;

protected:
    void viewDidLoad() override;

private:
    [[nodiscard]] QString currentText() const;
    void post(const QString &text, const QString &imgUrl, bool withOverlay);

    QString content_;
    QString imgUrl_;
    int shareToType_;
    QPlainTextEdit *shareTextView_ = nullptr;
    Button *shareBtn_ = nullptr;
    QPointer<SinaWeiboRequest> post_;   // the post now running
    bool postHadPicture_ = false;
    bool repeatedWithoutPicture_ = false;
};
