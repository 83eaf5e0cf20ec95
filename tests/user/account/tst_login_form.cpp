// The login form driven through its widgets against the stand-in service: every reply code to
// its notice, refused input, the stored user name, the auto-login switch and the login by code
// on appearing, its failure overlay and "重试", leaving with the back button, the 72000 s lapse
// of a login, what reaches the service and the log, and the route detail's booking through it.
#include "AccountRig.h"

#include "app/AccountHandOvers.h"
#include "browse/detail/RouteDetailHandOver.h"
#include "browse/detail/RouteDetailViewController.h"
#include "core/Config.h"
#include "core/UserInfo.h"
#include "browse/detail/StandInListItem.h"
#include "platform/AppContext.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Button.h"
#include "uikit/UINoticeView.h"
#include "uikit/UITableViewPropertyCell.h"
#include "user/account/ForgetPasswordViewController.h"
#include "user/account/LoginViewController.h"
#include "user/account/SignUpViewController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

UINoticeView *noticeOverlay(LoginViewController *form)
{
    const auto views = form->tableView()->findChildren<UINoticeView *>();
    for (UINoticeView *v : views)
        if (v->isVisible())
            return v;
    return nullptr;
}

QString overlayText(UINoticeView *overlay)
{
    QStringList texts;
    for (QLabel *l : overlay->findChildren<QLabel *>())
        if (l->isVisible() && !l->text().isEmpty())
            texts << l->text();
    return texts.join(QLatin1Char('|'));
}

}

class TstLoginForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void replyCodes_data();
    void replyCodes();
    void implausibleAutoLoginCodeKeepsTheStoredOne_data();
    void implausibleAutoLoginCodeKeepsTheStoredOne();
    void repeatedLoginReplacesStaleUser();
    void refusedInput();
    void storedUserNameAndBackButton();
    void autoLoginOnAppearing();
    void autoLoginFailureOverlayAndRetry();
    void loginLapsesAfter72000Seconds();
    void formValuesArriveAsTypedAndStayOutOfTheLog();
    void signUpAndResetOpenOnTheFormsStack();
    void routeDetailBookingThroughTheForm();

private:
    LoginViewController *present(int tag = 7, const QString &notice = QString());
    void fillAndSubmit(LoginViewController *form, const QString &user, const QString &password);

    std::unique_ptr<AccountRig> rig_;
    LoginRecorder recorder_;
};

void TstLoginForm::init()
{
    rig_ = std::make_unique<AccountRig>();
    QVERIFY(rig_->ok);
    recorder_.events.clear();
}

void TstLoginForm::cleanup()
{
    RouteDetailHandOver::Instance().setLoginForm({});
    RouteDetailHandOver::Instance().setBookingForm({});
    rig_.reset();
}

LoginViewController *TstLoginForm::present(int tag, const QString &notice)
{
    LoginViewController *form = LoginViewController::presentLoginForm(rig_->root, &recorder_, tag, notice);
    rig_->settle();
    return form;
}

void TstLoginForm::fillAndSubmit(LoginViewController *form, const QString &user, const QString &password)
{
    AccountRig::type(form->usernameInputCell(), user);
    AccountRig::type(form->passwordInputCell(), password);
    AccountRig::press(form->loginButton());
}

