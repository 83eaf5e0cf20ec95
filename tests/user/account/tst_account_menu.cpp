// The account menu and the password change driven through their widgets against the stand-in
// service: the login the menu asks for (opened logged out, for an entry, from the footer) and
// what follows it, logout on the device and on the service (the request carries the session it
// ends, also when it waits for a token; a later call with the old cookie is refused), and the
// password change's checks, replies and user name.
#include "AccountRig.h"

#include "app/AccountHandOvers.h"
#include "browse/mainpage/MainPageHandOver.h"
#include "core/Config.h"
#include "core/ProgressHUDHelper.h"
#include "core/UserInfo.h"
#include "platform/AppContext.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Button.h"
#include "uikit/UITableViewPropertyCell.h"
#include "user/account/AccountMenuHandOver.h"
#include "user/account/AccountMgrViewContrller.h"
#include "user/account/ChangePasswordViewController.h"
#include "user/account/LoginViewController.h"
#include "user/account/UserInfoViewController.h"

#include "user/orders/OrderManagerViewController.h"

#include <QFile>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtTest>

// Each test, and each row of a _data table, runs between its own init() and cleanup(), so no
// login, request count or fault is meant to pass from one to the next through the rig. The private
// helpers bring the screens into a starting state and the slots check what follows. A QVERIFY that
// fails inside a helper ends the helper, not the test that called it.
class TstAccountMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openedLoggedOutAsksForLoginAtOnce();
    void cancelledFirstLoginGoesBackToTheMainPage();
    void entryLoggedOutOpensAfterTheLogin_data();
    void entryLoggedOutOpensAfterTheLogin();
    void footerButtonLogsInAndOut();
    void logoutEndsTheSessionItCarries_data();
    void logoutEndsTheSessionItCarries();
    void logoutLeavesOtherProgressAlone();
    void failedLogoutKeepsTheDeviceLoggedOut();
    void passwordChecks_data();
    void passwordChecks();
    void passwordReplies_data();
    void passwordReplies();
    void passwordChangeWithTheLastLoginName();

private:
    AccountMgrViewContrller *openMenu();
    LoginViewController *shownLoginForm() const;
    void logInThroughForm(LoginViewController *form, const QString &user = AccountRig::kDemoUser,
                          const QString &password = AccountRig::kDemoPassword);
    ChangePasswordViewController *openPasswordChange();
    void rowTap(AccountMgrViewContrller *menu, int row);

    std::unique_ptr<AccountRig> rig_;
};

// Auto-login is switched off so that a login form waits for the typed fields instead of logging in
// by itself. The hand-overs must be in place before openMenu(), which gets its screen from one of
// them, and the order list needs its factory before row 1 is tapped.
void TstAccountMenu::init()
{
    rig_ = std::make_unique<AccountRig>();
    QVERIFY(rig_->ok);
    Config::Instance().setEnableAutoLogin(false);
    installAccountHandOvers();
    AccountMenuHandOver::Instance().setOrderList([] { return new OrderManagerViewController; });
}

// The old rig has to go here: the assignment in init() builds the new rig first and would destroy
// the old one only afterwards, so two would exist at once.
void TstAccountMenu::cleanup() { rig_.reset(); }

AccountMgrViewContrller *TstAccountMenu::openMenu()
{
    // The main page's "我的账户" pushes what its hand-over makes.
    ViewController *menu = MainPageHandOver::Instance().make(MainPageHandOver::AccountMenu);
    rig_->nav->pushViewController(menu, true);
    rig_->settle();
    // The result is null when the hand-over makes a screen of another class.
    return qobject_cast<AccountMgrViewContrller *>(menu);
}

LoginViewController *TstAccountMenu::shownLoginForm() const
{
    // The search also finds forms that are still children of the window but hidden, so only a
    // visible one counts. Null means that no form is shown, which some tests expect.
    const auto forms = rig_->window->findChildren<LoginViewController *>();
    for (LoginViewController *f : forms)
        if (f->isVisible())
            return f;
    return nullptr;
}

void TstAccountMenu::logInThroughForm(LoginViewController *form, const QString &user, const QString &password)
{
    // Callers pass the result of shownLoginForm() straight in, so a missing form is caught here.
    QVERIFY(form);
    AccountRig::type(form->usernameInputCell(), user);
    AccountRig::type(form->passwordInputCell(), password);
    AccountRig::press(form->loginButton());
    QVERIFY(rig_->waitForReply());
    rig_->settle();
}

