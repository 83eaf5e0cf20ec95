#pragma once
#include "StandInService.h"
#include "StandInWeibo.h"
#include "support/ScreenRig.h"
#include "support/ScreenTools.h"

#include <QStringList>

class NavigationController;
class PhoneWindow;
class SinaWeibo;
class TableView;
class ViewController;

// A phone window with a root screen, the stand-in service on loopback (also as the Sina Weibo
// API) and a fresh application context, for the suites of the "more" area.
class MoreTestRig final {
public:
    MoreTestRig();

    [[nodiscard]] StandInService &service() { return *rig_.service; }
    [[nodiscard]] StandInWeibo &weibo() { return rig_.service->state<StandInWeibo>(); }
    [[nodiscard]] NavigationController *nav() const { return rig_.nav; }
    [[nodiscard]] PhoneWindow *window() const { return rig_.window.get(); }
    [[nodiscard]] TestContext &context() { return *rig_.ctx; }
    [[nodiscard]] bool waitUntilQuiet() { return rig_.waitUntilQuiet(); }
    // Addresses handed to the system, newest last.
    [[nodiscard]] QStringList &opened() { return rig_.opened; }

    // Pushes a screen without animation and lets it settle.
    void push(ViewController *screen);
    static void settle();

    // The authorisation page is played by a plain HTTP client: it asks the stand-in's page and
    // hands the address it is sent on to back to the client, as the in-app browser does.
    void answerAuthorizationLikeTheBrowser();
    // Logs the Sina Weibo client in through the stand-in; false when it did not come to that.
    [[nodiscard]] bool logInToWeibo();

    [[nodiscard]] static bool waitForNotice(const QString &text, int timeoutMs = 10000);
    // Log lines that carry any of the secrets.
    [[nodiscard]] static QStringList linesCarrying(const QStringList &secrets);

    // Taps the visible row of the table that shows `text`; false when none does.
    [[nodiscard]] static bool tapRow(TableView *table, const QString &text);
    [[nodiscard]] static QStringList rowTitles(TableView *table);
    // A tap in the widget's middle, then a settle.
    static void tap(QWidget *widget);
    // Presses the button with that title in the newest alert or action sheet; false when none.
    [[nodiscard]] static bool pressAlertButton(const QString &title);
    [[nodiscard]] static bool pressSheetButton(const QString &title);

private:
    ScreenRig rig_;
};
