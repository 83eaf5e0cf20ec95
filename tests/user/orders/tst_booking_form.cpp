// The booking form against the stand-in service: the loading chain over the price types (a
// type without dates, a type whose list fails, a route without types, a price type whose id is
// the order data's tag), the order-data replies, picking types and dates within their lists,
// the counts and the total, and the way on to the contact form.
#include "OrdersRig.h"
#include "RouteCatalog.h"
#include "StandInOrders.h"
#include "core/NoticeRecorder.h"
#include "core/UserInfo.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/PickerInput.h"
#include "platform/ui/TableView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "uikit/UIMultiFontLabel.h"
#include "uikit/NoticeStatus.h"
#include "uikit/UINoticeView.h"
#include "uikit/UITableViewPickCell.h"
#include "user/orders/OrderCreateCustomerViewController.h"
#include "user/orders/OrderCreateViewController.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr int kRoute = 10002;          // types 1 and 2 with dates, 3 without
constexpr int kRouteListFails = 10003; // type 2's price list answers 208
// The order data of this route arrives without price types, so no price list is asked for and the
// form has no rows to build.
constexpr int kRouteWithoutTypes = 10023;

// Formats an amount as the labels show it, with no decimals and no exponent: 1280.0 gives "1280".
// Rounding could hide a difference, so the tests that care about amounts also compare the order's
// doubles.
QString money(double v) { return QString::number(v, 'f', 0); }

}

// Each test function or data row runs between init and cleanup with a rig of its own, so faults
// and request counts start afresh. Expected prices and dates mostly come from types() and dates(),
// which read the catalogue behind the service's replies. The tests then compare three views of one
// choice: the labels, the picker rows and the commit fields of orderInfo().
class TstBookingForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadsEveryPriceTypeOnce();
    void picksTypesAndDatesWithinTheirLists();
    void typeWhoseListFailsStopsTheChain();
    void routeWithoutPriceTypes();
    void reloadWithFewerTypesKeepsTheChoiceAmongThem();
    void orderDataReplies_data();
    void orderDataReplies();
    void notLoggedInWithoutAutoLoginCodeEndsInTheErrorState();
    void total_data();
    void total();
    void totalFollowsAPriceListArrivingLater();
    void priceListArrivingWithAPickerOpenKeepsTheForm();
    void countsTakeDigitsOnly();
    void nextNeedsAnAdult_data();
    void nextNeedsAnAdult();
    void backClosesTheStack();
    void missingPartsShowEmptyFields();

private:
    // The position in this list is the row in the type picker, not the type id: row 0 is id 1 on
    // kRoute.
    [[nodiscard]] QList<StandInOrders::PriceType> types(int routeId);
    // typeIndex is a position in types(), so dates(kRoute, 1) gives the dates of the type with id
    // 2.
    [[nodiscard]] QList<StandInOrders::DatePrice> dates(int routeId, int typeIndex);
    // Returns null when the lists do not arrive in time or the rows were not built. Callers check
    // the pointer with QVERIFY before they use it, as a QVERIFY inside this helper could not end
    // the calling test.
    OrderCreateViewController *loaded(int routeId, int lists);

    std::unique_ptr<OrdersRig> rig_;
};

void TstBookingForm::init()
{
    // A failed QVERIFY in init makes QtTest skip the test function, so the tests can rely on a
    // working rig and a logged-in user.
    rig_ = std::make_unique<OrdersRig>();
    QVERIFY(rig_->ok());
    QVERIFY(rig_->logIn());
}

// Ends the rig before the next init. Without the reset, the assignment in init would build the new
// rig while the old one still existed.
void TstBookingForm::cleanup() { rig_.reset(); }

QList<StandInOrders::PriceType> TstBookingForm::types(int routeId)
{
    // The result of route() is dereferenced at once, so routeId has to be in the catalogue.
    return StandInOrders::priceTypes(*rig_->service().state<RouteCatalog>().route(routeId));
}

QList<StandInOrders::DatePrice> TstBookingForm::dates(int routeId, int typeIndex)
{
    const StandInRoute &route = *rig_->service().state<RouteCatalog>().route(routeId);
    // The dates are reckoned from the service's clock rather than the machine's, so the
    // expectation is tied to the day the service itself works with.
    return StandInOrders::datePrices(route, types(routeId).at(typeIndex), rig_->service().now().date());
}