void TstAccountMenu::rowTap(AccountMgrViewContrller *menu, int row)
{
    TableView *table = menu->tableView();
    // The row's rectangle is in content coordinates while the click needs viewport coordinates, so
    // the scroll offset is taken off: a row starting at y 88 with the content scrolled by 40 is
    // clicked from y 48 on.
    const QRect r = table->rectForRowAtIndexPath(IndexPath{0, row}).translated(-table->contentOffset());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
    rig_->settle();
}

ChangePasswordViewController *TstAccountMenu::openPasswordChange()
{
    // The login goes past the form, so the two things the screens look at, the login state and the
    // stored user name, are set by hand. Without the state the menu would open its login form at
    // once and the row could not be tapped.
    if (!Config::Instance().logined()) {
        if (!rig_->logInDirectly(AccountRig::kDemoUser, AccountRig::kDemoPassword))
            return nullptr;
        Config::Instance().setLogined(true);
        Config::storeUserName(AccountRig::kDemoUser);
    }
    AccountMgrViewContrller *menu = openMenu();
    rowTap(menu, AccountMgrViewContrller::EntryChangePassword);
    // Null when the tap opened something else; callers check it before typing.
    return qobject_cast<ChangePasswordViewController *>(rig_->nav->topViewController());
}

// Opened logged out, the menu shows the login form at once; after the login it shows "注 销"
// and opens nothing by itself.
void TstAccountMenu::openedLoggedOutAsksForLoginAtOnce()
{
    AccountMgrViewContrller *menu = openMenu();
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("我的账户"));
    QCOMPARE(menu->loginBtn()->title(), QStringLiteral("登 录"));
    LoginViewController *form = shownLoginForm();
    QVERIFY(form);
    // The tag is the entry the login is for; -1 means that none is waiting, so nothing may open
    // after it.
    QCOMPARE(form->userTag(), -1);
    logInThroughForm(form);
    QVERIFY(!shownLoginForm());
    QCOMPARE(rig_->nav->topViewController(), menu);
    QCOMPARE(menu->loginBtn()->title(), QStringLiteral("注 销"));
    QCOMPARE(menu->navigateToTagViewAfterLogin(), -1);
}

void TstAccountMenu::cancelledFirstLoginGoesBackToTheMainPage()
{
    // The guarded pointer turns null when the menu is destroyed, which lets the last check prove
    // that the menu was deleted and not merely taken off the stack. A plain pointer would dangle
    // there.
    QPointer<AccountMgrViewContrller> menu = openMenu();
    LoginViewController *form = shownLoginForm();
    QVERIFY(form);
    form->backToLast();
    rig_->settle();
    // The menu leaves only after the form has been closed, so the stack is polled rather than read
    // once.
    QVERIFY(QTest::qWaitFor([&] { return rig_->nav->topViewController() == rig_->root; }, 3000));
    rig_->settle();
    QVERIFY(!menu);
}

// An entry chosen while logged out opens as soon as the login form has closed; a cancelled
// login for it leaves the menu where it was, logged out.
void TstAccountMenu::entryLoggedOutOpensAfterTheLogin_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("screen");
    // The row number serves twice, as the row to tap and as the tag the form must carry. The
    // expected screen is given by its class name, which a data column can hold.
    QTest::newRow("个人资料") << 0 << QByteArray(UserInfoViewController::staticMetaObject.className());
    QTest::newRow("订单管理") << 1 << QByteArray(OrderManagerViewController::staticMetaObject.className());
    QTest::newRow("修改密码") << 2 << QByteArray(ChangePasswordViewController::staticMetaObject.className());
}

