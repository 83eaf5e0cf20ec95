// Sign-up and password reset driven through their widgets against the stand-in service, with
// the SMS code the stand-in recorded: the "getcode" codes, the submit codes of both screens,
// the checks before sending, the return to the login form after success (only of the screen
// itself, only while it is on top), replies after leaving, and what reaches service and log.
#include "AccountRig.h"

#include "StandInSmsCodes.h"
#include "core/Config.h"
#include "platform/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "uikit/UITableViewPropertyCell.h"
#include "user/account/ForgetPasswordViewController.h"
#include "user/account/LoginViewController.h"
#include "user/account/SignUpViewController.h"

#include <QLineEdit>
#include <QLabel>
#include <QScrollArea>
#include <QtTest>

namespace {
const QString kNewMobile = QStringLiteral("13911112222");
}

class TstSmsForms : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void getCodeReplies_data();
    void getCodeReplies();
    void getCodeButtonStaysUsable();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void submitReplies_data();
    void submitReplies();
    void signUpThenLogInWithTheNewPassword();
    void longErrorPageWrapsInsideTheAlert();
    void resetThenLogInWithTheNewPassword();
    void returnToLoginOnlyWhileOnTop();
    void leavingBeforeTheReplyShowsNothing();

private:
    // The login form, then the sign-up (false) or reset (true) screen pushed from it.
    SmsCodeFormViewController *open(bool reset);
    QString sentCode(const QString &mobile, int kind) const
    {
        return rig_->service->state<StandInSmsCodes>().validCode(mobile, kind);
    }

    std::unique_ptr<AccountRig> rig_;
    // A QPointer, so that it turns null if the form is deleted. QVERIFY(login_) after a return
    // therefore proves that the form itself survived, and did not merely leave a stale address
    // behind.
    QPointer<LoginViewController> login_;
};

void TstSmsForms::init()
{
    rig_ = std::make_unique<AccountRig>();
    // When a check in init() fails, Qt Test skips the test function, so the tests can use the rig
    // without checking it again.
    QVERIFY(rig_->ok);
    // With auto-login off, logined() at the end of the sign-up test speaks for the login typed
    // into the form.
    Config::Instance().setEnableAutoLogin(false);
}

void TstSmsForms::cleanup() { rig_.reset(); }

// Also sets login_, through which the tests later reach the navigation stack. The result is null
// when the press did not bring an SMS code screen to the top.
SmsCodeFormViewController *TstSmsForms::open(bool reset)
{
    login_ = LoginViewController::presentLoginForm(rig_->root, nullptr, 0);
    // Settled before the press, so that the button is pressed on a form that is in place, and
    // again after it, because the screen on top is read right away.
    rig_->settle();
    AccountRig::press(reset ? login_->resetButton() : login_->signupButton());
    rig_->settle();
    return qobject_cast<SmsCodeFormViewController *>(login_->navigationController()->topViewController());
}

