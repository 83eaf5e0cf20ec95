// Shots of the account screens against the stand-in service on loopback: the login form, its
// auto-login failure overlay, sign-up and password reset, the account menu logged out and in,
// an error page answering the sign-up, the password change, and the profile with its sex
// picker and its city picker open.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "StandInService.h"
#include "core/Config.h"
#include "core/UserInfo.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UINoticeView.h"
#include "uikit/UITableViewPropertyCell.h"
#include "app/AccountHandOvers.h"
#include "browse/citypicker/CityPickerController.h"
#include "platform/ui/TableView.h"
#include "uikit/UITableViewPickCell.h"
#include "user/account/AccountMgrViewContrller.h"
#include "user/account/ChangePasswordViewController.h"
#include "user/account/ForgetPasswordViewController.h"
#include "user/account/UserInfoViewController.h"
#include "user/account/LoginViewController.h"
#include "user/account/SignUpViewController.h"
#include "support/OnlineTestSupport.h"
#include "support/ScreenRig.h"
#include "support/ScreenTools.h"
#include "platform/ui/Button.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// The login form as its own modal stack shows it.
LoginViewController *showLoginForm(ScreenshotContext &c)
{
    // The form is handed to the stack without a parent, and the settle lets it load and lay out
    // before a caller reads its widgets or its navigation controller.
    auto *form = new LoginViewController;
    c.showStack(form);
    c.settle();
    return form;
}

// Form is pushed without animation onto the controller that showLoginForm put around the login
// form, so the login screen stays beneath it as in a real sign-up or reset. That controller is
// dereferenced unchecked, which makes showing the login form first a precondition. Form must be
// default constructible.
template <class Form>
Form *showOnLoginStack(ScreenshotContext &c)
{
    LoginViewController *login = showLoginForm(c);
    auto *form = new Form;
    login->navigationController()->pushViewController(form, false);
    c.settle();
    return form;
}

}

WANDELO_SCREENSHOT("account_login", [](ScreenshotContext &c) {
    // Both values go into Config before the form exists, so anything it reads while being built or
    // loaded already finds them.
    Config::Instance().setEnableAutoLogin(true);
    Config::storeUserName(QStringLiteral("13800138000"));
    showLoginForm(c);
});

WANDELO_SCREENSHOT("account_login_auto_failed", [](ScreenshotContext &c) {
    // The fault and the stored code have to be in place before the form shows. The form may send
    // its auto-login as soon as it loads, and a fault set after the settle could come too late for
    // that request.
    c.service().setFault(QStringLiteral("ios_account"), QStringLiteral("auto_login"), StandInFault::closeConnection());
    UserInfo::Instance().setAutoLoginAuth(QStringLiteral("stored-code"));
    LoginViewController *form = showLoginForm(c);
    // The wait runs the event loop and returns as soon as the overlay is up, or false after 5
    // seconds. A timeout is recorded by the check and the shot still goes on to its picture.
    const bool shown = QTest::qWaitFor([form] { return form->autoLoginFailed(); }, 5000);
    c.check(shown, QStringLiteral("the auto-login failure overlay shows"));
    c.settle();
});

WANDELO_SCREENSHOT("account_signup", [](ScreenshotContext &c) {
    auto *form = showOnLoginStack<SignUpViewController>(c);
    form->mobileInputCell()->propertyValueField()->setText(QStringLiteral("13912345678"));
});

// An error page in place of the sign-up reply: its text, cut short and wrapped, in the alert.
WANDELO_SCREENSHOT("account_signup_error_page", [](ScreenshotContext &c) {
    // Only the regist action is answered this way. The run of 300 X characters has no spaces, so
    // the alert has to deal with a long text that offers no word boundary to break at.
    c.service().setFault(QStringLiteral("ios_account"), QStringLiteral("regist"),
                         StandInFault::httpStatus(502, "<html><head><title>502</title></head><body><h1>502 Bad Gateway</h1><p>"
                                                           + QByteArray(300, 'X') + "</p></body></html>"));
    auto *form = showOnLoginStack<SignUpViewController>(c);
    // The form is filled completely before the tap, because the error page appears only if the tap
    // really leads to a regist request.
    form->mobileInputCell()->propertyValueField()->setText(QStringLiteral("13912345678"));
    form->authCodeInputCell()->propertyValueField()->setText(QStringLiteral("123456"));
    form->passwordInputCell()->propertyValueField()->setText(QStringLiteral("secret1"));
    ScreenTools::tap(form->submitButton());
    c.check(QTest::qWaitFor([] { return ScreenTools::shownAlert() != nullptr; }, 10000), QStringLiteral("the alert shows"));
    c.settle();
});