OrderCreateViewController *TstBookingForm::loaded(int routeId, int lists)
{
    OrderCreateViewController *form = rig_->presentBooking(routeId);
    // A type without dates counts too, because its list is asked for like the others: kRoute needs
    // lists = 3 although its third type has none. The date cell is checked as well, since the
    // tests go on to use the rows straight away.
    if (!rig_->waitForPriceLists(form, lists) || !form->departDateCell())
        return nullptr;
    return form;
}

void TstBookingForm::loadsEveryPriceTypeOnce()
{
    OrderCreateViewController *form = loaded(kRoute, 3);
    QVERIFY(form);
    QCOMPARE(rig_->requests("order_add").size(), 1);
    QCOMPARE(rig_->requests("order_add").first().queryValue(QStringLiteral("line_id")), QStringLiteral("10002"));
    QCOMPARE(rig_->requests("order_add").first().queryValue(QStringLiteral("lxs_id")), QStringLiteral("3001"));
    QStringList asked;
    for (const StandInRequest &r : rig_->requests("price_list"))
        asked << r.queryValue(QStringLiteral("line_id")) + QLatin1Char('/') + r.queryValue(QStringLiteral("type_id"));
    // Comparing the whole sequence checks the order as well as the number: the lists are fetched
    // from the first type to the last, each once, and type 3 is asked for although it has no
    // dates.
    QCOMPARE(asked, QStringList({"10002/1", "10002/2", "10002/3"}));
    QVERIFY(!OrdersRig::noticeOver(form->view()));

    // Type 1's list came back tagged 1, the order data's tag: it was read as a price list and
    // the order data stayed as it was.
    const auto first = dates(kRoute, 0);
    QCOMPARE(form->headTitleLabel()->text(), rig_->service().state<RouteCatalog>().route(kRoute)->title);
    QCOMPARE(form->orderInfo()->priceTypeArray->size(), 3);
    // Without any pick the form stands on row 0 of both pickers, so the label joins the first date
    // with that date's adult price, not the price type's own.
    QCOMPARE(form->departDateCell()->pickerInfo()->text(), QStringLiteral("%1(%2元/人)").arg(first.first().date, money(first.first().adult)));
    QCOMPARE(form->routeTypePickCell()->pickerInfo()->text(), QStringLiteral("标准价"));
    QCOMPARE(form->priceTitleLabel()->text(),
             QStringLiteral("成人%1元/人  儿童%2元/人").arg(money(first.first().adult), money(first.first().child)));
    QCOMPARE(form->orderInfo()->commitTypeID, 1);
    QCOMPARE(form->orderInfo()->commitDepartDate, first.first().date);
    QCOMPARE(form->departDateCell()->pickerView()->numberOfRowsInComponent(0), first.size());
    QCOMPARE(form->routeTypePickCell()->pickerView()->numberOfRowsInComponent(0), 3);
    // Prices are already in force here, but both counts are still 0, so the total is 0.
    QCOMPARE(form->totalCostLabel()->text(), QStringLiteral("0元"));
    QCOMPARE(form->orderInfo()->postCode, 7001);
}