void TstSmsForms::getCodeReplies_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QByteArray>("body");  // sent in place of the stand-in's answer
    QTest::addColumn<bool>("gatewayDown");
    QTest::addColumn<QString>("notice");   // empty: an alert with the raw text
    QTest::addColumn<QString>("alertTitle");
    QTest::addColumn<QString>("alertText");  // empty: the body as it came
    QTest::newRow("sign-up 1 sent") << false << kNewMobile << QByteArray() << false << "验证码已发送，您将在收到验证码短信" << "" << "";
    QTest::newRow("reset 1 sent") << true << AccountRig::kDemoUser << QByteArray() << false << "验证码已发送，您将在收到验证码短信" << "" << "";
    // The reply has to be supplied here: a missing number is refused by the screen before sending,
    // so a good number is typed and the service's answer is replaced.
    QTest::newRow("-1") << false << kNewMobile << QByteArray(R"({"error":0,"ok":-1})") << false << "请输入手机号码" << "" << "";
    // Eleven digits satisfy the screen's own check, so this number does go out and the refusal
    // comes from the service. The ten digits in refusedBeforeSending_data() never get that far.
    QTest::newRow("-2 not a mobile") << false << "23456789012" << QByteArray() << false << "该手机号不正确" << "" << "";
    QTest::newRow("-3 registered") << false << AccountRig::kDemoUser << QByteArray() << false << "该手机号已被注册" << "" << "";
    QTest::newRow("-4 not sent") << true << AccountRig::kDemoUser << QByteArray() << true << "验证码发送失败" << "" << "";
    QTest::newRow("-5 unknown") << true << kNewMobile << QByteArray() << false << "该手机号未注册" << "" << "";
    // A code without a notice of its own opens an alert with the raw reply, here
    // {"error":0,"ok":7}. The title depends on the screen: "获取验证码" at sign-up, "获取验证码异常" at reset.
    QTest::newRow("sign-up other") << false << kNewMobile << QByteArray(R"({"error":0,"ok":7})") << false << "" << "获取验证码" << "";
    QTest::newRow("reset no ok") << true << kNewMobile << QByteArray(R"({"error":0})") << false << "" << "获取验证码异常" << "";
    // The one row whose alert text differs from the body: the tags are dropped and only "502" is
    // left to show.
    QTest::newRow("reset error page") << true << kNewMobile << QByteArray("<h1>502</h1>") << false << "" << "获取验证码异常"
                                      << "502";
    // An "ok" that is no number is no code of the service's: never its "-1" text.
    QTest::newRow("ok null") << false << kNewMobile << QByteArray(R"({"error":0,"ok":null})") << false << "" << "获取验证码" << "";
    // The -1 inside the array has a notice of its own when it comes as a plain number, so an alert
    // here proves that it was not unpacked.
    QTest::newRow("ok array") << false << kNewMobile << QByteArray(R"({"error":0,"ok":[-1]})") << false << "" << "获取验证码" << "";
    QTest::newRow("error object") << true << kNewMobile << QByteArray(R"({"error":{"code":-1}})") << false << ""
                                  << "获取验证码异常" << "";
}

void TstSmsForms::getCodeReplies()
{
    QFETCH(bool, reset);
    QFETCH(QString, mobile);
    QFETCH(QByteArray, body);
    QFETCH(bool, gatewayDown);
    QFETCH(QString, notice);
    QFETCH(QString, alertTitle);
    QFETCH(QString, alertText);
    if (!body.isEmpty())
        rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("getcode"), StandInFault::httpStatus(200, body), 1);
    rig_->service->state<StandInSmsCodes>().gatewayDown = gatewayDown;
    SmsCodeFormViewController *form = open(reset);
    QVERIFY(form);
    AccountRig::type(form->mobileInputCell(), mobile);
    AccountRig::press(form->getCodeButton());
    // Read straight after the press, while the request is under way; after waitForReply() the
    // progress text would be too late to see.
    QCOMPARE(rig_->progressText(), QStringLiteral("正在获取验证码..."));
    QVERIFY(rig_->waitForReply());
    const StandInRequest sent = rig_->lastCall(QStringLiteral("getcode"));
    // "idtype" tells the service which kind of code is wanted, 0 for sign-up and 1 for reset. The
    // same number can be right for one and refused for the other, as the demo user's is.
    QCOMPARE(sent.queryValue(QStringLiteral("idtype")), reset ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(sent.queryValue(QStringLiteral("mobiletel")), mobile);
    if (notice.isEmpty()) {
        AlertView *alert = ScreenTools::shownAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), alertTitle);
        QCOMPARE(alert->message(), alertText.isEmpty() ? QString::fromUtf8(body) : alertText);
    } else {
        // A reply shows either a notice or an alert, so the notice branch also checks that no
        // alert came up.
        QVERIFY(!ScreenTools::shownAlert());
        QCOMPARE(AccountRig::lastNotice(), notice);
        QCOMPARE(AccountRig::lastNoticeSeconds(), 1.2);
    }
    const bool sentOne = !sentCode(mobile, reset ? StandInSmsCodes::Reset : StandInSmsCodes::SignUp).isEmpty();
    QCOMPARE(sentOne, notice.startsWith(QStringLiteral("验证码已发送")) && body.isEmpty());
}