// Each code of the login reply to what the form does: real refusals of the stand-in, a repeated
// login, and codes the stand-in is made to send.
void TstLoginForm::replyCodes_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("fault");  // a whole reply body sent in place of the answer
    QTest::addColumn<bool>("loggedInBefore");
    QTest::addColumn<QString>("notice");     // empty: success
    QTest::newRow("0 success") << AccountRig::kDemoUser << AccountRig::kDemoPassword << QByteArray() << false << QString();
    QTest::newRow("406 repeated") << AccountRig::kDemoUser << AccountRig::kDemoPassword << QByteArray() << true << QString();
    QTest::newRow("401") << "x" << "y" << QByteArray(R"({"error":401})") << false << "自动登录失败";
    QTest::newRow("402") << "x" << "y" << QByteArray(R"({"error":402})") << false << "登录密码或用户名为空";
    QTest::newRow("403 no such user") << "nobody@example.com" << "whatever1" << QByteArray() << false << "用户名不存在";
    QTest::newRow("404 wrong password") << AccountRig::kDemoUser << "wrong-pass" << QByteArray() << false << "密码不正确";
    QTest::newRow("405") << "locked@example.com" << "locked123" << QByteArray() << false << "登录失败，请重试";
    QTest::newRow("500 raw text") << "x" << "y" << QByteArray(R"({"error":500,"msg":"busy"})") << false
                                  << R"(未知返回值 {"error":500,"msg":"busy"})";
    QTest::newRow("not JSON") << "x" << "y" << QByteArray("<html>oops</html>") << false << "未知返回值 oops";
    QTest::newRow("error page as text") << "x" << "y"
                                        << QByteArray("<html><head><style>p{}</style></head><body><h1>502 Bad Gateway</h1>"
                                                      "<p>nginx &amp; co</p></body></html>")
                                        << false << "未知返回值 502 Bad Gateway\nnginx & co";
    QTest::newRow("error page cut") << "x" << "y" << "<p>" + QByteArray(300, 'b') + "</p>" << false
                                    << QStringLiteral("未知返回值 ") + QString(200, QLatin1Char('b'));
    QTest::newRow("long page cut") << "x" << "y" << QByteArray(300, 'a') << false
                                   << QStringLiteral("未知返回值 ") + QString(200, QLatin1Char('a'));
}

void TstLoginForm::replyCodes()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, fault);
    QFETCH(bool, loggedInBefore);
    QFETCH(QString, notice);
    StandInAccount &locked = rig_->makeAccount(QStringLiteral("13900000005"), QStringLiteral("locked123"));
    locked.username = QStringLiteral("locked@example.com");
    locked.locked = true;
    if (loggedInBefore)
        QVERIFY(rig_->logInDirectly(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    if (!fault.isEmpty())
        rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("check_login"),
                                StandInFault::httpStatus(200, fault), 1);
    Config::Instance().setEnableAutoLogin(false);  // the form logs in by the fields only

    QPointer<LoginViewController> form = present();
    fillAndSubmit(form, user, password);
    QCOMPARE(rig_->progressText(), QStringLiteral("登录中..."));
    QVERIFY(rig_->waitForReply());

    if (notice.isEmpty()) {
        QCOMPARE(recorder_.events, (QList<QPair<QString, int>>{{QStringLiteral("success"), 7}}));
        QVERIFY(!form);  // dismissed
        QVERIFY(Config::Instance().logined());
        QCOMPARE(Config::storedUserName(), user);
        QCOMPARE(UserInfo::Instance().uid, 1001);
        QCOMPARE(rig_->lastCall(QStringLiteral("check_login")).errorCode, loggedInBefore ? 406 : 0);
    } else {
        QVERIFY(recorder_.events.isEmpty());
        QVERIFY(form);
        QCOMPARE(AccountRig::lastNotice(), notice);
        QCOMPARE(AccountRig::lastNoticeSeconds(), 1.2);
        QVERIFY(!Config::Instance().logined());
        QCOMPARE(form->usernameInputCell()->propertyValueField()->text(), user);  // fields kept
        QCOMPARE(form->passwordInputCell()->propertyValueField()->text(), password);
        QVERIFY(Config::storedUserName().isEmpty());
    }
}