void TstBookingForm::picksTypesAndDatesWithinTheirLists()
{
    OrderCreateViewController *form = loaded(kRoute, 3);
    QVERIFY(form);
    TableView *table = form->orderCreateView();
    const auto type1 = dates(kRoute, 0);
    const auto type2 = dates(kRoute, 1);
    const StandInOrders::PriceType own = types(kRoute).at(2);

    // The last date of type 1.
    const int last = int(type1.size()) - 1;
    // Section 0 holds the date row and section 1 the type row. The last date is chosen so that the
    // later change of type has a position that may lie beyond the new list.
    QVERIFY(OrdersRig::pick(table, 0, 0, form->departDateCell(), last));
    QCOMPARE(form->selectDepartDayIndex(), last);
    QCOMPARE(form->orderInfo()->commitDepartDate, type1.at(last).date);
    QCOMPARE(form->orderInfo()->commitAdultPrice, type1.at(last).adult);

    // Type 3 has no dates: its own prices, no departure date.
    QVERIFY(OrdersRig::pick(table, 1, 0, form->routeTypePickCell(), 2));
    QCOMPARE(form->routeTypePickCell()->pickerInfo()->text(), QStringLiteral("自组团"));
    // The same text stands for a list that came back empty and for one that has not arrived. In
    // both cases the prices fall back to those of the type itself and the departure date is empty.
    QCOMPARE(form->departDateCell()->pickerInfo()->text(), QStringLiteral("数据获取失败"));
    QCOMPARE(form->departDateCell()->pickerView()->numberOfRowsInComponent(0), 0);
    QCOMPARE(form->priceTitleLabel()->text(), QStringLiteral("成人%1元/人  儿童%2元/人").arg(money(own.adult), money(own.child)));
    QCOMPARE(form->orderInfo()->commitTypeID, 3);
    QCOMPARE(form->orderInfo()->commitDepartDate, QString());

    // Type 2: the date picker offers type 2's dates, the chosen position within them.
    QVERIFY(OrdersRig::pick(table, 1, 0, form->routeTypePickCell(), 1));
    QCOMPARE(form->departDateCell()->pickerView()->numberOfRowsInComponent(0), type2.size());
    // The date position chosen under type 1 outlives the stop at type 3, whose list is empty, and
    // is then cut to type 2's list. With 5 dates in type 1 and 3 in type 2, position 4 becomes 2;
    // with at least 5 in type 2 it stays 4. The cast gives std::min two arguments of one type.
    const int at = std::min(last, int(type2.size()) - 1);
    QCOMPARE(form->selectDepartDayIndex(), at);
    QCOMPARE(form->departDateCell()->pickerView()->selectedRowInComponent(0), at);
    QCOMPARE(form->departDateCell()->pickerInfo()->text(), QStringLiteral("%1(%2元/人)").arg(type2.at(at).date, money(type2.at(at).adult)));
    QCOMPARE(form->orderInfo()->commitChildPrice, type2.at(at).child);
    QCOMPARE(form->orderInfo()->commitTypeID, 2);
}

void TstBookingForm::typeWhoseListFailsStopsTheChain()
{
    // The form is presented directly rather than through loaded(), because the chain ends at the
    // second list and a wait for three would run into its timeout.
    OrderCreateViewController *form = rig_->presentBooking(kRouteListFails);
    QVERIFY(QTest::qWaitFor([form] { return OrdersRig::noticeOver(form->view()) != nullptr; }, 10000));
    UINoticeView *notice = OrdersRig::noticeOver(form->view());
    QCOMPARE(notice->textLabel()->text(), QStringLiteral("订单价格列表获取错误 208"));
    QVERIFY(notice->button());
    QCOMPARE(notice->button()->title(), QStringLiteral("刷新重试"));
    QVERIFY(form->departDateCell());  // built with type 1's list
    // Two requests prove that the chain stopped only once nothing more is about to be sent;
    // counted earlier, a third might simply not have gone out yet.
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->requests("price_list").size(), 2);  // type 3 is not asked for

    // The retry loads the order data again and the lists from the first type on.
    ScreenTools::tap(notice->button());
    // The requests add up over both rounds: two before the tap and two after it. Index 2 is
    // therefore the first list of the retry, and its type_id of 1 shows that the chain began anew
    // instead of resuming at the failed type.
    QVERIFY(QTest::qWaitFor([this] { return rig_->requests("price_list").size() == 4; }, 10000));
    QCOMPARE(rig_->requests("order_add").size(), 2);
    QCOMPARE(rig_->requests("price_list").at(2).queryValue(QStringLiteral("type_id")), QStringLiteral("1"));
}

void TstBookingForm::routeWithoutPriceTypes()
{
    OrderCreateViewController *form = rig_->presentBooking(kRouteWithoutTypes);
    // Neither a row nor a notice will appear to wait for, so the end of loading is the signal. The
    // request count is part of the condition because a form that has not started yet could also
    // report that it is not loading.
    QVERIFY(QTest::qWaitFor([this, form] { return rig_->requests("order_add").size() == 1 && !form->isLoading(); }, 10000));
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->requests("price_list").size(), 0);
    QVERIFY(!form->departDateCell());
    // A route without types ends in an empty table with no notice over it, which sets it apart
    // from a failed load.
    QCOMPARE(form->orderCreateView()->numberOfSections(), 0);
    QVERIFY(!OrdersRig::noticeOver(form->view()));
}

