#pragma once
#include "StandInService.h"
#include "support/ScreenRig.h"
#include "support/ScreenTools.h"
#include "model/WandeloInfoDetail.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class ActionSheet;
class AlertView;
class Button;
class NavigationController;
class OrderCreateViewController;
class PhoneWindow;
class QLineEdit;
class TableView;
class TestContext;
class UINoticeView;
class UITableViewPickCell;
class ViewController;

// The booking and order suites' rig: a fresh context, the stand-in service on loopback, a
// phone window whose root stack stands for the screen that opens the order screens, the demo
// user logged in on request, and gestures on the screens' widgets.
class OrdersRig final {
public:
    OrdersRig();
    ~OrdersRig();

    [[nodiscard]] bool ok() const { return rig_.ok; }
    StandInService &service() { return *rig_.service; }
    NavigationController *root() const { return rig_.nav; }
    // Logs 13800138000 (uid 1001) in through the stand-in.
    bool logIn();

    // The route detail the route detail screen would hand to booking.
    [[nodiscard]] WandeloInfoDetail routeDetail(int routeId);
    // Presents the booking form of the route in its own navigation stack, as the route detail does.
    OrderCreateViewController *presentBooking(int routeId);
    // Waits until the form has asked for n price lists and has heard every reply.
    bool waitForPriceLists(OrderCreateViewController *form, int n, int timeoutMs = 10000);
    // The navigation controller the modal presentation shows, if any.
    [[nodiscard]] NavigationController *presented() const;
    [[nodiscard]] ViewController *presentedTop() const;
    // Pushes a screen on the root stack.
    void push(ViewController *screen);
    // Runs the event loop until steps and animations have ended.
    void settle();
    // What the screens were about to ask has been asked and answered (see StandInFixture).
    [[nodiscard]] bool waitUntilQuiet() { return rig_.waitUntilQuiet(); }

    [[nodiscard]] QList<StandInRequest> requests(const char *method) const;
    [[nodiscard]] QStringList opened() const { return rig_.opened; }

    // Opens the pick cell's picker (a tap on its row), moves the wheel to the row and ends with "完成".
    static bool pick(TableView *table, int section, int row, UITableViewPickCell *cell, int pickerRow);
    static void typeInto(QLineEdit *field, const QString &text);
    static UINoticeView *noticeOver(QWidget *view);

private:
    ScreenRig rig_;
};
