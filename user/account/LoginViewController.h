#pragma once
#include "core/RequestSlot.h"
#include "platform/HttpRequest.h"
#include "user/account/AccountFormViewController.h"
#include "user/account/LoginDelegate.h"
#include "uikit/UIContentViewMgrDelegate.h"

#include <memory>

class Button;
class UITableViewPropertyCell;

// The one login form of the program: user name and password ("check_login"), or, while
// auto-login is on and a code is held, a login by itself with that code ("auto_login") each
// time it comes on screen. It reports the outcome to its delegate with the caller's tag. From
// it the user opens sign-up and password reset on its own navigation stack. A failed
// auto-login covers the form with a notice and "重试".
//
//   LoginViewController::presentLoginForm(this, this, kTagOrders, QStringLiteral("请登录后操作"));
class LoginViewController final : public AccountFormViewController,
                                  public HttpRequestDelegate,
                                  public UIContentViewMgrDelegate {
    Q_OBJECT
public:
    enum RequestTag { TagLogin = 1, TagAutoLogin = 2 };
    static constexpr double kNoticeSeconds = 1.2;
    static constexpr double kRefusedInputSeconds = 1.0;
    static constexpr double kNoticeTextSeconds = 1.7;

    explicit LoginViewController(QWidget *parent = nullptr);
    ~LoginViewController() override;

    // Makes a form with the delegate (may be null), tag and notice text, and presents it over
    // the screen in a navigation controller of its own with the program's bar, animated.
    static LoginViewController *presentLoginForm(ViewController *presenter, LoginDelegate *delegate, int userTag,
                                                 const QString &noticeText = QString());

    [[nodiscard]] LoginDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(LoginDelegate *delegate) { delegate_.reset(delegate); }
    [[nodiscard]] int userTag() const { return userTag_; }
    void setUserTag(int tag) { userTag_ = tag; }
    [[nodiscard]] QString noticeText() const { return noticeText_; }
    void setNoticeText(const QString &text) { noticeText_ = text; }
    [[nodiscard]] bool autoLoginFailed() const { return autoLoginFailed_; }

    [[nodiscard]] UITableViewPropertyCell *usernameInputCell() const { return usernameInputCell_; }
    [[nodiscard]] UITableViewPropertyCell *passwordInputCell() const { return passwordInputCell_; }
    [[nodiscard]] Button *loginButton() const { return loginButton_; }
    [[nodiscard]] Button *signupButton() const { return signupButton_; }
    [[nodiscard]] Button *resetButton() const { return resetButton_; }
    [[nodiscard]] Button *autoLoginBox() const { return autoLoginBox_; }

    // The notice of a login reply code other than success; null for success (0, 406).
    [[nodiscard]] static QString replyNotice(int code, const QString &shownBody);

    void backToLast();
    void targetToNext();
    void loginBtnTap();
    void signupBtnTap();
    void getPasswordBtnTap();
    void autoLoginBtnPress();
    void startLoginRequest();
    void startAutoLogin();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForFooterInSection(TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(TableView *tableView, int section) override;

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;
    void contentViewMgrUpdateView() override;
    void contentViewButtonPressed(QAbstractButton *button) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setup();
    void buildFooter();

    WeakDelegate<LoginDelegate> delegate_;
    UITableViewPropertyCell *usernameInputCell_ = nullptr;
    UITableViewPropertyCell *passwordInputCell_ = nullptr;
    QWidget *footer_ = nullptr;
    Button *loginButton_ = nullptr;
    Button *signupButton_ = nullptr;
    Button *resetButton_ = nullptr;
    Button *autoLoginBox_ = nullptr;
    int userTag_ = 0;
    RequestSlot autoLoginRequest_;
    RequestSlot loginRequest_;
    bool autoLoginFailed_ = false;
    QString noticeText_;
};
