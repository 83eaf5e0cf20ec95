// Shots of the account screens against the stand-in service on loopback: the login form, its
// auto-login failure overlay, sign-up and password reset.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "StandInService.h"
#include "core/Config.h"
#include "core/UserInfo.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "support/TestContext.h"
#include "uikit/KitResources.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UINoticeView.h"
#include "uikit/UITableViewPropertyCell.h"
#include "user/account/ForgetPasswordViewController.h"
#include "user/account/LoginViewController.h"
#include "user/account/SignUpViewController.h"

#include <QLineEdit>
#include <QtTest>

namespace {

StandInService *startService(ScreenshotContext &c)
{
    KitResources::init();
    auto *service = new StandInService(StandInService::defaultDataDir(), &c.window());
    c.check(service->listen(0), QStringLiteral("the stand-in service listens"));
    c.app().setSetting(QStringLiteral("service-url"), service->baseUrl());
    return service;
}

// The login form as its own modal stack shows it.
LoginViewController *showLoginForm(ScreenshotContext &c)
{
    auto *form = new LoginViewController;
    auto *nav = new NavigationController(form);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(nav);
    c.setRoot(nav);
    c.settle();
    return form;
}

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
    startService(c);
    Config::Instance().setEnableAutoLogin(true);
    Config::storeUserName(QStringLiteral("13800138000"));
    showLoginForm(c);
});

WANDELO_SCREENSHOT("account_login_auto_failed", [](ScreenshotContext &c) {
    StandInService *service = startService(c);
    service->setFault(QStringLiteral("ios_account"), QStringLiteral("auto_login"), StandInFault::closeConnection());
    UserInfo::Instance().setAutoLoginAuth(QStringLiteral("stored-code"));
    LoginViewController *form = showLoginForm(c);
    const bool shown = QTest::qWaitFor([form] { return form->autoLoginFailed(); }, 5000);
    c.check(shown, QStringLiteral("the auto-login failure overlay shows"));
    c.settle();
});

WANDELO_SCREENSHOT("account_signup", [](ScreenshotContext &c) {
    startService(c);
    auto *form = showOnLoginStack<SignUpViewController>(c);
    form->mobileInputCell()->propertyValueField()->setText(QStringLiteral("13912345678"));
});

WANDELO_SCREENSHOT("account_reset", [](ScreenshotContext &c) {
    startService(c);
    auto *form = showOnLoginStack<ForgetPasswordViewController>(c);
    form->mobileInputCell()->propertyValueField()->setText(QStringLiteral("13800138000"));
    form->authCodeInputCell()->propertyValueField()->setText(QStringLiteral("123456"));
});