void TstAccountMenu::entryLoggedOutOpensAfterTheLogin()
{
    QFETCH(int, row);
    QFETCH(QByteArray, screen);
    AccountMgrViewContrller *menu = openMenu();
    // A menu opened logged out brings up its own form with tag -1. Logging in and out again clears
    // that away and leaves a logged-out menu with no form over it, so the next form can only come
    // from the tapped row.
    logInThroughForm(shownLoginForm());
    menu->logout();
    rig_->settle();

    rowTap(menu, row);
    LoginViewController *form = shownLoginForm();
    QVERIFY(form);
    // Tapping row 2, for example, must give a form with tag 2.
    QCOMPARE(form->userTag(), row);
    // Unlike the cancel of the first login, this one must not close the menu.
    form->backToLast();
    rig_->settle();
    QCOMPARE(rig_->nav->topViewController(), menu);
    QCOMPARE(menu->loginBtn()->title(), QStringLiteral("登 录"));

    rowTap(menu, row);
    logInThroughForm(shownLoginForm());
    // The entry is pushed once the form is gone, which may be later than the handled reply.
    QVERIFY(QTest::qWaitFor([&] { return rig_->nav->topViewController() != menu; }, 3000));
    QCOMPARE(QByteArray(rig_->nav->topViewController()->metaObject()->className()), screen);
    // The waiting entry has been used up; if it stayed set, a later login could open the screen
    // again.
    QCOMPARE(menu->navigateToTagViewAfterLogin(), -1);
}

// The footer logs in without opening anything afterwards, and logs out; the next login form
// still shows the last user name.
void TstAccountMenu::footerButtonLogsInAndOut()
{
    AccountMgrViewContrller *menu = openMenu();
    logInThroughForm(shownLoginForm());
    AccountRig::press(menu->loginBtn());
    rig_->settle();
    QCOMPARE(AccountRig::lastNotice(), QStringLiteral("注销成功"));
    QCOMPARE(menu->loginBtn()->title(), QStringLiteral("登 录"));

    AccountRig::press(menu->loginBtn());
    rig_->settle();
    LoginViewController *form = shownLoginForm();
    QVERIFY(form);
    // The form reports to nobody, so there is no entry to open. The button title checked below
    // still has to change.
    QCOMPARE(form->delegate(), nullptr);
    QCOMPARE(form->usernameInputCell()->propertyValueField()->text(), AccountRig::kDemoUser);
    logInThroughForm(form);
    QCOMPARE(rig_->nav->topViewController(), menu);
    QCOMPARE(menu->loginBtn()->title(), QStringLiteral("注 销"));
}

// Logout clears the device at once and goes out with the session cookie it ends, also when it
// first waits for a new API token; afterwards the old cookie gets 102 and the device sends none.
void TstAccountMenu::logoutEndsTheSessionItCarries_data()
{
    QTest::addColumn<bool>("tokenExpired");
    QTest::newRow("token at hand") << false;
    QTest::newRow("waits for a token") << true;
}

