#pragma once
#include "StandInService.h"
#include "StandInWeibo.h"
#include "support/TestContext.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/ui/NavigationController.h"
class PhoneWindow;
class SinaWeibo;
class TableView;
class ViewController;

// A phone window with a root screen, the stand-in service on loopback (also as the Sina Weibo
// API) and a fresh application context, for the suites of the "more" area.
class MoreTestRig final {
public:
    MoreTestRig();
    ~MoreTestRig();

    [[nodiscard]] StandInService &service() { return *service_; }
    [[nodiscard]] StandInWeibo &weibo() { return service_->state<StandInWeibo>(); }
    [[nodiscard]] NavigationController *nav() const { return nav_; }
    [[nodiscard]] PhoneWindow *window() const { return window_.get(); }
    [[nodiscard]] TestContext &context() { return *ctx_; }
    // Addresses handed to the system, newest last.
    QStringList opened;

    // Pushes a screen without animation and lets it settle.
    void push(ViewController *screen);
    static void settle();

    // The authorisation page is played by a plain HTTP client: it asks the stand-in's page and
    // hands the address it is sent on to back to the client, as the in-app browser does.
    void answerAuthorizationLikeTheBrowser();
    // Logs the Sina Weibo client in through the stand-in; false when it did not come to that.
    [[nodiscard]] bool logInToWeibo();

    // Notices shown since the rig was made (or cleared).
    [[nodiscard]] static QStringList notices();
    [[nodiscard]] static bool waitForNotice(const QString &text, int timeoutMs = 10000);
    // Log lines that carry any of the secrets.
    [[nodiscard]] static QStringList linesCarrying(const QStringList &secrets);

    // Taps the visible row of the table that shows `text`; false when none does.
    [[nodiscard]] static bool tapRow(TableView *table, const QString &text);
    [[nodiscard]] static QStringList rowTitles(TableView *table);
    static void tap(QWidget *widget);
    // Types the text into the widget one character at a time (any script).
    static void type(QWidget *widget, const QString &text);
    // Presses the button with that title in the newest alert or action sheet; false when none.
    [[nodiscard]] static bool pressAlertButton(const QString &title);
    [[nodiscard]] static bool pressSheetButton(const QString &title);
    [[nodiscard]] static QStringList alertTitles();

private:
    std::unique_ptr<TestContext> ctx_;
    std::unique_ptr<StandInService> service_;
    std::unique_ptr<PhoneWindow> window_;
    QPointer<NavigationController> nav_;
};