// The grey look after a tap does not block the button: every valid tap asks again.
void TstSmsForms::getCodeButtonStaysUsable()
{
    SmsCodeFormViewController *form = open(false);
    AccountRig::type(form->mobileInputCell(), kNewMobile);
    AccountRig::press(form->getCodeButton());
    QVERIFY(rig_->waitForReply());
    // The colour is checked before the second press, to show that the button is pressed while it
    // looks grey.
    QCOMPARE(form->getCodeButton()->titleColor(), QColor(145, 145, 145));
    const QString first = sentCode(kNewMobile, StandInSmsCodes::SignUp);
    AccountRig::press(form->getCodeButton());
    // Waiting for the second call by its count keeps the first one, already answered, from being
    // taken for it.
    QVERIFY(rig_->waitForCalls(QStringLiteral("getcode"), 2));
    QVERIFY(rig_->waitForReply());
    // Both taps led to a message, so the second was not swallowed by the screen.
    QCOMPARE(rig_->service->state<StandInSmsCodes>().sent().size(), 2);
    QVERIFY(!first.isEmpty());
}

// Each row spoils one field and leaves the others good, so the notice names the check that
// refused. Sign-up rows leave the confirmation empty because the test types it only on the reset
// screen.
void TstSmsForms::refusedBeforeSending_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("notice");
    QTest::newRow("mobile not digits") << false << "1380013800a" << "123456" << "secret1" << "" << "请输入正确的手机号";
    QTest::newRow("mobile 10 digits") << true << "1380013800" << "123456" << "secret1" << "secret1" << "请输入正确的手机号";
    // Codes of five and of seven characters lie on either side of the accepted length of six;
    // "short", with five letters, lies just below the shortest password.
    QTest::newRow("code 5") << false << kNewMobile << "12345" << "secret1" << "" << "请输入正确的验证码";
    QTest::newRow("code 7") << true << kNewMobile << "1234567" << "secret1" << "secret1" << "请输入正确的验证码";
    QTest::newRow("password 5") << false << kNewMobile << "123456" << "short" << "" << "密码至少为6位";
    QTest::newRow("no confirmation") << true << kNewMobile << "123456" << "secret1" << "" << "请输入确认密码";
    QTest::newRow("confirmation differs") << true << kNewMobile << "123456" << "secret1" << "secret2" << "输入的两次密码不一致";
}

void TstSmsForms::refusedBeforeSending()
{
    QFETCH(bool, reset);
    QFETCH(QString, mobile);
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, notice);
    SmsCodeFormViewController *form = open(reset);
    AccountRig::type(form->mobileInputCell(), mobile);
    AccountRig::type(form->authCodeInputCell(), code);
    AccountRig::type(form->passwordInputCell(), password);
    if (reset)
        AccountRig::type(form->passwordInputCell2(), confirmation);
    AccountRig::press(form->submitButton());
    QCOMPARE(AccountRig::lastNotice(), notice);
    // A refusal by the screen itself stays for 1.0 s, a notice about a service reply for 1.2 s.
    QCOMPARE(AccountRig::lastNoticeSeconds(), 1.0);
    if (notice == QStringLiteral("请输入正确的手机号")) {  // the code button checks the number too
        AccountRig::press(form->getCodeButton());
        // The text is the same for both buttons, so the last notice could not tell them apart. The
        // count can: one from the submit button, one from the code button.
        QCOMPARE(ScreenTools::notices().count(notice), 2);
    }
    // Waiting first gives a request sent by mistake time to arrive. The counts cannot be negative,
    // so a sum of 0 means that none of the three methods was called.
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->calls(QStringLiteral("regist")) + rig_->calls(QStringLiteral("resetpwd")) + rig_->calls(QStringLiteral("getcode")), 0);
}

// Each "ok" code of "regist" and "resetpwd" to its notice on each screen, on one form that
// stays open through them; 8 and 14 are the two screens' successes, and only a screen's own
// success goes back to the login form, 1.2 s later.
void TstSmsForms::submitReplies_data()
{
    QTest::addColumn<bool>("reset");
    QTest::newRow("sign-up") << false;
    QTest::newRow("reset") << true;
}