// The third type is chosen while type 2's list is on its way; the list fails and the retry
// brings order data with two types: the choice moves to the last of them.
void TstBookingForm::reloadWithFewerTypesKeepsTheChoiceAmongThem()
{
    StandInService &service = rig_->service();
    const QString c = QStringLiteral("ios_order");
    // The two short delays are used up by the order data and the first price list. That leaves the
    // catch-all, good for one call, to the next ios_order call, which is the one that has to be
    // slow.
    service.setFault(c, QStringLiteral("order_add"), StandInFault::delay(1), 1);
    service.setFault(c, QStringLiteral("price_list"), StandInFault::delay(1), 1);
    service.setFault(c, QStringLiteral("*"), StandInFault::delay(3000), 1);  // type 2's list
    OrderCreateViewController *form = rig_->presentBooking(kRouteListFails);
    QVERIFY(QTest::qWaitFor([form] { return form->routeTypePickCell() != nullptr; }, 10000));
    // The second list must be under way before the pick, otherwise the choice would not fall into
    // the time between request and failure.
    QVERIFY(QTest::qWaitFor([this] { return rig_->requests("price_list").size() == 2; }, 10000));
    QVERIFY(OrdersRig::pick(form->orderCreateView(), 1, 0, form->routeTypePickCell(), 2));
    QCOMPARE(form->selectRouteType(), 2);
    QVERIFY(QTest::qWaitFor([form] { return OrdersRig::noticeOver(form->view()) != nullptr; }, 10000));

    // Built from the catalogue's own first two types, so the shortened reply differs in the number
    // of types but not in their ids, names or prices.
    const QList<StandInOrders::PriceType> all = types(kRouteListFails);
    QJsonArray two;
    for (const StandInOrders::PriceType &t : all.mid(0, 2))
        two.append(QJsonObject{{QStringLiteral("id"), t.id}, {QStringLiteral("typename"), t.name},
                               {QStringLiteral("price"), t.listPrice}, {QStringLiteral("price_d"), t.adult},
                               {QStringLiteral("price_child_d"), t.child}});
    const QJsonObject line{{QStringLiteral("id"), kRouteListFails}, {QStringLiteral("title"), QStringLiteral("两种价格")}};
    const QByteArray body = StandInReply::json({{QStringLiteral("post_code"), 7001}, {QStringLiteral("line_info"), line},
                                                {QStringLiteral("price_type"), two}})
                                .body;
    // The fault serves here to replace one reply: status 200 with a prepared body, which the form
    // reads as ordinary order data.
    service.setFault(c, QStringLiteral("order_add"), StandInFault::httpStatus(200, body), 1);
    ScreenTools::tap(OrdersRig::noticeOver(form->view())->button());
    QVERIFY(QTest::qWaitFor([this] { return rig_->requests("order_add").size() == 2; }, 10000));
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(form->orderInfo()->priceTypeArray->size(), 2);
    // Position 2 no longer exists in a list of two, so the choice becomes position 1. The label
    // and the committed type id have to move with it, or the order would name a type that the
    // route no longer offers.
    QCOMPARE(form->selectRouteType(), 1);
    QCOMPARE(form->routeTypePickCell()->pickerInfo()->text(), all.at(1).name);
    QCOMPARE(form->orderInfo()->commitTypeID, all.at(1).id);
}

void TstBookingForm::orderDataReplies_data()
{
    // The number in brackets in the text is the error code: 204 is passed on from the service,
    // while an unreadable body and an array root give -7771 and -1. An empty text means that the
    // row leaves the wording unchecked.
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("no such route") << StandInFault::errorCode(204) << 1 << QStringLiteral("订单信息获取失败(204)");
    QTest::newRow("not json") << StandInFault::notJson() << 1 << QStringLiteral("订单信息获取失败(-7771)");
    QTest::newRow("array root") << StandInFault::arrayRoot() << 1 << QStringLiteral("订单信息获取失败(-1)");
    QTest::newRow("connection closed") << StandInFault::closeConnection() << 2 << QString();
}