void TstAccountMenu::logoutEndsTheSessionItCarries()
{
    QFETCH(bool, tokenExpired);
    AccountMgrViewContrller *menu = openMenu();
    logInThroughForm(shownLoginForm());
    // A profile and its editable fields on the device.
    rowTap(menu, AccountMgrViewContrller::EntryUserInfo);
    // The request is awaited first: waitForReply() alone would pass at once if the overlay were
    // not up yet.
    QVERIFY(rig_->waitForCalls(QStringLiteral("profile"), 1));
    QVERIFY(rig_->waitForReply());
    // The archive and the editable fields must exist before the logout, or their absence
    // afterwards would prove nothing.
    QVERIFY(QFile::exists(UserInfo::archivePath()));
    QVERIFY(Config::storedEditableArray(1001).isValid());
    const StandInRequest profile = rig_->lastCall(QStringLiteral("profile"));
    QVERIFY(profile.hasSession);
    // Header names are compared without regard to case, and compare() gives 0 for a match. Without
    // a cookie header the result is empty and the check below fails.
    const QByteArray cookieHeader = [&] {
        for (const auto &h : profile.headers)
            if (h.first.compare("Cookie", Qt::CaseInsensitive) == 0)
                return h.second;
        return QByteArray();
    }();
    QVERIFY(cookieHeader.contains(StandInService::sessionCookieName()));
    // The profile screen covers the menu, whose footer button is needed next.
    rig_->nav->popViewControllerAnimated(false);
    rig_->settle();

    // The step is 3 * 3600 = 10800 s, well below the 72000 s a login lasts, so the token lapses
    // while the user stays logged in.
    if (tokenExpired)
        AppContext::instance().clock().advance(3 * 3600);  // the stored token has lapsed
    // The login and the profile may have fetched tokens already, so the count is compared before
    // and after instead of with a fixed number.
    const int tokensBefore = int(rig_->service->requests(QStringLiteral("ios_config"), QStringLiteral("get_token")).size());
    AccountRig::press(menu->loginBtn());
    // Nothing is waited for between the press and these checks, so they fail if the device is
    // cleared only when the reply arrives.
    QCOMPARE(AccountRig::lastNotice(), QStringLiteral("注销成功"));
    QVERIFY(!Config::Instance().logined());
    QCOMPARE(UserInfo::Instance().uid, 0);
    QVERIFY(UserInfo::Instance().autoLoginAuth().isEmpty());
    QVERIFY(!QFile::exists(UserInfo::archivePath()));
    QVERIFY(!AppContext::instance().defaults().contains(QStringLiteral("editArrDict")));
    // The name outlives the logout, to fill the next login form.
    QCOMPARE(Config::storedUserName(), AccountRig::kDemoUser);

    QVERIFY(rig_->waitForCalls(QStringLiteral("logout"), 1));
    // By the time the logout has arrived, a token fetched for it has been counted. The comparison
    // works both ways: with the token at hand the count must not grow, with a lapsed one it must.
    QCOMPARE(int(rig_->service->requests(QStringLiteral("ios_config"), QStringLiteral("get_token")).size()) > tokensBefore,
             tokenExpired);
    // The session is already cleared on the device here, yet the request must still carry it.
    QVERIFY(rig_->lastCall(QStringLiteral("logout")).hasSession);
    // Its reply comes back: clearing the session cut no request on its way.
    QVERIFY(QTest::qWaitFor([&] { return menu->logoutReq()->isFinished(); }, 5000));
    QVERIFY(!menu->logoutReq()->hasError());
    QVERIFY(!ScreenTools::notices().contains(QStringLiteral("网络不给力哦，请稍后重试")));

    // The old cookie no longer opens the session.
    QNetworkAccessManager other;
    // A separate network manager has its own cookie jar, so the saved header is the only session
    // this request can carry. It borrows the token of the logout, which leaves the session as the
    // thing being tested.
    QNetworkRequest request(QUrl(rig_->service->baseUrl() + QStringLiteral("app.php?c=ios_account&m=profile&token=")
                                 + rig_->lastCall(QStringLiteral("logout")).token));
    request.setRawHeader("Cookie", cookieHeader);
    QNetworkReply *reply = other.get(request);
    QVERIFY(QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000));
    QVERIFY(reply->readAll().contains("\"error\":102"));
    reply->deleteLater();

    // The device sends the session no more.
    rowTap(menu, AccountMgrViewContrller::EntryUserInfo);
    LoginViewController *form = shownLoginForm();
    QVERIFY(form);
    // Another user logs in, and the request must arrive without any session cookie.
    logInThroughForm(form, AccountRig::kOtherUser, AccountRig::kOtherPassword);
    QVERIFY(!rig_->lastCall(QStringLiteral("check_login")).hasSession);
}

// The logout reply is not read: it leaves a progress overlay of another screen as it is.
void TstAccountMenu::logoutLeavesOtherProgressAlone()
{
    // The delay holds the reply back long enough for the other screen's overlay to be raised while
    // the logout is still on its way.
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("logout"), StandInFault::delay(200), 1);
    AccountMgrViewContrller *menu = openMenu();
    logInThroughForm(shownLoginForm());
    AccountRig::press(menu->loginBtn());
    ProgressHUDHelper::showHUDViewForView(rig_->root->view(), QStringLiteral("加载中..."));
    QVERIFY(QTest::qWaitFor([&] { return menu->logoutReq()->isFinished(); }, 5000));
    // Anything the finished request still sets off has to run before the overlay is read.
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->progressText(), QStringLiteral("加载中..."));
    // The test raised this overlay itself, so it also takes it down.
    ProgressHUDHelper::hideHUD();
}

void TstAccountMenu::failedLogoutKeepsTheDeviceLoggedOut()
{
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("logout"), StandInFault::closeConnection(), 1);
    AccountMgrViewContrller *menu = openMenu();
    logInThroughForm(shownLoginForm());
    AccountRig::press(menu->loginBtn());
    QVERIFY(QTest::qWaitFor([&] { return menu->logoutReq()->isFinished(); }, 10000));
    const QStringList shown = ScreenTools::notices();
    // Only the last two notices are compared, whatever the login showed before. The success notice
    // comes first because it does not wait for the service; the network failure follows.
    QCOMPARE(shown.mid(shown.size() - 2), (QStringList{"注销成功", "网络不给力哦，请稍后重试"}));
    QVERIFY(!Config::Instance().logined());
    QCOMPARE(menu->loginBtn()->title(), QStringLiteral("登 录"));
    QVERIFY(TestContext::logLines().join('\n').contains(QStringLiteral("RequestFailed: tag=0  error=")));
}