void TstSmsForms::submitReplies()
{
    QFETCH(bool, reset);
    // Indexed by code - 1, so code 13 reads shared.at(12), "验证码错误". The blank entry keeps the
    // place of code 8, whose text depends on the screen: "注册失败" at sign-up, "修改成功" at reset.
    const QStringList shared{"手机号码格式不对", "密码长度不符合规格", "密码不合法", "密码不一致", "该手机号不存在",
                             "输入不完整", "旧密码不正确", "", "不允许注册", "该Email已被注册", "Email格式有误",
                             "手机号码格不能为空", "验证码错误", "注册成功"};
    struct Case {
        int code;  // 0: a reply without "ok"
        QString notice;  // empty: an alert with the raw text
    };
    QList<Case> cases;
    // At reset, code 14 stays in the loop and shows "注册成功" without leaving the screen; at sign-up,
    // code 8 stays in and shows "注册失败". The success goes last because it deletes the form that the
    // other cases need.
    for (int code = 1; code <= 14; ++code)
        if (code != (reset ? 8 : 14))  // its own success comes last
            cases.append({code, code == 8 ? QStringLiteral("注册失败") : shared.at(code - 1)});
    cases.append({0, QString()});
    cases.append({15, QString()});
    cases.append(reset ? Case{8, QStringLiteral("修改成功")} : Case{14, QStringLiteral("注册成功")});

    const QString method = reset ? QStringLiteral("resetpwd") : QStringLiteral("regist");
    QPointer<SmsCodeFormViewController> form = open(reset);
    // The fields are filled once for all cases, so each later press also depends on the form
    // keeping its text after a failed reply.
    AccountRig::type(form->mobileInputCell(), kNewMobile);
    AccountRig::type(form->authCodeInputCell(), QStringLiteral("123456"));
    AccountRig::type(form->passwordInputCell(), QStringLiteral("secret1"));
    if (reset)
        AccountRig::type(form->passwordInputCell2(), QStringLiteral("secret1"));
    for (const Case &c : cases) {
        const QByteArray body =
            c.code == 0 ? QByteArray(R"({"error":0})") : QStringLiteral(R"({"error":0,"ok":%1})").arg(c.code).toUtf8();
        rig_->service->setFault(QStringLiteral("ios_account"), method, StandInFault::httpStatus(200, body), 1);
        AccountRig::press(form->submitButton());
        QCOMPARE(rig_->progressText(), reset ? QStringLiteral("正在重置密码...") : QStringLiteral("正在注册..."));
        QVERIFY(rig_->waitForReply());
        if (c.notice.isEmpty()) {
            AlertView *alert = ScreenTools::shownAlert();
            QVERIFY2(alert, qPrintable(QString::number(c.code)));
            QCOMPARE(alert->title(), reset ? QStringLiteral("重置密码异常") : QStringLiteral("注册"));
            QCOMPARE(alert->message(), QString::fromUtf8(body));
            // Dismissed so that the next case cannot find this alert and pass on it.
            alert->dismiss();
        } else {
            QCOMPARE(AccountRig::lastNotice(), c.notice);
            QCOMPARE(AccountRig::lastNoticeSeconds(), 1.2);
        }
        // Both codes are waited out on both screens: 1400 ms outlasts the 1.2 s before a return,
        // so a return on the other screen's success code would be noticed.
        if (c.code == 8 || c.code == 14) {
            QTest::qWait(1400);
            rig_->settle();
        }
        const bool success = c.code == (reset ? 8 : 14);
        // True in the last case only: the form must live through every other reply and be gone
        // after its own success.
        QCOMPARE(form.isNull(), success);
        if (success)
            QCOMPARE(login_->navigationController()->topViewController(), login_.data());
    }
}