void TstBookingForm::orderDataReplies()
{
    QFETCH(StandInFault, fault);
    rig_->service().setFault(QStringLiteral("ios_order"), QStringLiteral("order_add"), fault, 1);
    OrderCreateViewController *form = rig_->presentBooking(kRoute);
    QVERIFY(QTest::qWaitFor([form] { return OrdersRig::noticeOver(form->view()) != nullptr; }, 10000));
    UINoticeView *notice = OrdersRig::noticeOver(form->view());
    // QTEST reads the column itself and compares values of one type, so the enum is cast to int to
    // match the "status" column.
    QTEST(int(notice->status()), "status");
    QFETCH(QString, text);
    if (!text.isEmpty())
        QCOMPARE(notice->textLabel()->text(), text);
    QVERIFY(notice->button());
    // Without order data there are no types to ask about, so the chain must not have begun.
    QCOMPARE(rig_->requests("price_list").size(), 0);

    // The overlay's button asks again; this time the form loads.
    ScreenTools::tap(notice->button());
    // The fault was set for one call, so the second request gets the normal reply. The count of 3
    // is exact because the failed round asked for no lists.
    QVERIFY(rig_->waitForPriceLists(form, 3));
    QVERIFY(form->departDateCell());
    QVERIFY(!OrdersRig::noticeOver(form->view()));
}

void TstBookingForm::notLoggedInWithoutAutoLoginCodeEndsInTheErrorState()
{
    // With the code in memory a 102 re-sends after auto-login.
    rig_->service().setFault(QStringLiteral("ios_order"), QStringLiteral("order_add"), StandInFault::errorCode(102), 1);
    OrderCreateViewController *form = loaded(kRoute, 3);
    QVERIFY(form);
    // The first request got the 102 and the second is the re-send after auto-login; the form
    // itself loads as if nothing had happened.
    QCOMPARE(rig_->requests("order_add").size(), 2);
    for (const StandInRequest &r : rig_->requests("order_add"))
        QCOMPARE(r.count(QStringLiteral("token")), 1);  // the re-send is made as the first was built
    QCOMPARE(rig_->service().requests(QStringLiteral("ios_account"), QStringLiteral("auto_login")).size(), 1);
    // The first form has to be gone before another is presented, so that the notice and loading
    // checks below concern the new one.
    form->dismissViewControllerAnimated(false);
    rig_->settle();

    // Without one, the re-send cannot happen: the form shows the network failure, not a spinner for ever.
    UserInfo::Instance().setAutoLoginAuth(QString());
    rig_->service().setFault(QStringLiteral("ios_order"), QStringLiteral("order_add"), StandInFault::errorCode(102), 1);
    form = rig_->presentBooking(kRoute);
    QVERIFY(QTest::qWaitFor([form] { return OrdersRig::noticeOver(form->view()) != nullptr; }, 10000));
    QCOMPARE(OrdersRig::noticeOver(form->view())->status(), NoticeNetworkFailure);
    QVERIFY(!form->isLoading());
    // Two requests from the first form and one from this one: no re-send took place.
    QCOMPARE(rig_->requests("order_add").size(), 3);
}

void TstBookingForm::total_data()
{
    // "type" and "date" are picker rows, with 0 for the row the form opens on. "adults" and
    // "children" are the typed texts, and the two counts are what the order should make of them,
    // so an emptied field counts as 0.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("date");
    QTest::addColumn<QString>("adults");
    QTest::addColumn<QString>("children");
    QTest::addColumn<int>("adultCount");
    QTest::addColumn<int>("childCount");
    QTest::newRow("2 adults 1 child, first date") << 0 << 0 << "2" << "1" << 2 << 1;
    QTest::newRow("adults only, third date") << 0 << 2 << "3" << "0" << 3 << 0;
    QTest::newRow("deluxe, half child prices") << 1 << 1 << "1" << "3" << 1 << 3;
    QTest::newRow("without dates") << 2 << 0 << "4" << "2" << 4 << 2;
    QTest::newRow("99 and 99") << 0 << 0 << "99" << "99" << 99 << 99;
    QTest::newRow("emptied fields") << 0 << 0 << "" << "" << 0 << 0;
}