void TstAccountMenu::passwordChecks_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("notice");  // empty: sent
    // The rows follow the order of the checks: each one satisfies those before it and trips the
    // next.
    QTest::newRow("no old") << "" << "secret1" << "secret1" << "请输入旧密码";
    QTest::newRow("no new") << "demo1234" << "" << "" << "请输入新密码";
    // Both entries are the same, so the length alone is at fault. Five characters are refused here
    // and six are sent in the last row, which fixes the lower limit at 6.
    QTest::newRow("new 5") << "demo1234" << "12345" << "12345" << "新密码长度过短";
    QTest::newRow("no confirmation") << "demo1234" << "123456" << "" << "请输入确认密码";
    QTest::newRow("differs") << "demo1234" << "123456" << "123457" << "输入的新密码不一致，请重新输入";
    QTest::newRow("new 6 passes") << "demo1234" << "123456" << "123456" << "";
}

void TstAccountMenu::passwordChecks()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, notice);
    ChangePasswordViewController *screen = openPasswordChange();
    QVERIFY(screen);
    AccountRig::type(screen->oldPswInputCell(), oldPassword);
    AccountRig::type(screen->newPswInputCell(), newPassword);
    AccountRig::type(screen->newPswInputCell2(), confirmation);
    AccountRig::press(screen->changeButton());
    if (notice.isEmpty()) {
        // The overlay is read straight after the press, while the request is under way; it also
        // gives waitForReply() something to wait for.
        QCOMPARE(rig_->progressText(), QStringLiteral("请稍后..."));
        QVERIFY(rig_->waitForReply());
        QCOMPARE(rig_->calls(QStringLiteral("editpwd")), 1);
        return;
    }
    QCOMPARE(AccountRig::lastNotice(), notice);
    QCOMPARE(AccountRig::lastNoticeSeconds(), 1.0);
    // A request that leaves late would be missed by an immediate count, so zero is checked only
    // when all is quiet.
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->calls(QStringLiteral("editpwd")), 0);
}

// Each "ok" code of "editpwd" to its notice and the fields it empties; codes outside the table
// open an alert titled with the raw reply. 1 and 2 come from the stand-in's own checks.
void TstAccountMenu::passwordReplies_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QByteArray>("body");  // empty: the stand-in answers
    QTest::addColumn<QString>("notice");   // empty: the alert
    QTest::addColumn<QString>("kept");     // the fields left filled: o(ld), n(ew), c(onfirmation)
    QTest::newRow("1 changed") << "demo1234" << QByteArray() << "修改成功" << "";
    // Only the old password was wrong, so only that field is emptied and "nc" remains.
    QTest::newRow("2 wrong old") << "wrong-old" << QByteArray() << "旧密码错误" << "nc";
    QTest::newRow("3") << "demo1234" << QByteArray(R"({"error":0,"ok":3})") << "内部错误,错误码:3" << "";
    QTest::newRow("4") << "demo1234" << QByteArray(R"({"error":0,"ok":4})") << "内部错误,错误码:4" << "";
    QTest::newRow("6") << "demo1234" << QByteArray(R"({"error":0,"ok":6})") << "信息不完整" << "";
    // From 7 to 9 the new password is at fault: the old one stays and both new fields are emptied.
    QTest::newRow("7") << "demo1234" << QByteArray(R"({"error":0,"ok":7})") << "密码不一致" << "o";
    QTest::newRow("8") << "demo1234" << QByteArray(R"({"error":0,"ok":8})") << "密码长度不正确" << "o";
    QTest::newRow("9") << "demo1234" << QByteArray(R"({"error":0,"ok":9})") << "密码不合法" << "o";
    // A reply without "ok" is treated like the unknown code 10: an alert opens and nothing typed
    // is lost.
    QTest::newRow("0 no ok") << "demo1234" << QByteArray(R"({"error":0})") << "" << "onc";
    QTest::newRow("10") << "demo1234" << QByteArray(R"({"error":0,"ok":10})") << "" << "onc";
}