// A password with "+", "&", "%", "=" and Chinese characters arrives as typed; the new account
// logs in with it through the login form. Neither it nor the SMS code reaches the log.
// An error page with a long unbroken run shows its text, cut short, wrapped inside the alert.
void TstSmsForms::longErrorPageWrapsInsideTheAlert()
{
    // A run without spaces offers no word boundary to wrap at, so the label has to break inside
    // it.
    const QByteArray run(500, 'E');
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("regist"),
                            StandInFault::httpStatus(502, "<html><body><p>" + run + "</p></body></html>"), 1);
    SmsCodeFormViewController *form = open(false);
    AccountRig::type(form->mobileInputCell(), kNewMobile);
    AccountRig::type(form->authCodeInputCell(), QStringLiteral("123456"));
    AccountRig::type(form->passwordInputCell(), QStringLiteral("secret1"));
    AccountRig::press(form->submitButton());
    QVERIFY(rig_->waitForReply());
    AlertView *alert = ScreenTools::shownAlert();
    QVERIFY(alert);
    // The tags are gone and 200 of the 500 letters are left.
    QCOMPARE(alert->message(), QString(200, u'E'));
    rig_->settle();
    // The parts are found by object name, so renaming them in the alert breaks this test.
    auto *label = alert->findChild<QLabel *>(QStringLiteral("alertMessage"));
    auto *area = alert->findChild<QScrollArea *>(QStringLiteral("alertMessageArea"));
    QVERIFY(label && area);
    QVERIFY2(label->width() <= area->viewport()->width(), qPrintable(QStringLiteral("%1 > %2").arg(label->width()).arg(area->viewport()->width())));
    QVERIFY(label->height() > 3 * label->fontMetrics().height());  // several lines
    // The corner is mapped into the alert's coordinates, because the label's own rect says nothing
    // about where it lies inside the scroll area.
    QVERIFY(alert->rect().contains(label->mapTo(alert, label->rect().topRight())));
}

void TstSmsForms::signUpThenLogInWithTheNewPassword()
{
    // These characters have a meaning of their own in URL-encoded data, where "+" can stand for a
    // space and "&" ends a field. A missing or doubled encoding would change the value compared
    // below.
    const QString password = QStringLiteral("a+b&c%d=旅行");
    QPointer<SmsCodeFormViewController> form = open(false);
    AccountRig::type(form->mobileInputCell(), kNewMobile);
    AccountRig::press(form->getCodeButton());
    QVERIFY(rig_->waitForReply());
    const QString code = sentCode(kNewMobile, StandInSmsCodes::SignUp);
    QCOMPARE(code.size(), 6);
    AccountRig::type(form->authCodeInputCell(), code);
    AccountRig::type(form->passwordInputCell(), password);
    AccountRig::press(form->submitButton());
    QVERIFY(rig_->waitForReply());
    QCOMPARE(rig_->lastCall(QStringLiteral("regist")).field(QStringLiteral("password")), password);
    QCOMPARE(AccountRig::lastNotice(), QStringLiteral("注册成功"));
    // The screen leaves 1.2 s after the notice; its deletion is the sign of the return, with 3 s
    // as the limit.
    QVERIFY(QTest::qWaitFor([&] { return form.isNull(); }, 3000));
    rig_->settle();

    // Back on the login form, whose fields were left as they were.
    QVERIFY(login_);
    QVERIFY(login_->usernameInputCell()->propertyValueField()->text().isEmpty());
    AccountRig::type(login_->usernameInputCell(), kNewMobile);
    AccountRig::type(login_->passwordInputCell(), password);
    AccountRig::press(login_->loginButton());
    QVERIFY(rig_->waitForReply());
    QCOMPARE(rig_->lastCall(QStringLiteral("check_login")).errorCode, 0);
    QVERIFY(Config::Instance().logined());

    // Only the Chinese part of the password is searched for, so a line that holds just a piece of
    // it is caught as well.
    const QString log = TestContext::logLines().join(QLatin1Char('\n'));
    QVERIFY(!log.contains(code));
    QVERIFY(!log.contains(QStringLiteral("旅行")));
    QStringList labels;
    for (const Analytics::Record &r : Analytics::Instance().records())
        if (r.id == QLatin1String("sign_up"))
            labels << r.type + QLatin1Char(':') + r.label;
    // The whole list is compared, so its order counts and an event recorded twice fails. Page
    // records carry no label, which leaves "page_begin:" with nothing after the colon.
    QCOMPARE(labels, (QStringList{"page_begin:", "event:进入注册", "event:获取验证码", "event:提交注册", "page_end:"}));
}

