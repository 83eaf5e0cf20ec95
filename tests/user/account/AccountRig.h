#pragma once
#include "StandInService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "support/ScreenRig.h"
#include "support/ScreenTools.h"
#include "user/account/LoginDelegate.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <memory>

class AlertView;
class Button;
class UITableViewPropertyCell;
class ViewController;

// A fresh program context, the stand-in service on loopback and a window whose root stack holds
// one plain screen, for the account suites; with the little steps every suite takes (typing into
// a form row, pressing a button, waiting for a call or for the screens to settle).
struct AccountRig : ScreenRig {
    AccountRig();
    ~AccountRig() override;

    // The demo users of the stand-in's data.
    static inline const QString kDemoUser = QStringLiteral("13800138000");  // uid 1001
    static inline const QString kDemoPassword = QStringLiteral("demo1234");
    static inline const QString kOtherUser = QStringLiteral("traveller@example.com");  // uid 1002
    static inline const QString kOtherPassword = QStringLiteral("demo5678");

    // An account made for the test, with the password and the fields given.
    StandInAccount &makeAccount(const QString &mobile, const QString &password);

    // Waits until the stand-in has received `count` requests of the account method.
    bool waitForCalls(const QString &method, int count);
    [[nodiscard]] int calls(const QString &method) const;
    [[nodiscard]] StandInRequest lastCall(const QString &method) const;
    // Waits until no progress overlay shows (the reply has been handled).
    bool waitForReply();
    // The text of the progress overlay now shown over the window, empty when none.
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] static QString lastNotice();
    [[nodiscard]] static double lastNoticeSeconds();

    static void type(UITableViewPropertyCell *cell, const QString &text);  // replaces the text
    static void press(Button *button);

    // Logs the user in through "check_login" without a screen; false when it failed.
    bool logInDirectly(const QString &user, const QString &password);

    ViewController *root = nullptr;
};

// Records what a login form reports, in order.
class LoginRecorder final : public LoginDelegate {
public:
    void loginCancel(int userTag) override { events << qMakePair(QStringLiteral("cancel"), userTag); }
    void loginSuccess(int userTag) override { events << qMakePair(QStringLiteral("success"), userTag); }
    QList<QPair<QString, int>> events;
};
