/*
 * Presents the login form in a navigation controller of its own and logs the user in, either with
 * typed credentials or with the stored auto-login token. Both kinds of request end in the same two
 * handlers and are told apart by their tag where it matters. A success stores the name, sets the
 * login flag, tells the delegate and then closes the form; a refused login leaves it open with a
 * notice. When an auto-login fails on the network, autoLoginFailed_ empties the table so that a
 * retry view can take its place. Sign-up and password reset are pushed onto the same navigation
 * controller.
 */
#include "user/account/LoginViewController.h"

#include "core/AccountCalls.h"
#include "core/Config.h"
#include "core/ProgressHUDHelper.h"
#include "core/ReplyCode.h"
#include "core/ReplyText.h"
#include "core/RespondDataHelper.h"

#include "core/UserInfo.h"
#include "platform/Log.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/NoticeStatus.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UITableViewPropertyCell.h"
#include "user/account/ForgetPasswordViewController.h"
#include "user/account/SignUpViewController.h"

#include <QLineEdit>

namespace {
constexpr int kLeftMargin = 28;
constexpr int kTitleWidth = 55;
constexpr int kFooterHeight = 150;

namespace LoginCode {
constexpr int AutoLoginFailed = 401;
constexpr int EmptyField = 402;
constexpr int NoSuchUser = 403;
constexpr int WrongPassword = 404;
constexpr int Failed = 405;
}

// A repeated login counts as success too: the user is logged in, and the form must close as usual.
bool isSuccess(int code) { return code == ReplyOk || code == ReplyLoginRepeated; }
}

LoginViewController::LoginViewController(QWidget *parent) : AccountFormViewController(parent) {}

LoginViewController::~LoginViewController() = default;

// The delegate, tag and notice are set before the form is presented, because viewDidAppear() and
// the reply handlers read them. The delegate may be null, in which case the form closes without
// telling anyone.
LoginViewController *LoginViewController::presentLoginForm(ViewController *presenter, LoginDelegate *delegate,
                                                           int userTag, const QString &noticeText)
{
    auto *form = new LoginViewController;
    form->setDelegate(delegate);
    form->setUserTag(userTag);
    form->setNoticeText(noticeText);
    auto *navigation = new NavigationController(form);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(navigation);
    presenter->presentViewController(navigation, true);
    return form;
}

void LoginViewController::viewDidLoad()
{
    AccountFormViewController::viewDidLoad();
    setup();
}