void TstBookingForm::total()
{
    QFETCH(int, type);
    QFETCH(int, date);
    QFETCH(int, adultCount);
    QFETCH(int, childCount);
    OrderCreateViewController *form = loaded(kRoute, 3);
    QVERIFY(form);
    TableView *table = form->orderCreateView();
    // The type is picked before the date, because the date row refers to the list of the type then
    // chosen. Row 0 needs no pick, which also covers the prices that are in force without one.
    if (type != 0)
        QVERIFY(OrdersRig::pick(table, 1, 0, form->routeTypePickCell(), type));
    if (date != 0)
        QVERIFY(OrdersRig::pick(table, 0, 0, form->departDateCell(), date));
    QFETCH(QString, adults);
    QFETCH(QString, children);
    OrdersRig::typeInto(form->adultEdit(), adults);
    OrdersRig::typeInto(form->childEdit(), children);

    const StandInOrders::PriceType priceType = types(kRoute).at(type);
    double adult = priceType.adult;
    double child = priceType.child;
    // A dated type is charged at the price of the chosen day; one without dates keeps its own
    // prices, and its "date" column is not used.
    if (priceType.dated) {
        adult = dates(kRoute, type).at(date).adult;
        child = dates(kRoute, type).at(date).child;
    }
    // For example, 2 adults at 300 and 1 child at 200 make 800.
    const double expected = adult * adultCount + child * childCount;
    const OrderCreateInfo &order = *form->orderInfo();
    QCOMPARE(order.commitAdultCount, adultCount);
    QCOMPARE(order.commitChildCount, childCount);
    QCOMPARE(order.commitAdultPrice, adult);
    QCOMPARE(order.commitChildPrice, child);
    QCOMPARE(order.commitSumPrice, expected);
    QCOMPARE(form->totalCostLabel()->text(), money(expected) + QStringLiteral("元"));
    const auto &formats = form->totalCostLabel()->resultAttributedString().formats;
    QVERIFY(!formats.isEmpty());
    QCOMPARE(formats.last().start, 0);
    // The range starts at 0 and ends before the unit: for "800元" the length is 3. The unit has to
    // stay out of it, so the length is taken from the number alone.
    QCOMPARE(formats.last().length, money(expected).size());  // the number itself highlighted
}

void TstBookingForm::totalFollowsAPriceListArrivingLater()
{
    // Every price list takes its time: type 2's has not come when the user picks it.
    rig_->service().setFault(QStringLiteral("ios_order"), QStringLiteral("price_list"), StandInFault::delay(1500));
    OrderCreateViewController *form = rig_->presentBooking(kRoute);
    QVERIFY(QTest::qWaitFor([form] { return form->departDateCell() != nullptr; }, 10000));
    OrdersRig::typeInto(form->adultEdit(), QStringLiteral("2"));
    OrdersRig::typeInto(form->childEdit(), QStringLiteral("1"));
    QVERIFY(OrdersRig::pick(form->orderCreateView(), 1, 0, form->routeTypePickCell(), 1));
    const StandInOrders::PriceType deluxe = types(kRoute).at(1);
    QCOMPARE(form->departDateCell()->pickerInfo()->text(), QStringLiteral("数据获取失败"));
    // Until the dates arrive the total rests on the type's own prices, for 2 adults and 1 child.
    // The expectation changes below without any further input, so the form has to recompute the
    // total when the list comes in.
    QCOMPARE(form->orderInfo()->commitSumPrice, deluxe.adult * 2 + deluxe.child);

    // The list arrives: its first date's prices are in force, in the total as well.
    QVERIFY(rig_->waitForPriceLists(form, 3));
    const auto first = dates(kRoute, 1).first();
    QCOMPARE(form->orderInfo()->commitDepartDate, first.date);
    QCOMPARE(form->orderInfo()->commitSumPrice, first.adult * 2 + first.child);
    QCOMPARE(form->totalCostLabel()->text(), money(first.adult * 2 + first.child) + QStringLiteral("元"));
}