WANDELO_SCREENSHOT("account_reset", [](ScreenshotContext &c) {
    auto *form = showOnLoginStack<ForgetPasswordViewController>(c);
    form->mobileInputCell()->propertyValueField()->setText(QStringLiteral("13800138000"));
    form->authCodeInputCell()->propertyValueField()->setText(QStringLiteral("123456"));
});

namespace {

// Logs the demo user in on the stand-in, as the login form would have.
void logIn(ScreenshotContext &c)
{
    // A failed login is recorded but stops nothing: check returns and the calling shot carries on
    // with its screens.
    c.check(logInDemoUserOnDevice(), QStringLiteral("logged in"));
}

// The account menu pushed over a main page stand-in.
NavigationController *showMenu(ScreenshotContext &c)
{
    NavigationController *nav = c.showStack(QStringLiteral("首页"));
    nav->pushViewController(new AccountMgrViewContrller, false);
    c.settle();
    return nav;
}

// Order matters here: the hand-overs are installed and the user logged in before the menu and the
// profile are built on top of each other. The returned profile belongs to the stack, so callers
// use it only while the shot runs.
UserInfoViewController *showProfile(ScreenshotContext &c)
{
    installAccountHandOvers();
    logIn(c);
    NavigationController *nav = showMenu(c);
    auto *profile = new UserInfoViewController;
    nav->pushViewController(profile, false);
    c.settle();
    // There are two waits because the user name can be there while the progress notice still
    // covers the screen. The last settle then lets the layout come to rest without it.
    c.check(QTest::qWaitFor([profile] { return profile->showUsername(); }, 5000), QStringLiteral("the profile shows"));
    c.check(waitWithoutProgress(&c.window()), QStringLiteral("the notice has gone"));
    c.settle();
    return profile;
}

// The table gives the row's rectangle in content coordinates, while the click needs viewport
// coordinates, hence the shift by the scroll offset. A row 44 high at y 300 in a table scrolled by
// 100 is clicked around y 221. Nothing is scrolled here, so the row must already be in view.
void tapRow(UserInfoViewController *profile, UserInfoViewController::Row row)
{
    TableView *table = profile->tableView();
    const QRect r = table->rectForRowAtIndexPath(profile->indexPathOf(row)).translated(-table->contentOffset());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
}

}

WANDELO_SCREENSHOT("account_menu_logged_out", [](ScreenshotContext &c) {
    NavigationController *nav = showMenu(c);
    // The login form it opens at once is closed again, as after a cancel for an entry.
    if (ViewController *login = nav->presentedViewController())
        login->dismissViewControllerAnimated(false);
    c.settle();
});

WANDELO_SCREENSHOT("account_menu_logged_in", [](ScreenshotContext &c) {
    // Logging in comes before the menu is created; the logged-out shot differs by leaving this
    // call out.
    logIn(c);
    showMenu(c);
});

WANDELO_SCREENSHOT("account_change_password", [](ScreenshotContext &c) {
    logIn(c);
    NavigationController *nav = showMenu(c);
    auto *screen = new ChangePasswordViewController;
    nav->pushViewController(screen, false);
    c.settle();
    screen->oldPswInputCell()->propertyValueField()->setText(QStringLiteral("demo1234"));
});

WANDELO_SCREENSHOT("account_profile", [](ScreenshotContext &c) { showProfile(c); });

WANDELO_SCREENSHOT("account_profile_sex_picker", [](ScreenshotContext &c) {
    UserInfoViewController *profile = showProfile(c);
    tapRow(profile, UserInfoViewController::RowSex);
    c.settle();
    // The picker is the cell's input view, so the cell being first responder stands for the picker
    // being up.
    c.check(profile->sexPickCell()->isFirstResponder(), QStringLiteral("the sex picker is up"));
});

WANDELO_SCREENSHOT("account_profile_city_picker", [](ScreenshotContext &c) {
    UserInfoViewController *profile = showProfile(c);
    tapRow(profile, UserInfoViewController::RowCity);
    c.settle();
    // findChildren searches the whole widget tree under the window, so the check doesn't depend on
    // which controller hosts the picker.
    c.check(!c.window().findChildren<CityPickerController *>().isEmpty(), QStringLiteral("the city picker is up"));
});