void LoginViewController::setup()
{
    setTitle(QStringLiteral("登录"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this, &LoginViewController::backToLast);

    usernameInputCell_ = makeInputCell(kLeftMargin, kTitleWidth, QStringLiteral("用户名"), QStringLiteral("请输入手机号码或邮箱"));
    QLineEdit *name = usernameInputCell_->propertyValueField();
    name->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // The last stored name is filled in, so a returning user has only the password left to type.
    name->setText(Config::storedUserName());
    connect(name, &QLineEdit::returnPressed, this, &LoginViewController::targetToNext);

    passwordInputCell_ = makeInputCell(kLeftMargin, kTitleWidth, QStringLiteral("密码"), QStringLiteral("请输入登录密码"), true);
    // The return key leads through the form: from the name to the password, and from there to the
    // same handler as the login button, with the same checks.
    connect(passwordInputCell_->propertyValueField(), &QLineEdit::returnPressed, this, &LoginViewController::loginBtnTap);

    buildFooter();
    tableView()->reloadData();
}

void LoginViewController::buildFooter()
{
    footer_ = makeFooter(kFooterHeight);
    const int w = width();
    // The two lower buttons share the width with margins of 10 and a gap of 20. On a width of 320,
    // half is 140, so they span 10 to 150 and 170 to 310.
    const int half = (w - 40) / 2;
    loginButton_ = makeButton(footer_, QRect(10, 10, w - 20, 42), QStringLiteral("登 录"), QStringLiteral("common_btn_green"),
                              QStringLiteral("common_btn_green_highlight"));
    connect(loginButton_, &Button::clicked, this, &LoginViewController::loginBtnTap);
    signupButton_ = makeButton(footer_, QRect(10, 62, half, 42), QStringLiteral("立即注册"), QStringLiteral("common_btn_orange"),
                               QStringLiteral("common_btn_orange_highlight"));
    connect(signupButton_, &Button::clicked, this, &LoginViewController::signupBtnTap);
    resetButton_ = makeButton(footer_, QRect(half + 30, 62, half, 42), QStringLiteral("忘记密码"), QStringLiteral("common_btn_white"),
                              QStringLiteral("common_btn_white_highlight"));
    resetButton_->setTitleColor(QColor(145, 145, 145));
    connect(resetButton_, &Button::clicked, this, &LoginViewController::getPasswordBtnTap);

    autoLoginBox_ = new Button(footer_);
    autoLoginBox_->setGeometry(10, 114, 100, 40);
    autoLoginBox_->setImage(Images::named(QStringLiteral("common_check_normal")));
    autoLoginBox_->setImage(Images::named(QStringLiteral("common_check_selected")), Button::State::Selected);
    autoLoginBox_->setTitle(QStringLiteral("自动登录"));
    autoLoginBox_->setFont(UiStyle::font(17));
    autoLoginBox_->setTitleColor(Qt::black);
    autoLoginBox_->setImageEdgeInsets(Button::insets(0, -15, 0, 0));
    // The box starts from the stored setting, and autoLoginBtnPress() writes each change back.
    autoLoginBox_->setSelected(Config::Instance().enableAutoLogin());
    connect(autoLoginBox_, &Button::clicked, this, &LoginViewController::autoLoginBtnPress);
}

void LoginViewController::viewDidAppear(bool animated)
{
    AccountFormViewController::viewDidAppear(animated);
    // Auto-login needs both the setting and a stored token; with either one missing the form waits
    // for input. The check runs on each appearance, not just the first.
    if (Config::Instance().enableAutoLogin() && !UserInfo::Instance().autoLoginAuth().isEmpty()) {
        startAutoLogin();
        return;
    }
    // Reached only when no auto-login starts, so the caller's notice does not compete with the
    // progress overlay.
    if (!noticeText_.isEmpty())
        ProgressHUDHelper::showNotice(noticeText_, kNoticeTextSeconds);
}

// With the failed flag set, the table has neither rows nor footer, which clears the area for the
// retry view. Both this and viewForFooterInSection() must follow the same flag.
int LoginViewController::numberOfRowsInSection(TableView *, int) { return autoLoginFailed_ ? 0 : 2; }

TableViewCell *LoginViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    UITableViewPropertyCell *cell = indexPath.row == 0 ? usernameInputCell_ : passwordInputCell_;
    cell->prepareForTableView(tableView, indexPath);
    return cell;
}

std::optional<int> LoginViewController::heightForFooterInSection(TableView *, int) { return kFooterHeight; }

QWidget *LoginViewController::viewForFooterInSection(TableView *, int)
{
    return autoLoginFailed_ ? nullptr : footer_;
}

void LoginViewController::targetToNext() { passwordInputCell_->propertyValueField()->setFocus(); }

// An empty field stops here with a notice, the name before the password, so startLoginRequest()
// can read both fields without checking them.
void LoginViewController::loginBtnTap()
{
    if (usernameInputCell_->propertyValueField()->text().isEmpty()) {
        ProgressHUDHelper::showNotice(QStringLiteral("请输入手机号码或邮箱"), kRefusedInputSeconds);
        return;
    }
    if (passwordInputCell_->propertyValueField()->text().isEmpty()) {
        ProgressHUDHelper::showNotice(QStringLiteral("请输入登录密码"), kRefusedInputSeconds);
        return;
    }
    endEditing();
    startLoginRequest();
}

void LoginViewController::signupBtnTap()
{
    endEditing();
    navigationController()->pushViewController(new SignUpViewController, true);
}

void LoginViewController::getPasswordBtnTap()
{
    endEditing();
    navigationController()->pushViewController(new ForgetPasswordViewController, true);
}

// The choice is saved at once, whether or not a login follows, and it is what the next appearance
// of the form consults.
void LoginViewController::autoLoginBtnPress()
{
    autoLoginBox_->setSelected(!autoLoginBox_->isSelected());
    Config::Instance().setEnableAutoLogin(autoLoginBox_->isSelected());
}