void TstLoginForm::implausibleAutoLoginCodeKeepsTheStoredOne_data()
{
    QTest::addColumn<QByteArray>("code");  // the JSON value of "uch_auth"
    QTest::addColumn<bool>("taken");
    const QByteArray hex = "0123456789abcdef0123456789abcdef";
    QTest::newRow("hex code") << "\"" + hex + "\"" << true;
    QTest::newRow("number") << QByteArray("1e308") << false;
    QTest::newRow("wrapped in markup") << "\"<code>" + hex + "</code>\"" << false;
    QTest::newRow("replacement character") << "\"\uFFFD" + hex + "\"" << false;
    QTest::newRow("blank") << "\"" + hex + " x\"" << false;
    QTest::newRow("control character") << "\"" + hex + "\\n\"" << false;
    QTest::newRow("129 characters") << "\"" + QByteArray(129, 'a') + "\"" << false;
    QTest::newRow("128 characters") << "\"" + QByteArray(128, 'a') + "\"" << true;
    QTest::newRow("object") << QByteArray("{\"v\":1}") << false;
}

// A login reply whose code cannot be one leaves the stored code in place (the next start would
// send it, be refused and log the user out) and says so in the log, without the code.
void TstLoginForm::implausibleAutoLoginCodeKeepsTheStoredOne()
{
    QFETCH(QByteArray, code);
    QFETCH(bool, taken);
    QVERIFY(rig_->logInDirectly(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    Config::Instance().setEnableAutoLogin(true);
    const QString stored = UserInfo::Instance().autoLoginAuth();
    UserInfo::Instance().setAutoLoginAuth(stored);
    QVERIFY(!stored.isEmpty());
    QCOMPARE(Config::autoLoginAuthCode(), stored);
    Config::Instance().setLogined(false);
    // The form logs in by the stored code at once.
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("auto_login"),
                            StandInFault::httpStatus(200, R"({"error":0,"uid":1001,"contact_name":"张小游","uch_auth":)" + code + "}"), 1);
    TestContext::clearLog();
    present();
    QVERIFY(rig_->waitForCalls(QStringLiteral("auto_login"), 1));
    QVERIFY(rig_->waitForReply());
    QCOMPARE(rig_->lastCall(QStringLiteral("auto_login")).field(QStringLiteral("uch_auth")), stored);
    QVERIFY(Config::Instance().logined());
    const QString expected = taken ? QJsonDocument::fromJson("[" + code + "]").array().first().toString() : stored;
    QCOMPARE(UserInfo::Instance().autoLoginAuth(), expected);
    QCOMPARE(Config::autoLoginAuthCode(), expected);
    const QString log = TestContext::logLines().join(QLatin1Char('\n'));
    QCOMPARE(log.contains(QStringLiteral("自动登录码无效")), !taken);
    QVERIFY(!log.contains(QStringLiteral("0123456789abcdef")));
}

// A user record left over from someone else (uid and code) is replaced by the 406 reply's.
void TstLoginForm::repeatedLoginReplacesStaleUser()
{
    QVERIFY(rig_->logInDirectly(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    Config::Instance().setEnableAutoLogin(false);
    UserInfo::Instance().uid = 1002;
    UserInfo::Instance().setAutoLoginAuth(QStringLiteral("stale-code"));
    QPointer<LoginViewController> form = present();
    fillAndSubmit(form, AccountRig::kDemoUser, AccountRig::kDemoPassword);
    QVERIFY(rig_->waitForReply());
    QCOMPARE(rig_->lastCall(QStringLiteral("check_login")).errorCode, 406);
    QVERIFY(!form);
    QCOMPARE(UserInfo::Instance().uid, 1001);
    const QString code = UserInfo::Instance().autoLoginAuth();
    QVERIFY(code != QStringLiteral("stale-code"));
    StandInAccount *owner = rig_->service->accountForAutoLoginCode(code);
    QVERIFY(owner);
    QCOMPARE(owner->uid, 1001);
}

void TstLoginForm::refusedInput()
{
    Config::Instance().setEnableAutoLogin(false);
    LoginViewController *form = present();
    AccountRig::type(form->usernameInputCell(), QString());
    AccountRig::press(form->loginButton());
    QCOMPARE(AccountRig::lastNotice(), QStringLiteral("请输入手机号码或邮箱"));
    QCOMPARE(AccountRig::lastNoticeSeconds(), 1.0);
    AccountRig::type(form->usernameInputCell(), AccountRig::kDemoUser);
    // The return key of the name moves on to the password; that of the password submits.
    QTest::keyClick(form->usernameInputCell()->propertyValueField(), Qt::Key_Return);
    QVERIFY(form->passwordInputCell()->propertyValueField()->hasFocus());
    QTest::keyClick(form->passwordInputCell()->propertyValueField(), Qt::Key_Return);
    QCOMPARE(AccountRig::lastNotice(), QStringLiteral("请输入登录密码"));
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->calls(QStringLiteral("check_login")), 0);
    QCOMPARE(form->passwordInputCell()->propertyValueField()->echoMode(), QLineEdit::Password);
}

// The name of the last successful login fills the next form; the back button closes the form
// and reports the cancel afterwards.
void TstLoginForm::storedUserNameAndBackButton()
{
    Config::Instance().setEnableAutoLogin(false);
    QPointer<LoginViewController> form = present(3, QStringLiteral("请登录后操作"));
    QCOMPARE(AccountRig::lastNotice(), QStringLiteral("请登录后操作"));
    QCOMPARE(AccountRig::lastNoticeSeconds(), 1.7);
    QVERIFY(form->usernameInputCell()->propertyValueField()->text().isEmpty());
    fillAndSubmit(form, AccountRig::kOtherUser, AccountRig::kOtherPassword);
    QVERIFY(rig_->waitForReply());
    QVERIFY(!form);

    form = present(4);
    QCOMPARE(form->usernameInputCell()->propertyValueField()->text(), AccountRig::kOtherUser);
    QVERIFY(form->navigationItem().leftBarItem());
    auto *back = qobject_cast<Button *>(form->navigationItem().leftBarItem());
    QVERIFY(back);
    QCOMPARE(back->title(), QStringLiteral("返回"));
    AccountRig::press(back);
    rig_->settle();
    QVERIFY(!form);
    QCOMPARE(recorder_.events.last(), qMakePair(QStringLiteral("cancel"), 4));
}

// With the switch on and a code held the form logs in by itself on every appearance, without
// its notice text; with the switch off it never does. The box stores the switch at once.
void TstLoginForm::autoLoginOnAppearing()
{
    QVERIFY(rig_->logInDirectly(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    QVERIFY(!UserInfo::Instance().autoLoginAuth().isEmpty());
    Config::storeUserName(AccountRig::kDemoUser);

    Config::Instance().setEnableAutoLogin(false);
    QPointer<LoginViewController> form = present(5, QStringLiteral("请登录后操作"));
    QVERIFY(!form->autoLoginBox()->isSelected());
    QCOMPARE(AccountRig::lastNotice(), QStringLiteral("请登录后操作"));
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->calls(QStringLiteral("auto_login")), 0);
    AccountRig::press(form->autoLoginBox());
    QVERIFY(form->autoLoginBox()->isSelected());
    QVERIFY(Config::Instance().enableAutoLogin());
    QCOMPARE(AppContext::instance().defaults().value(QStringLiteral("keyEnableAutoLogin")).toBool(), true);

    // Comes back from the sign-up screen: appears again and logs in by code.
    form->signupBtnTap();
    rig_->settle();
    form->navigationController()->popViewControllerAnimated(false);
    rig_->settle();
    QVERIFY(rig_->waitForCalls(QStringLiteral("auto_login"), 1));
    QVERIFY(rig_->waitForReply());
    QCOMPARE(rig_->lastCall(QStringLiteral("auto_login")).field(QStringLiteral("uch_auth")).isEmpty(), false);
    QVERIFY(!form);
    QCOMPARE(recorder_.events.last(), qMakePair(QStringLiteral("success"), 5));
    QCOMPARE(Config::storedUserName(), AccountRig::kDemoUser);  // the field held the stored name

    // A new form with the switch on logs in at once and shows no notice text.
    present(6, QStringLiteral("不该显示"));
    QVERIFY(rig_->waitForCalls(QStringLiteral("auto_login"), 2));
    QVERIFY(rig_->waitForReply());
    QCOMPARE(recorder_.events.last(), qMakePair(QStringLiteral("success"), 6));
    QVERIFY(!ScreenTools::notices().contains(QStringLiteral("不该显示")));

    // The user empties the name field while the login by code runs: the stored name stays.
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("auto_login"), StandInFault::delay(800), 1);
    QPointer<LoginViewController> emptied = present(8);
    QCOMPARE(emptied->usernameInputCell()->propertyValueField()->text(), AccountRig::kDemoUser);
    emptied->usernameInputCell()->propertyValueField()->clear();
    QVERIFY(rig_->waitForCalls(QStringLiteral("auto_login"), 3));
    QVERIFY(rig_->waitForReply());
    QCOMPARE(recorder_.events.last(), qMakePair(QStringLiteral("success"), 8));
    QCOMPARE(Config::storedUserName(), AccountRig::kDemoUser);
}

void TstLoginForm::autoLoginFailureOverlayAndRetry()
{
    QVERIFY(rig_->logInDirectly(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    Config::Instance().setEnableAutoLogin(true);
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("auto_login"), StandInFault::closeConnection(), 1);
    QPointer<LoginViewController> form = present(2);
    QVERIFY(QTest::qWaitFor([&] { return form && noticeOverlay(form); }, 10000));
    QCOMPARE(rig_->progressText(), QString());
    QVERIFY(form->autoLoginFailed());
    QCOMPARE(form->tableView()->numberOfRowsInSection(0), 0);
    QVERIFY(!form->loginButton()->isVisible());
    UINoticeView *overlay = noticeOverlay(form);
    QVERIFY(overlayText(overlay).contains(QStringLiteral("网络超时，自动登录失败")));
    Button *retry = overlay->button();
    QVERIFY(retry);
    QCOMPARE(retry->title(), QStringLiteral("重试"));
    QVERIFY(TestContext::logLines().join('\n').contains(QStringLiteral("RequestFailed: tag=2  error=")));

    QTest::mouseClick(retry, Qt::LeftButton);
    QCOMPARE(rig_->progressText(), QStringLiteral("自动登录中..."));
    QVERIFY(rig_->waitForReply());
    QVERIFY(!form);
    QCOMPARE(recorder_.events, (QList<QPair<QString, int>>{{QStringLiteral("success"), 2}}));
}

// A login counts for 72000 s by the program's clock; the next login counts from its own time.
void TstLoginForm::loginLapsesAfter72000Seconds()
{
    Clock &clock = AppContext::instance().clock();
    clock.setFixed(QDateTime::currentDateTimeUtc());
    Config::Instance().setEnableAutoLogin(false);
    for (int login = 0; login < 2; ++login) {
        LoginViewController *form = present();
        fillAndSubmit(form, AccountRig::kDemoUser, AccountRig::kDemoPassword);
        QVERIFY(rig_->waitForReply());
        QVERIFY(Config::Instance().logined());
        clock.advance(72000);
        QVERIFY(Config::Instance().logined());
        clock.advance(1);
        QVERIFY(!Config::Instance().logined());
    }
}

// Name and password reach the service exactly as typed (form-encoded in UTF-8), and neither the
// password nor the auto-login code reaches the log.
void TstLoginForm::formValuesArriveAsTypedAndStayOutOfTheLog()
{
    const QString password = QStringLiteral("a+b&c%d=e 旅行");
    StandInAccount &account = rig_->makeAccount(QStringLiteral("13900000001"), password);
    account.username = QStringLiteral("用户+1&x");
    Config::Instance().setEnableAutoLogin(true);
    QPointer<LoginViewController> form = present();
    fillAndSubmit(form, account.username, password);
    QVERIFY(rig_->waitForReply());
    const StandInRequest sent = rig_->lastCall(QStringLiteral("check_login"));
    QCOMPARE(sent.field(QStringLiteral("username")), QStringLiteral("用户+1&x"));
    QCOMPARE(sent.field(QStringLiteral("password")), password);
    QCOMPARE(sent.errorCode, 0);
    QVERIFY(!form);

    // The next form logs in by code; neither secret is written anywhere in the log.
    present();
    QVERIFY(rig_->waitForCalls(QStringLiteral("auto_login"), 1));
    QVERIFY(rig_->waitForReply());
    const QString code = rig_->lastCall(QStringLiteral("auto_login")).field(QStringLiteral("uch_auth"));
    QVERIFY(!code.isEmpty());
    const QString log = TestContext::logLines().join(QLatin1Char('\n'));
    QVERIFY(!log.contains(password));
    QVERIFY(!log.contains(QStringLiteral("旅行")));
    QVERIFY(!log.contains(code));
    QVERIFY(!log.contains(QStringLiteral("uch_auth")));
}

void TstLoginForm::signUpAndResetOpenOnTheFormsStack()
{
    Config::Instance().setEnableAutoLogin(false);
    LoginViewController *form = present();
    AccountRig::press(form->signupButton());
    rig_->settle();
    NavigationController *stack = form->navigationController();
    QVERIFY(qobject_cast<SignUpViewController *>(stack->topViewController()));
    stack->popViewControllerAnimated(false);
    rig_->settle();
    AccountRig::press(form->resetButton());
    rig_->settle();
    QVERIFY(qobject_cast<ForgetPasswordViewController *>(stack->topViewController()));
}

// The route detail's booking asks for a login through the hand-over the application fills: the
// real form shows the detail's notice, and after the login the booking form opens.
void TstLoginForm::routeDetailBookingThroughTheForm()
{
    installAccountHandOvers();
    int bookingForms = 0;
    RouteDetailHandOver::Instance().setBookingForm([&bookingForms](const WandeloInfoDetail &) -> ViewController * {
        ++bookingForms;
        return new ViewController;
    });
    Config::Instance().setEnableAutoLogin(false);
    Config::Instance().setNeedShowFavoriteIntro(false);
    auto *detail = new RouteDetailViewController(standInListItem(*rig_->service, 10001));
    rig_->nav->pushViewController(detail, false);
    QVERIFY(QTest::qWaitFor([detail] { return detail->bookingBtn() != nullptr; }, 10000));
    rig_->settle();

    AccountRig::press(detail->bookingBtn());
    rig_->settle();
    LoginViewController *form = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
        const auto forms = rig_->window->findChildren<LoginViewController *>();
        form = forms.isEmpty() ? nullptr : forms.first();
        return form != nullptr;
    }, 5000));
    QCOMPARE(AccountRig::lastNotice(), QStringLiteral("请登录后操作"));
    fillAndSubmit(form, AccountRig::kDemoUser, AccountRig::kDemoPassword);
    QVERIFY(rig_->waitForReply());
    QVERIFY(QTest::qWaitFor([&] { return bookingForms == 1; }, 5000));

    // Cancelled: the detail's own notice, no booking form.
    detail->presentedViewController()->dismissViewControllerAnimated(false);
    rig_->settle();
    Config::Instance().setLogined(false);
    AccountRig::press(detail->bookingBtn());
    rig_->settle();
    const auto forms = rig_->window->findChildren<LoginViewController *>();
    QCOMPARE(forms.size(), 1);
    forms.first()->backToLast();
    rig_->settle();
    QCOMPARE(AccountRig::lastNotice(), QStringLiteral("请登录后再预定"));
    QCOMPARE(bookingForms, 1);
}

QTEST_MAIN(TstLoginForm)
#include "tst_login_form.moc"