void TstBookingForm::priceListArrivingWithAPickerOpenKeepsTheForm()
{
    // Only the second price list is late; the type picker is open when it arrives.
    rig_->service().setFault(QStringLiteral("ios_order"), QStringLiteral("price_list"), StandInFault::delay(1500), 1, 1);
    OrderCreateViewController *form = rig_->presentBooking(kRoute);
    QVERIFY(QTest::qWaitFor([this, form] { return form->departDateCell() && rig_->requests("price_list").size() == 2; }, 10000));
    TableView *table = form->orderCreateView();
    // A QPointer becomes null if the table deletes the cell, so the checks below can report a lost
    // row instead of reading a dead pointer.
    QPointer<UITableViewPickCell> dateCell = form->departDateCell();
    QPointer<UITableViewPickCell> typeCell = form->routeTypePickCell();
    ScreenTools::tapRow(table, 1, 0, 40);
    PickerInput *input = typeCell->inputAccessoryView();
    QVERIFY(QTest::qWaitFor([input] { return input->isShown(); }, 3000));
    QVERIFY(rig_->waitForPriceLists(form, 3));
    rig_->settle();
    // The arriving list must not close the picker under the user's hand.
    QVERIFY(input->isShown());
    QTest::mouseClick(input->doneButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([input] { return !input->isShown(); }, 3000));
    rig_->settle();

    // The form's own rows are still its own and in the table, through further reloads.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(dateCell && typeCell);
        QCOMPARE(table->cellForRowAtIndexPath(IndexPath{0, 0}), dateCell.data());
        QCOMPARE(table->cellForRowAtIndexPath(IndexPath{1, 0}), typeCell.data());
        for (UITableViewPickCell *cell : {dateCell.data(), typeCell.data()}) {
            QVERIFY(cell->isVisible());
            // Visibility alone would not show that the cell still sits in this table; it could be
            // visible under another parent.
            QVERIFY(table->viewport()->isAncestorOf(cell));
        }
        table->reloadData();
        rig_->settle();
    }
    // The picks show that the surviving cells still drive the form and are not merely displayed.
    // The date comes second, since its row 2 is meant within the list of the type just picked.
    QVERIFY(OrdersRig::pick(table, 1, 0, typeCell, 1));
    QVERIFY(OrdersRig::pick(table, 0, 0, dateCell, 2));
    QCOMPARE(form->orderInfo()->commitTypeID, types(kRoute).at(1).id);
    QCOMPARE(form->orderInfo()->commitDepartDate, dates(kRoute, 1).at(2).date);
}

void TstBookingForm::countsTakeDigitsOnly()
{
    OrderCreateViewController *form = loaded(kRoute, 3);
    QVERIFY(form);
    QLineEdit *adults = form->adultEdit();
    QCOMPARE(adults->text(), QStringLiteral("0"));
    QCOMPARE(form->orderInfo()->commitAdultCount, 0);  // the initial text counts only once edited

    // Signs, letters and dots are dropped and the rest is cut to two digits: "123" leaves "12",
    // and "1.5" becomes "15", not 1. "abc" leaves nothing, and toInt() on the empty text gives the
    // expected count of 0.
    const QList<QPair<QString, QString>> typed{{"-3", "3"}, {"2a", "2"}, {"123", "12"}, {"abc", ""}, {"1.5", "15"}};
    for (const auto &[keys, shown] : typed) {
        OrdersRig::typeInto(adults, keys);
        QCOMPARE(adults->text(), shown);
        QCOMPARE(form->orderInfo()->commitAdultCount, shown.toInt());
        QVERIFY(form->orderInfo()->commitSumPrice >= 0);
    }

    // Leaving an empty field puts "0" back; coming back to a 0 empties it.
    OrdersRig::typeInto(adults, QString());
    // Focus has to move to another field, as it is the loss of focus that puts the "0" back.
    form->childEdit()->setFocus(Qt::TabFocusReason);
    QCOMPARE(adults->text(), QStringLiteral("0"));
    adults->setFocus(Qt::TabFocusReason);
    QCOMPARE(adults->text(), QString());
}

void TstBookingForm::nextNeedsAnAdult_data()
{
    QTest::addColumn<QString>("adults");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("left at 0") << QStringLiteral("0") << false;
    QTest::newRow("emptied") << QString() << false;
    // Letters do not get into the field, so this row reaches the button with an empty field, like
    // the one before it.
    QTest::newRow("letters") << QStringLiteral("ab") << false;
    QTest::newRow("one adult, no child") << QStringLiteral("1") << true;
}

