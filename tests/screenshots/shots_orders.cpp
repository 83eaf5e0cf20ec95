// Shots of booking and the orders against the stand-in service on loopback, logged in as the
// demo user: the booking form with counts typed, under a price-list error, with its date and price-type pickers open, the contact form, the
// confirmation alert, the committed screen, the order list with orders and without any, and
// an order's detail with and without the cancel button.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "StandInOrders.h"
#include "StandInService.h"
#include "core/Config.h"
#include "core/UserInfo.h"
#include "support/OnlineTestSupport.h"
#include "browse/detail/StandInListItem.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/PickerInput.h"
#include "platform/ui/TableView.h"
#include "support/TestContext.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UINoticeView.h"
#include "uikit/UITableViewPickCell.h"
#include "uikit/UITableViewPropertyCell.h"
#include "user/orders/OrderCommittedViewController.h"
#include "user/orders/OrderCreateCustomerViewController.h"
#include "user/orders/OrderCreateViewController.h"
#include "user/orders/OrderDetailViewController.h"
#include "user/orders/OrderManagerViewController.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// The route that booking() opens unless a shot passes another one, as the price-list error does
// with 10003.
constexpr int kRoute = 10002;

// The stand-in, the demo user logged in, and a root stack standing for the screen that opens
// the order screens.
NavigationController *start(ScreenshotContext &c)
{
    // Set before the first screen is shown, so the favourites intro has no occasion to appear in
    // an order shot.
    Config::Instance().setNeedShowFavoriteIntro(false);
    NavigationController *nav = c.showStack(QStringLiteral("我的账户"));
    c.check(logInDemoUserOnDevice(), QStringLiteral("the demo user logs in"));
    // Assigned after the login, so these values replace whatever the login left in the two fields
    // and the shots show the same contact each time.
    UserInfo::Instance().userName = QStringLiteral("张小游");
    UserInfo::Instance().mobile = QStringLiteral("13800138000");
    return nav;
}

// The booking form of the route; 10003's second price type answers its price list with 208.
OrderCreateViewController *booking(ScreenshotContext &c, int routeId = kRoute)
{
    NavigationController *nav = start(c);
    // Just the route id and the agency id are filled in. The other fields keep their defaults, and
    // the form gets its price lists from the service by itself.
    WandeloInfoDetail detail;
    detail.routeId = routeId;
    TravelAgencySummaryInfo agency;
    agency.tAgencyId = 3001;
    detail.travelAgency = agency;
    auto *form = new OrderCreateViewController(detail);
    auto *stack = new NavigationController(form);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(stack);
    // The form sits in its own stack, presented over the root page. Screens that follow the form
    // must therefore be pushed on form->navigationController(), as contact() does, and not on the
    // stack from start().
    nav->topViewController()->presentViewController(stack, false);
    // Polls for up to 10 seconds with the event loop running, which lets the replies come in. It
    // wants both a departure date cell and an idle form. An answer with a price-list error also
    // ends the wait, since the notice shot goes through here as well.
    const bool loaded = QTest::qWaitFor([form] { return form->departDateCell() && !form->isLoading(); }, 10000);
    c.check(loaded, QStringLiteral("the booking form loads its price lists"));
    c.settle();
    return form;
}

// Opens a pick cell's picker and moves it to a row counted from 0, so 2 selects the third entry.
// Row 0 leaves the picker where it opened.
void openPicker(ScreenshotContext &c, UITableViewPickCell *cell, int row)
{
    if (!cell)
        return;
    // Focus is what brings the picker up, so the row is selected after the cell has become first
    // responder and the screen has settled.
    cell->becomeFirstResponder();
    c.settle();
    if (row > 0)
        cell->pickerView()->selectRow(row, 0, false);
    c.check(cell->inputAccessoryView()->isShown(), QStringLiteral("the picker shows"));
}

// Puts both counts into the form as text. Only the adult field is tested for null, so the child
// field is expected to exist whenever the adult field does.
void countsOf(OrderCreateViewController *form, const QString &adults, const QString &children)
{
    if (!form->adultEdit())
        return;
    form->adultEdit()->setText(adults);
    form->childEdit()->setText(children);
}

// Goes from the booking form to the contact form with two adults and one child. The counts must be
// entered before orderInfo() is read, because the contact form is built from what it returns.
OrderCreateCustomerViewController *contact(ScreenshotContext &c)
{
    OrderCreateViewController *form = booking(c);
    countsOf(form, QStringLiteral("2"), QStringLiteral("1"));
    auto *customer = new OrderCreateCustomerViewController(form->orderInfo());
    form->navigationController()->pushViewController(customer, false);
    c.settle();
    return customer;
}