void TstAccountMenu::passwordReplies()
{
    QFETCH(QString, oldPassword);
    QFETCH(QByteArray, body);
    QFETCH(QString, notice);
    QFETCH(QString, kept);
    ChangePasswordViewController *screen = openPasswordChange();
    QVERIFY(screen);
    // The made-up body is sent with status 200, so the screen reads it as a normal reply. With no
    // body set, the service checks the old password itself.
    if (!body.isEmpty())
        rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("editpwd"), StandInFault::httpStatus(200, body), 1);
    // The nine characters pass the minimum of six. The plus, percent and ampersand signs and the
    // Chinese text would arrive changed or cut off if the form were not encoded properly.
    const QString newPassword = QStringLiteral("新的+pass%&");
    AccountRig::type(screen->oldPswInputCell(), oldPassword);
    AccountRig::type(screen->newPswInputCell(), newPassword);
    AccountRig::type(screen->newPswInputCell2(), newPassword);
    AccountRig::press(screen->changeButton());
    QVERIFY(rig_->waitForReply());
    QCOMPARE(rig_->nav->topViewController(), screen);  // stays open
    if (notice.isEmpty()) {
        AlertView *alert = ScreenTools::shownAlert();
        QVERIFY(alert);
        // The alert shows the raw body in its title and again after a prefix in its message.
        QCOMPARE(alert->title(), QString::fromUtf8(body));
        QCOMPARE(alert->message(), QStringLiteral("未知返回值: ") + QString::fromUtf8(body));
    } else {
        QCOMPARE(AccountRig::lastNotice(), notice);
        QCOMPARE(AccountRig::lastNoticeSeconds(), 1.0);
    }
    // A field must be empty exactly when its letter is missing: "o" means the old password is
    // still there and both new ones are gone.
    QCOMPARE(screen->oldPswInputCell()->propertyValueField()->text().isEmpty(), !kept.contains('o'));
    QCOMPARE(screen->newPswInputCell()->propertyValueField()->text().isEmpty(), !kept.contains('n'));
    QCOMPARE(screen->newPswInputCell2()->propertyValueField()->text().isEmpty(), !kept.contains('c'));
    if (body.isEmpty()) {
        const StandInRequest sent = rig_->lastCall(QStringLiteral("editpwd"));
        QCOMPARE(sent.field(QStringLiteral("password")), newPassword);
        QCOMPARE(sent.field(QStringLiteral("password2")), newPassword);
        QCOMPARE(sent.field(QStringLiteral("oldpwd")), oldPassword);
    }
    if (notice == QStringLiteral("修改成功")) {
        // Logging in with the new password proves that the service really changed it. The log is
        // searched after that, so it covers the login as well as the change.
        QVERIFY(rig_->logInDirectly(AccountRig::kDemoUser, newPassword));
        QVERIFY(!TestContext::logLines().join('\n').contains(QStringLiteral("新的+pass")));
    }
}

// Before any profile has been read the user's name is not known: the name of the last
// successful login goes as "username", and the service accepts the change.
void TstAccountMenu::passwordChangeWithTheLastLoginName()
{
    // The login goes through the form on purpose: openPasswordChange() would store the user name
    // itself and hide whether the form does.
    AccountMgrViewContrller *menu = openMenu();
    logInThroughForm(shownLoginForm());
    // This is the condition of the test; with a name from a profile the fallback would not be
    // used.
    QVERIFY(UserInfo::Instance().userName.isEmpty());
    rowTap(menu, AccountMgrViewContrller::EntryChangePassword);
    auto *screen = qobject_cast<ChangePasswordViewController *>(rig_->nav->topViewController());
    QVERIFY(screen);
    AccountRig::type(screen->oldPswInputCell(), AccountRig::kDemoPassword);
    AccountRig::type(screen->newPswInputCell(), QStringLiteral("changed1"));
    AccountRig::type(screen->newPswInputCell2(), QStringLiteral("changed1"));
    AccountRig::press(screen->changeButton());
    QVERIFY(rig_->waitForReply());
    QCOMPARE(rig_->lastCall(QStringLiteral("editpwd")).field(QStringLiteral("username")), AccountRig::kDemoUser);
    QCOMPARE(AccountRig::lastNotice(), QStringLiteral("修改成功"));
}

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included here,
// after it.
QTEST_MAIN(TstAccountMenu)
#include "tst_account_menu.moc"