void TstBookingForm::nextNeedsAnAdult()
{
    QFETCH(bool, goesOn);
    QFETCH(QString, adults);
    OrderCreateViewController *form = loaded(kRoute, 3);
    QVERIFY(form);
    OrdersRig::typeInto(form->adultEdit(), adults);
    // The recorder is reached through Instance() and not owned by the rig, so it is emptied here
    // to make the later comparison cover just the notices of this tap.
    NoticeRecorder::Instance().clear();
    ScreenTools::tap(form->nextButton());
    rig_->settle();
    auto *contact = qobject_cast<OrderCreateCustomerViewController *>(rig_->presentedTop());
    // When the form refuses, it stays on top itself and the cast gives null. One comparison thus
    // covers both outcomes.
    QCOMPARE(contact != nullptr, goesOn);
    QCOMPARE(ScreenTools::notices(), goesOn ? QStringList() : QStringList{QStringLiteral("成人参团人数未填写")});
    if (!goesOn)
        QCOMPARE(NoticeRecorder::Instance().entries().first().duration, 1.0);
}

void TstBookingForm::backClosesTheStack()
{
    OrderCreateViewController *form = loaded(kRoute, 3);
    QVERIFY(form);
    QPointer<OrderCreateViewController> alive(form);
    // Checked before the tap, so that its absence afterwards proves that the button closed it.
    QVERIFY(rig_->presented());
    QVERIFY(form->navigationItem().leftBarItem());
    ScreenTools::tap(form->navigationItem().leftBarItem());
    rig_->settle();
    QVERIFY(!rig_->presented());
    // The form must be destroyed, not just hidden. The check is repeated for a while, since
    // deletion may come later than the end of the presentation.
    QTRY_VERIFY(!alive);
}

void TstBookingForm::missingPartsShowEmptyFields()
{
    // Order data without route facts, for a route detail without an agency.
    rig_->service().registerMethod(QStringLiteral("ios_order"), QStringLiteral("order_add"), [](const StandInCall &) {
        // The reply has no line_info, and its one type carries no child price. Type 3 has no dates
        // on kRoute, so its price list does not supply a departure date either.
        return StandInReply::json({{QStringLiteral("post_code"), 7}, {QStringLiteral("price_type"),
                                   QJsonArray{QJsonObject{{QStringLiteral("id"), 3}, {QStringLiteral("typename"), QStringLiteral("自组团")},
                                                          {QStringLiteral("price_d"), 100}}}}});
    }, true);
    WandeloInfoDetail detail = rig_->routeDetail(kRoute);
    detail.travelAgency.reset();
    // Built by hand because presentBooking() takes only a route id and leaves no place for a
    // changed detail.
    auto *form = new OrderCreateViewController(detail);
    auto *navigation = new NavigationController(form);
    rig_->root()->topViewController()->presentViewController(navigation, false);
    QVERIFY(rig_->waitForPriceLists(form, 1));
    // A missing agency is sent as "0" rather than left out of the request.
    QCOMPARE(rig_->requests("order_add").first().queryValue(QStringLiteral("lxs_id")), QStringLiteral("0"));
    QVERIFY(form->departDateCell());
    QCOMPARE(form->headTitleLabel()->text(), QString());
    QCOMPARE(form->departDateCell()->pickerInfo()->text(), QStringLiteral("数据获取失败"));
    OrdersRig::typeInto(form->adultEdit(), QStringLiteral("2"));
    // 2 adults at the type's own 100 make 200; the child count is still 0, so the missing child
    // price adds nothing.
    QCOMPARE(form->orderInfo()->commitSumPrice, 200.0);
    ScreenTools::tap(form->nextButton());
    rig_->settle();
    // Neither the missing title nor the missing date holds the user back: one adult or more is
    // enough to go on.
    QVERIFY(qobject_cast<OrderCreateCustomerViewController *>(rig_->presentedTop()));
}

// The class is declared with Q_OBJECT in a .cpp, so the moc output is included below it, where the
// full declaration is known.
QTEST_MAIN(TstBookingForm)
#include "tst_booking_form.moc"
