/*
 * Lets the user edit a share text and sends it to the chosen service. viewDidLoad builds the
 * editor, and shareBtnPressed branches on the share type. WeChat gets a single text request. Sina
 * Weibo may need a login first, after which sinaweiboDidLogIn continues with the post. The running
 * post is kept in post_, and its result decides whether the editor closes, stays open or repeats
 * the post without the picture.
 */
#include "user/share/ShareTextEditViewController.h"

#include "core/ProgressHUDHelper.h"
#include "core/SinaWeiboHelper.h"
#include "platform/Analytics.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/WeChatClient.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/Button.h"
#include "uikit/PatternBackground.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/MoreCellStyle.h"
#include "user/share/ShareHelper.h"

#include <QPlainTextEdit>

namespace {
constexpr int kNoPictureRight = 10014;

void shareEvent(const QString &label) { Analytics::Instance().event(QStringLiteral("share_event"), label); }
}

ShareTextEditViewController::ShareTextEditViewController(const QString &content, const QString &imgUrl, int shareToType,
                                                         QWidget *parent)
    : ViewController(parent), content_(content), imgUrl_(imgUrl), shareToType_(shareToType)
{
}

ShareTextEditViewController::~ShareTextEditViewController() = default;

// The result is also the label of the "share_way" event, so changing a title changes what is
// counted. An unknown type gives an empty title.
QString ShareTextEditViewController::titleForType(int shareToType)
{
    switch (shareToType) {
    case ShareHelper::SinaWeiboType: return QStringLiteral("分享到新浪微博");
    case ShareHelper::WechatSession: return QStringLiteral("分享到微信");
    case ShareHelper::WechatTimeline: return QStringLiteral("分享到微信朋友圈");
    default: return QString();
    }
}

void ShareTextEditViewController::viewDidLoad()
{
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this, &ShareTextEditViewController::back);
    PatternBackground::fill(view());
    const QString title = titleForType(shareToType_);
    setTitle(title);
    trackShareWay(title);

    // The layout is computed once from the width at load time: a view 320 wide gives a text field
    // and a button 300 wide.
    const int width = view()->width();
    shareTextView_ = new QPlainTextEdit(view());
    shareTextView_->setObjectName(QStringLiteral("shareTextView"));
    shareTextView_->setGeometry(10, 7, width - 20, 136);
    QFont font = shareTextView_->font();
    font.setPixelSize(17);
    shareTextView_->setFont(font);
    shareTextView_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: white; border: 1px solid rgb(211,211,211); border-radius: 3px; }"));
    shareTextView_->setPlainText(content_);

    shareBtn_ = new Button(view());
    shareBtn_->setObjectName(QStringLiteral("shareBtn"));
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: the field from 7
    // with height 136 ends at 142, and the button starts at 155, a gap of 12.
    shareBtn_->setGeometry(10, shareTextView_->geometry().bottom() + 1 + 12, width - 20, 40);
    shareBtn_->setBackgroundImage(StretchableImage::named(QStringLiteral("common_btn_green"), 10, 10, 10, 10));
    shareBtn_->setBackgroundImage(StretchableImage::named(QStringLiteral("common_btn_green_highlight"), 10, 10, 10, 10),
                                  Button::State::Highlighted);
    shareBtn_->setTitle(QStringLiteral("分享"));
    connect(shareBtn_, &Button::clicked, this, &ShareTextEditViewController::shareBtnPressed);
}

void ShareTextEditViewController::back() { dismissViewControllerAnimated(true); }

void ShareTextEditViewController::trackShareWay(const QString &title)
{
    Analytics::Instance().event(QStringLiteral("share_way"), title);
}

QString ShareTextEditViewController::currentText() const
{
    // Before viewDidLoad there is no text field, so the text passed to the constructor stands in
    // for it.
    return shareTextView_ ? shareTextView_->toPlainText() : content_;
}