void TstSmsForms::resetThenLogInWithTheNewPassword()
{
    const QString password = QStringLiteral("新密码+%&1");
    QPointer<SmsCodeFormViewController> form = open(true);
    AccountRig::type(form->mobileInputCell(), AccountRig::kDemoUser);
    AccountRig::press(form->getCodeButton());
    QVERIFY(rig_->waitForReply());
    const QString code = sentCode(AccountRig::kDemoUser, StandInSmsCodes::Reset);
    QVERIFY(!code.isEmpty());
    AccountRig::type(form->authCodeInputCell(), code);
    AccountRig::type(form->passwordInputCell(), password);
    AccountRig::type(form->passwordInputCell2(), password);
    AccountRig::press(form->submitButton());
    QVERIFY(rig_->waitForReply());
    const StandInRequest sent = rig_->lastCall(QStringLiteral("resetpwd"));
    QCOMPARE(sent.field(QStringLiteral("password")), password);
    QCOMPARE(sent.field(QStringLiteral("password2")), password);
    QCOMPARE(sent.field(QStringLiteral("code")), code);
    QCOMPARE(AccountRig::lastNotice(), QStringLiteral("修改成功"));
    QVERIFY(QTest::qWaitFor([&] { return form.isNull(); }, 3000));
    // The old password must fail as well: success with the new one alone would not show that it
    // replaced the old one.
    QVERIFY(!rig_->logInDirectly(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    QVERIFY(rig_->logInDirectly(AccountRig::kDemoUser, password));
}

// The return to the login form after a success takes only the screen itself, only while it is
// on top, and not at all once the screen has gone.
void TstSmsForms::returnToLoginOnlyWhileOnTop()
{
    // No count is given, because both submits below need this success reply.
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("regist"),
                            StandInFault::httpStatus(200, R"({"error":0,"ok":14})"));
    // A failed QVERIFY returns from this lambda only, and the test function goes on after it.
    const auto submit = [this](SmsCodeFormViewController *form) {
        AccountRig::type(form->mobileInputCell(), kNewMobile);
        AccountRig::type(form->authCodeInputCell(), QStringLiteral("123456"));
        AccountRig::type(form->passwordInputCell(), QStringLiteral("secret1"));
        AccountRig::press(form->submitButton());
        QVERIFY(rig_->waitForReply());
    };

    // Covered by another screen: both stay.
    QPointer<SmsCodeFormViewController> form = open(false);
    submit(form);
    auto *cover = new ViewController;
    // Pushed right after the reply, before the 1.2 s are over, so the return comes due while the
    // form is covered.
    login_->navigationController()->pushViewController(cover, false);
    QTest::qWait(1400);
    rig_->settle();
    QVERIFY(form);
    QCOMPARE(login_->navigationController()->topViewController(), cover);
    // Takes down the whole login presentation, so that open() can present a new form.
    login_->dismissViewControllerAnimated(false);
    rig_->settle();

    // Left by its back button before the moment: the login form stays on screen.
    form = open(false);
    submit(form);
    login_->navigationController()->popViewControllerAnimated(false);
    rig_->settle();
    QVERIFY(!form);
    // The screen is already gone, but its 1.2 s are not over; waiting past them shows that nothing
    // is popped or dismissed in its place.
    QTest::qWait(1400);
    rig_->settle();
    QVERIFY(login_);
    QCOMPARE(login_->navigationController()->topViewController(), login_.data());
    QCOMPARE(rig_->root->presentedViewController(), login_->navigationController());
}

void TstSmsForms::leavingBeforeTheReplyShowsNothing()
{
    // The delay keeps the reply back long enough for the screen to be left first.
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("getcode"), StandInFault::delay(400), 1);
    QPointer<SmsCodeFormViewController> form = open(true);
    AccountRig::type(form->mobileInputCell(), AccountRig::kDemoUser);
    AccountRig::press(form->getCodeButton());
    QVERIFY(rig_->waitForCalls(QStringLiteral("getcode"), 1));
    const int noticesBefore = int(ScreenTools::notices().size());
    login_->navigationController()->popViewControllerAnimated(false);
    rig_->settle();
    QVERIFY(!form);
    // Outlasts the delayed reply; checked any earlier, the absence of a notice would prove
    // nothing.
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(int(ScreenTools::notices().size()), noticesBefore);
    QVERIFY(!ScreenTools::shownAlert());
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it.
QTEST_MAIN(TstSmsForms)
#include "tst_sms_forms.moc"