// Takes a picture's content mode as the sign of its arrival: a visible image view in a mode other
// than AspectFill still counts as waiting. With three visible thumbnails, two of them in
// AspectFill, the poll returns false and tries again, for up to 5 seconds. Hidden views are passed
// over, and a view without pictures succeeds at once, so callers first wait until their content is
// there.
void waitForPictures(ScreenshotContext &c, QWidget *view)
{
    const bool arrived = QTest::qWaitFor([view] {
        // The two object names let the same wait serve the order list and the order detail.
        for (ImageView *image : view->findChildren<ImageView *>(QStringLiteral("orderImg")) + view->findChildren<ImageView *>(QStringLiteral("routeThumImgView")))
            if (image->isVisible() && image->contentMode() != ImageView::ContentMode::AspectFill)
                return false;
        return true;
    }, 5000);
    c.check(arrived, QStringLiteral("the route pictures arrived"));
    c.settle();
}

// Logs in, opens the order and returns its screen with content and pictures in place. The detail
// view stays null until the order has come, so waiting for the pictures earlier would find nothing
// to wait for.
OrderDetailViewController *detail(ScreenshotContext &c, const QString &orderId)
{
    NavigationController *nav = start(c);
    auto *screen = new OrderDetailViewController(orderId);
    nav->pushViewController(screen, false);
    c.check(QTest::qWaitFor([screen] { return screen->orderDetailView() != nullptr; }, 10000), QStringLiteral("the detail shows"));
    waitForPictures(c, screen);
    return screen;
}

}

WANDELO_SCREENSHOT("booking_form", [](ScreenshotContext &c) {
    OrderCreateViewController *form = booking(c);
    countsOf(form, QStringLiteral("2"), QStringLiteral("1"));
    c.settle();
});

WANDELO_SCREENSHOT("booking_price_list_error", [](ScreenshotContext &c) {
    OrderCreateViewController *form = booking(c, 10003);
    // booking() has already waited for the loading to end, so the notice can be looked up without
    // another wait.
    c.check(!form->view()->findChildren<UINoticeView *>().isEmpty(), QStringLiteral("the price-list notice shows"));
});

WANDELO_SCREENSHOT("booking_date_picker", [](ScreenshotContext &c) {
    OrderCreateViewController *form = booking(c);
    countsOf(form, QStringLiteral("2"), QStringLiteral("1"));
    openPicker(c, form->departDateCell(), 2);
});

WANDELO_SCREENSHOT("booking_type_picker", [](ScreenshotContext &c) {
    OrderCreateViewController *form = booking(c);
    openPicker(c, form->routeTypePickCell(), 1);
});

WANDELO_SCREENSHOT("booking_contact_form", [](ScreenshotContext &c) { contact(c); });

WANDELO_SCREENSHOT("booking_confirm_alert", [](ScreenshotContext &c) {
    OrderCreateCustomerViewController *customer = contact(c);
    // With no commit button nothing is clicked, and the check on the alert below then fails with a
    // count of 0.
    if (customer->commitButton())
        QTest::mouseClick(customer->commitButton(), Qt::LeftButton);
    c.settle();
    c.check(AlertView::visibleAlerts().size() == 1, QStringLiteral("the confirmation shows"));
});

WANDELO_SCREENSHOT("booking_committed", [](ScreenshotContext &c) {
    NavigationController *nav = start(c);
    // The result is made up here and handed straight to the screen, so this shot places no order
    // at the service and needs no filled form.
    OrderCommitResult result;
    result.orderID = QStringLiteral("WD000001");
    result.contactName = QStringLiteral("张小游");
    result.tAgencyTitle = QStringLiteral("北京晨曦国际旅行社");
    result.routeTitle = QStringLiteral("丽江玉龙雪山+束河古镇+泸沽湖5日独立成团（2人起）");
    nav->pushViewController(new OrderCommittedViewController(result), false);
    c.settle();
});

WANDELO_SCREENSHOT("order_list", [](ScreenshotContext &c) {
    NavigationController *nav = start(c);
    auto *list = new OrderManagerViewController;
    nav->pushViewController(list, false);
    // The list view is null until the orders are shown, and that has to come before the pictures
    // are looked for.
    c.check(QTest::qWaitFor([list] { return list->orderListView() != nullptr; }, 10000), QStringLiteral("the orders show"));
    waitForPictures(c, list);
});

WANDELO_SCREENSHOT("order_list_empty", [](ScreenshotContext &c) {
    NavigationController *nav = start(c);
    // The orders are removed before the list screen is created, so its first request already finds
    // none.
    c.service().state<StandInOrders>().clear(1001);
    auto *list = new OrderManagerViewController;
    nav->pushViewController(list, false);
    // Without orders the notice is what marks the end of loading, so the wait looks for it and not
    // for the list view.
    c.check(QTest::qWaitFor([list] { return !list->view()->findChildren<UINoticeView *>().isEmpty(); }, 10000),
            QStringLiteral("the empty notice shows"));
    c.settle();
});

WANDELO_SCREENSHOT("order_detail_cancelable", [](ScreenshotContext &c) {
    OrderDetailViewController *screen = detail(c, QStringLiteral("WD2025001201"));
    c.check(screen->showCancelOrderBtn(), QStringLiteral("the cancel button shows"));
});

WANDELO_SCREENSHOT("order_detail_confirmed", [](ScreenshotContext &c) {
    OrderDetailViewController *screen = detail(c, QStringLiteral("WD2025001202"));
    c.check(!screen->showCancelOrderBtn(), QStringLiteral("no cancel button"));
});