void ShareTextEditViewController::shareBtnPressed()
{
    // The text is read at the moment of the press, so the user's edits are what gets sent. A type
    // without a case sends nothing.
    switch (shareToType_) {
    case ShareHelper::WechatSession:
        shareEvent(QStringLiteral("分享到微信会话 1"));
        shareToWechat(currentText(), WeChatRequest::SceneSession);
        break;
    case ShareHelper::WechatTimeline:
        shareEvent(QStringLiteral("分享到微信好友圈 1"));
        shareToWechat(currentText(), WeChatRequest::SceneTimeline);
        break;
    case ShareHelper::SinaWeiboType:
        shareEvent(QStringLiteral("分享到微博 1"));
        shareContentToSinaWeibo(currentText(), imgUrl_);
        break;
    default:
        break;
    }
}

// Sends text alone; the picture address is not used for WeChat. The scene decides between a chat
// and moments.
void ShareTextEditViewController::shareToWechat(const QString &text, int scene)
{
    WeChatRequest request;
    request.kind = WeChatRequest::Kind::SendMessage;
    request.bText = true;
    request.text = text;
    request.scene = scene;
    if (WeChatClient::Instance().sendReq(request) == WeChatClient::ErrUnsupported)
        ProgressHUDHelper::showNotice(QStringLiteral("分享失败，未安装微信"), 1.2);
}

// Posts at once when logged in, otherwise starts the login and leaves the post to
// sinaweiboDidLogIn.
void ShareTextEditViewController::shareContentToSinaWeibo(const QString &text, const QString &imgUrl)
{
    SinaWeiboHelper &helper = SinaWeiboHelper::Instance();
    // The helper is shared, so this editor registers itself before each login or post; otherwise
    // the outcome would go to whoever registered last.
    helper.setDelegate(this);
    helper.setRequestDelegate(this);
    if (helper.sinaweibo().isLoggedIn())
        post(text, imgUrl, true);
    else
        helper.sinaweibo().logIn();
}

void ShareTextEditViewController::post(const QString &text, const QString &imgUrl, bool withOverlay)
{
    SinaWeiboHelper &helper = SinaWeiboHelper::Instance();
    // Remembered for the reply handler, which may repeat a refused post only if it had a picture
    // to leave out.
    postHadPicture_ = !imgUrl.isEmpty();
    post_ = postHadPicture_ ? helper.shareContent(text, imgUrl) : helper.shareContent(text);
    if (withOverlay)
        ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("分享中..."));
}

// Continues the share that was waiting for the login. The text is read again, so edits made in the
// meantime are included.
void ShareTextEditViewController::sinaweiboDidLogIn(SinaWeibo *)
{
    ProgressHUDHelper::showNotice(QStringLiteral("登录成功"), 0.7);
    post(currentText(), QString(), false);
}

// Nothing has been posted at this point; the editor stays open with its text, and another press
// tries again.
void ShareTextEditViewController::sinaweiboLogInDidFailWithError(SinaWeibo *, const SinaWeiboError &)
{
    ProgressHUDHelper::showNotice(QStringLiteral("登录失败"), 1.0);
}

void ShareTextEditViewController::requestDidFailWithError(SinaWeiboRequest *request, const SinaWeiboError &)
{
    // The helper has told the user.
    if (request == post_)
        post_ = nullptr;
}

void ShareTextEditViewController::requestDidFinishLoadingWithResult(SinaWeiboRequest *request, const QJsonValue &result)
{
    // A result for a request other than the tracked one could otherwise close the editor too
    // early.
    if (request != post_)
        return;
    // Cleared before the repeat below, because that can store a new request in post_, which
    // clearing afterwards would lose.
    post_ = nullptr;
    // A result that is no object, or has no error_code, counts as 0 and therefore as success.
    const int code = result.isObject() ? Json::toInt(result.toObject().value(QLatin1String("error_code")), 0) : 0;
    // A picture post answered 10014 sets the flag and goes out again with an empty address, which
    // makes postHadPicture_ false. A second 10014 then fails this test and is not 0 either, so the
    // editor stays open and no endless repeat arises.
    if (code == kNoPictureRight && postHadPicture_ && !repeatedWithoutPicture_) {
        repeatedWithoutPicture_ = true;
        // Goes through the login check again instead of calling post directly, in case the login
        // has ended in between.
        shareContentToSinaWeibo(currentText(), QString());
    } else if (code == 0) {
        dismissViewControllerAnimated(true);
    }
}