void LoginViewController::startLoginRequest()
{
    // The tag lets requestFailed() tell a typed login from an auto-login. requestFinished() treats
    // the two alike.
    loginRequest_.start(AccountCalls::login(usernameInputCell_->propertyValueField()->text(),
                                            passwordInputCell_->propertyValueField()->text()),
                        this, TagLogin);
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("登录中..."));
}

void LoginViewController::startAutoLogin()
{
    autoLoginRequest_.start(AccountCalls::autoLogin(UserInfo::Instance().autoLoginAuth()), this, TagAutoLogin);
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("自动登录中..."));
}

// Gives an empty text for the two success codes, matching isSuccess(). The reply's body is used
// only for a code outside the table, so that an unexpected answer can be recognised from the
// notice.
QString LoginViewController::replyNotice(int code, const QString &shownBody)
{
    switch (code) {
    case ReplyOk:
    case ReplyLoginRepeated: return {};
    case LoginCode::AutoLoginFailed: return QStringLiteral("自动登录失败");
    case LoginCode::EmptyField: return QStringLiteral("登录密码或用户名为空");
    case LoginCode::NoSuchUser: return QStringLiteral("用户名不存在");
    case LoginCode::WrongPassword: return QStringLiteral("密码不正确");
    case LoginCode::Failed: return QStringLiteral("登录失败，请重试");
    default: return QStringLiteral("未知返回值 %1").arg(shownBody);
    }
}

void LoginViewController::requestFinished(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    // The shared UserInfo is passed in for the parser to fill, so this comes before the delegate
    // is told of the login.
    const int code = RespondDataHelper::parseLoginRespondRequest(request, &UserInfo::Instance());
    if (isSuccess(code)) {
        const QString name = usernameInputCell_->propertyValueField()->text();
        // An auto-login can succeed with the name field empty; the stored name must not be
        // overwritten with nothing then.
        if (!name.isEmpty())
            Config::storeUserName(name);
        // The flag is set before the delegate is called, so a caller that checks it inside
        // loginSuccess() already finds the user logged in.
        Config::Instance().setLogined(true);
        // The delegate is held weakly: get() gives null when the caller is gone or when none was
        // set, and the form still closes.
        if (LoginDelegate *d = delegate_.get())
            d->loginSuccess(userTag_);
        dismissViewControllerAnimated(true);
    } else {
        ProgressHUDHelper::showNotice(replyNotice(code, ReplyText::shown(request)), kNoticeSeconds);
    }
    UIContentViewMgr::updateContentViewWith(NoticeNone, this, tableView());
}

void LoginViewController::requestFailed(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    if (request->tag() == TagAutoLogin) {
        // The flag has to change before the reload, since the row count and the footer are
        // computed from it. A failed typed login takes the other branch and keeps the form and its
        // text, ready for another try.
        autoLoginFailed_ = true;
        tableView()->reloadData();
        UIContentViewMgr::updateContentViewWith(NoticeUnknownError, this, tableView(), QStringLiteral("网络超时，自动登录失败"),
                                                QStringLiteral("重试"));
    } else {
        ProgressHUDHelper::showNetError();
    }
    Log::write(QStringLiteral("RequestFailed: tag=%1  error=%2").arg(request->tag()).arg(request->errorText()));
}

// Brings the ordinary form back: with the flag cleared, the reload finds two rows and the footer
// again.
void LoginViewController::contentViewMgrUpdateView()
{
    autoLoginFailed_ = false;
    tableView()->reloadData();
}

// The retry button repeats the auto-login directly, reading the stored token afresh.
void LoginViewController::contentViewButtonPressed(QAbstractButton *) { startAutoLogin(); }

void LoginViewController::backToLast()
{
    // The delegate and the tag are copied because the callback runs after the form has closed,
    // when its members may no longer exist. The copy is still weak, so a caller that has gone in
    // the meantime is not called. For the account menu opened logged out, the tag is -1 and its
    // loginCancel() goes back.
    WeakDelegate<LoginDelegate> delegate = delegate_;
    const int tag = userTag_;
    dismissViewControllerAnimated(true, [delegate, tag] {
        if (LoginDelegate *d = delegate.get())
            d->loginCancel(tag);
    });
}
