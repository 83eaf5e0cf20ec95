#include "OrdersRig.h"

#include "RouteCatalog.h"
#include "core/Config.h"
#include "core/NoticeRecorder.h"
#include "support/OnlineTestSupport.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/PickerInput.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/UiStyle.h"
#include "support/TestContext.h"
#include "support/ScreenTools.h"
#include "support/UiTestTools.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UINoticeView.h"
#include "uikit/UITableViewPickCell.h"
#include "user/orders/OrderCreateViewController.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

OrdersRig::OrdersRig()
{
    Config::Instance().setNeedShowFavoriteIntro(false);
    auto *base = new ViewController;
    base->setTitle(QStringLiteral("线路详情"));
    // The && keeps an earlier failure and skips showStack after it, so ok() reports both steps.
    rig_.ok = rig_.ok && rig_.showStack(base);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(rig_.nav);
}

OrdersRig::~OrdersRig() = default;

bool OrdersRig::logIn() { return logInDemoUserOnDevice(); }

// An id the catalogue doesn't know gives a detail with only routeId filled in.
WandeloInfoDetail OrdersRig::routeDetail(int routeId)
{
    WandeloInfoDetail detail;
    detail.routeId = routeId;
    if (const StandInRoute *r = rig_.service->state<RouteCatalog>().route(routeId)) {
        detail.routeTitle = r->title;
        TravelAgencySummaryInfo agency;
        agency.tAgencyId = r->agencyId;
        detail.travelAgency = agency;
    }
    return detail;
}

// Returns once the presentation has settled, though replies may still be on their way; callers
// wait for those separately.
OrderCreateViewController *OrdersRig::presentBooking(int routeId)
{
    auto *form = new OrderCreateViewController(routeDetail(routeId));
    auto *navigation = new NavigationController(form);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(navigation);
    rig_.nav->topViewController()->presentViewController(navigation, false);
    settle();
    return form;
}

// The count covers the rig's whole life, not one form. The wait accepts n or more, then the second
// check demands exactly n, so a surplus request makes the result false.
bool OrdersRig::waitForPriceLists(OrderCreateViewController *form, int n, int timeoutMs)
{
    return QTest::qWaitFor([this, form, n] { return requests("price_list").size() >= n && !form->isLoading(); }, timeoutMs)
           && requests("price_list").size() == n;
}

NavigationController *OrdersRig::presented() const
{
    // Null both when nothing is presented and when the presented controller is no
    // NavigationController.
    return qobject_cast<NavigationController *>(rig_.nav->presentedViewController());
}

ViewController *OrdersRig::presentedTop() const
{
    NavigationController *n = presented();
    return n ? n->topViewController() : nullptr;
}

void OrdersRig::push(ViewController *screen)
{
    rig_.nav->pushViewController(screen, false);
    settle();
}

void OrdersRig::settle()
{
    // Lets queued events run first, so that animations they start are there for the free settle()
    // to wait for.
    QTest::qWait(1);
    ::settle(rig_.window.get());
}

// The method name picks the service: these three belong to ios_order, any other name is looked up
// under ios_account.
QList<StandInRequest> OrdersRig::requests(const char *method) const
{
    const QString m = QLatin1String(method);
    const bool booking = m == QLatin1String("order_add") || m == QLatin1String("price_list") || m == QLatin1String("order_result");
    return rig_.service->requests(booking ? QStringLiteral("ios_order") : QStringLiteral("ios_account"), m);
}

bool OrdersRig::pick(TableView *table, int section, int row, UITableViewPickCell *cell, int pickerRow)
{
    ScreenTools::tapRow(table, section, row, 40);
    PickerInput *input = cell->inputAccessoryView();
    // Clicks are aimed at positions in the picker, so it must have finished sliding in first.
    if (!QTest::qWaitFor([input] { return input->isShown() && input->geometry() == input->shownGeometry(); }, 3000))
        return false;
    ListPicker *picker = cell->pickerView();
    // Goes one neighbouring row per click: from 0 to 2 it clicks row 1, then row 2. The guard ends
    // the loop if the wheel doesn't move.
    for (int guard = 0; guard < 40 && picker->selectedRowInComponent(0) != pickerRow; ++guard) {
        const int current = picker->selectedRowInComponent(0);
        const int next = current < pickerRow ? current + 1 : current - 1;
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, picker->rowCenter(next, 0));
        (void)QTest::qWaitFor([picker, next] { return picker->selectedRowInComponent(0) == next; }, 2000);
    }
    (void)waitForAnimations(picker);  // the wheel settles and reports
    QTest::mouseClick(input->doneButton(), Qt::LeftButton);
    (void)QTest::qWaitFor([input] { return !input->isShown(); }, 3000);
    return picker->selectedRowInComponent(0) == pickerRow;
}

void OrdersRig::typeInto(QLineEdit *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    // Clears the old content, so an empty text leaves the field empty.
    QTest::keyClick(field, Qt::Key_Backspace);
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(field, text);
        return;
    }
    // Chinese arrives as the input method's committed text.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

UINoticeView *OrdersRig::noticeOver(QWidget *view)
{
    // Hidden notices stay among the children, hence the visibility check relative to the view.
    const auto views = view->findChildren<UINoticeView *>();
    for (UINoticeView *v : views)
        if (v->isVisibleTo(view))
            return v;
    return nullptr;
}
