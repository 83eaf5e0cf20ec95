// The order detail against the stand-in service: the detail as replies give it (parts missing,
// states and the cancelled flag), its reply codes, each cancel reply, the agency's telephone
// buttons and dialling, and an order id that needs escaping.
#include "OrdersRig.h"
#include "StandInOrders.h"
#include "core/NoticeRecorder.h"
#include "platform/Analytics.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Button.h"
#include "uikit/UINoticeView.h"
#include "user/orders/OrderDetailInfoCell.h"
#include "user/orders/OrderDetailInfoView.h"
#include "user/orders/OrderDetailTAgencyCell.h"
#include "user/orders/OrderDetailViewController.h"
#include "user/orders/OrderManageDelegate.h"
#include "user/orders/OrderScreenKit.h"

#include <QJsonDocument>
#include <QLabel>
#include <QtTest>

namespace {

// Stands in for the order list as the detail's delegate and keeps the ids in the order they are
// reported, so a test can tell one report from none or from two.
struct CancelRecorder final : OrderManageDelegate {
    void orderCanceled(const QString &id) override { cancelled << id; }
    QStringList cancelled;
};

// Text that does not parse gives an empty object, and reply() then leaves that part out. A typing
// mistake in the constants below would therefore show up as a missing part, not as a parse error.
QJsonObject object(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// The figures agree with each other: 2 × 3950 + 3060 = 10960. With flag 1 and typeid 0 this is the
// one state among the rows that offers the cancel button.
const char kOrder[] = R"({"orderid":"WD9","adult_price":3950,"child_price":3060,"totalmoney":10960,"adult_num":2,
                          "child_num":1,"addtime":1765000000,"start_time":"2025-12-10","flag":1,"typeid":0,"status":"未处理"})";
const char kLine[] = R"({"typename":"标准价","smallpic":"","title":"丽江玉龙雪山5日","lien_id":10002,"from_city":"北京"})";
// The blank in contact_tel separates two numbers, which become two buttons. telephoneButtons puts
// its own text in place of this one.
const char kAgency[] = R"({"contact_tel":"010-53382606 01053382606","title":"北京晨曦国际旅行社","qq":"80003001"})";

// An empty part is left out together with its key, which is how a reply with missing parts is
// made. "cancel" is 1 in all of them, so a missing cancel button in a row comes from the order's
// state or the missing agency.
QJsonObject reply(const QJsonObject &order, const QJsonObject &line, const QJsonObject &agency)
{
    QJsonObject root{{QStringLiteral("cancel"), 1}};
    if (!order.isEmpty())
        root.insert(QStringLiteral("order_info"), order);
    if (!line.isEmpty())
        root.insert(QStringLiteral("line_info"), line);
    if (!agency.isEmpty())
        root.insert(QStringLiteral("lxs_info"), agency);
    return root;
}

// Takes the object by value and replaces the key if it exists, so calls can be nested and the base
// order stays unchanged for the next row.
QJsonObject with(QJsonObject o, const char *key, const QJsonValue &value)
{
    o.insert(QLatin1String(key), value);
    return o;
}

// WindowText is the palette role a QLabel draws its text with.
QColor colourOf(QLabel *label) { return label->palette().color(QPalette::WindowText); }

}

class TstOrderDetail : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void detailAsReplied_data();
    void detailAsReplied();
    void detailReplyCodes_data();
    void detailReplyCodes();
    void cancelReplies_data();
    void cancelReplies();
    void telephoneButtons_data();
    void telephoneButtons();
    void orderIdIsEscaped();

private:
    void serveDetail(const QJsonObject &root);
    // Returns null if neither the order nor a notice appears within 10 seconds. A pointer does not
    // mean that the order is shown, so callers still check orderDetailView() or look for the
    // notice.
    OrderDetailViewController *open(const QString &orderId);

    std::unique_ptr<OrdersRig> rig_;
    // The screens get a plain pointer to this member. cleanup() drops the rig while the test
    // object still exists, so the recorder outlives each screen that may report to it.
    CancelRecorder recorder_;
};

void TstOrderDetail::init()
{
    rig_ = std::make_unique<OrdersRig>();
    QVERIFY(rig_->ok());
    QVERIFY(rig_->logIn());
    // Unlike the rig, the recorder is kept between rows, so ids from an earlier row have to be
    // removed.
    recorder_.cancelled.clear();
}

void TstOrderDetail::cleanup() { rig_.reset(); }

void TstOrderDetail::serveDetail(const QJsonObject &root)
{
    // The handler runs later, when the detail asks, so it holds its own copy of root. It gives the
    // same reply whatever order id is asked for.
    rig_->service().registerMethod(QStringLiteral("ios_account"), QStringLiteral("orderdetail"),
                                   [root](const StandInCall &) { return StandInReply::json(root); }, true);
}

OrderDetailViewController *TstOrderDetail::open(const QString &orderId)
{
    auto *detail = new OrderDetailViewController(orderId);
    // Makes a successful cancel close this screen; cancelReplies waits for the screen to be
    // destroyed as the sign of success.
    detail->setCancelOrderSuccessDoPop(true);
    detail->setDelegate(&recorder_);
    rig_->push(detail);
    // Waits for either outcome, so a test that expects a failure does not have to sit through the
    // whole time limit.
    const bool shown = QTest::qWaitFor([detail] { return detail->orderDetailView() || OrdersRig::noticeOver(detail->view()); }, 10000);
    return shown ? detail : nullptr;
}

void TstOrderDetail::detailAsReplied_data()
{
    QTest::addColumn<QJsonObject>("root");
    QTest::addColumn<int>("sections");
    QTest::addColumn<bool>("cancelButton");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QStringList>("info");  // price, people, total, date, city
    const QJsonObject order = object(kOrder), line = object(kLine), agency = object(kAgency);
    // The texts for the unchanged kOrder and kLine, in the order of the info column. The rows that
    // use it differ in state only, which must not alter these five labels.
    const QStringList full{"成人3950元，儿童3060元", "2成人   1儿童", "10960元", "2025-12-10", "北京"};
    QTest::newRow("unhandled") << reply(order, line, agency) << 2 << true << OrderScreenKit::orange() << full;
    // Typeid is still 0 here; flag 0 alone turns the colour grey and takes the cancel button away.
    QTest::newRow("unhandled, cancelled") << reply(with(with(order, "flag", 0), "status", "已取消"), line, agency) << 2 << false
                                          << OrderScreenKit::grey() << full;
    QTest::newRow("confirmed") << reply(with(order, "typeid", 1), line, agency) << 2 << false << OrderScreenKit::green() << full;
    QTest::newRow("invalid") << reply(with(order, "typeid", 3), line, agency) << 2 << false << OrderScreenKit::grey() << full;
    // A typeid that is not known gets the same orange as an unhandled order, but no cancel button.
    QTest::newRow("unknown state") << reply(with(order, "typeid", 7), line, agency) << 2 << false << OrderScreenKit::orange() << full;
    // With no children, both the child price and the child count disappear from the texts instead
    // of showing as 0.
    QTest::newRow("adults only") << reply(with(with(order, "child_num", 0), "child_price", 0), line, agency) << 2 << true
                                 << OrderScreenKit::orange()
                                 << QStringList{"成人3950元", "2成人", "10960元", "2025-12-10", "北京"};
    // The cancel button sits in the footer of the agency section. Without an agency that section
    // is missing, and the button with it, although the order's state would allow a cancel.
    QTest::newRow("no agency part") << reply(order, line, {}) << 1 << false << OrderScreenKit::orange() << full;
    // Missing numbers read as 0 and missing texts as empty, and the screen still opens with its
    // first section.
    QTest::newRow("no parts at all") << reply({}, {}, {}) << 1 << false << OrderScreenKit::orange()
                                     << QStringList{"成人0元", "0成人", "0元", "", ""};
}

void TstOrderDetail::detailAsReplied()
{
    QFETCH(QJsonObject, root);
    QFETCH(int, sections);
    QFETCH(bool, cancelButton);
    serveDetail(root);
    OrderDetailViewController *detail = open(QStringLiteral("WD9"));
    QVERIFY(detail && detail->orderDetailView());
    QCOMPARE(detail->title(), QStringLiteral("订单详情"));
    QCOMPARE(detail->orderDetailView()->numberOfSections(), sections);
    detail->orderDetailView()->setContentOffset(detail->orderDetailView()->maximumOffset());
    // isVisibleTo() asks whether the button or a parent below the detail's view is hidden; it does
    // not depend on the window itself being on the screen.
    QCOMPARE(detail->changeOrderBtn()->isVisibleTo(detail->view()), cancelButton);
    QTEST(colourOf(detail->orderStatusLabel()), "colour");
    // Reading through a missing order_info gives an empty object and then an empty string, so the
    // row without parts expects an empty label.
    QCOMPARE(detail->orderStatusLabel()->text(), root.value(QLatin1String("order_info")).toObject().value(QLatin1String("status")).toString());
    OrderDetailInfoView *info = detail->infoCell()->infoView();
    QTEST(QStringList({info->orgPriceLabel()->text(), info->peopleLabel()->text(), info->sumPrice()->text(), info->departDate()->text(),
                       info->departCityLabel()->text()}),
          "info");
    if (sections == 2) {
        // The footer takes room only when it holds the button: 77 high with it, 0 without it.
        QCOMPARE(detail->orderDetailView()->rectForFooterInSection(1).height(), cancelButton ? 77 : 0);
        QCOMPARE(detail->tAgencyCell()->nameLabel()->text(), QStringLiteral("北京晨曦国际旅行社"));
    }
}

void TstOrderDetail::detailReplyCodes_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    // Status 1 stands for an answer that gives no order, with the code in the text; status 2 is
    // for a request that got no answer. The network row leaves the text empty, and its wording is
    // then not compared.
    QTest::newRow("no such order") << StandInFault::errorCode(504) << 1 << QStringLiteral("订单数据解析失败(504)");
    QTest::newRow("102 is shown, not re-sent") << StandInFault::errorCode(102) << 1 << QStringLiteral("订单数据解析失败(102)");
    QTest::newRow("empty body") << StandInFault::emptyBody() << 1 << QStringLiteral("订单数据解析失败(-7770)");
    QTest::newRow("network") << StandInFault::closeConnection() << 2 << QString();
}

void TstOrderDetail::detailReplyCodes()
{
    QFETCH(QString, text);
    QFETCH(StandInFault, fault);
    // Only the first request fails, so the button on the notice can bring up the order.
    rig_->service().setFault(QStringLiteral("ios_account"), QStringLiteral("orderdetail"), fault, 1);
    OrderDetailViewController *detail = open(QStringLiteral("WD2025001201"));
    QVERIFY(detail);
    UINoticeView *notice = OrdersRig::noticeOver(detail->view());
    QVERIFY(notice);
    QTEST(int(notice->status()), "status");
    if (!text.isEmpty())
        QCOMPARE(notice->textLabel()->text(), text);
    // The table must not exist yet, or the wait after the tap would pass at once without a second
    // reply.
    QVERIFY(!detail->orderDetailView());
    // For the 102 row: the code ends in the notice and does not cause a login behind the user's
    // back.
    QCOMPARE(rig_->service().requests(QStringLiteral("ios_account"), QStringLiteral("auto_login")).size(), 0);
    QVERIFY(notice->button());
    ScreenTools::tap(notice->button());
    QTRY_VERIFY(detail->orderDetailView());
    // The repeated request has to carry the same order id as the first one.
    QCOMPARE(rig_->requests("orderdetail").last().queryValue(QStringLiteral("orderid")), QStringLiteral("WD2025001201"));
    QVERIFY(detail->showCancelOrderBtn());
}

void TstOrderDetail::cancelReplies_data()
{
    QTest::addColumn<QByteArray>("body");  // empty: the connection is dropped
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<double>("seconds");
    // No notice is expected for a successful cancel, and the test returns before it reads the
    // seconds, so the 0.0 is only a filler.
    QTest::newRow("ok 1") << QByteArray(R"({"error":0,"ok":1})") << true << QString() << 0.0;
    QTest::newRow("ok -1") << QByteArray(R"({"ok":-1})") << false << QStringLiteral("参数传递错误,取消订单失败") << 1.2;
    QTest::newRow("ok -2") << QByteArray(R"({"ok":-2})") << false << QStringLiteral("取消订单失败") << 1.2;
    // Only ok 1 counts as cancelled. Values without a text of their own are shown in brackets,
    // taken from ok or, as in the next rows, from error.
    QTest::newRow("ok 0") << QByteArray(R"({"ok":0})") << false << QStringLiteral("取消订单失败(0)") << 1.5;
    QTest::newRow("error 1 is no cancel") << QByteArray(R"({"error":1})") << false << QStringLiteral("取消订单失败(1)") << 1.5;
    QTest::newRow("error 102") << QByteArray(R"({"error":102})") << false << QStringLiteral("取消订单失败(102)") << 1.5;
    QTest::newRow("not json") << QByteArray("<html>") << false << QStringLiteral("取消订单失败(-7771)") << 1.5;
    // The word network is a marker for the test, which then looks for the Chinese word in the
    // notice instead of comparing the whole text.
    QTest::newRow("network") << QByteArray() << false << QStringLiteral("network") << 1.0;
}

void TstOrderDetail::cancelReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, cancelled);
    QFETCH(QString, notice);
    if (body.isEmpty())
        rig_->service().setFault(QStringLiteral("ios_account"), QStringLiteral("cancel_order"), StandInFault::closeConnection(), 1);
    else
        rig_->service().registerMethod(QStringLiteral("ios_account"), QStringLiteral("cancel_order"),
                                       [body](const StandInCall &) { return StandInReply::raw(200, body, "application/json"); }, true);
    OrderDetailViewController *detail = open(QStringLiteral("WD2025001201"));
    QVERIFY(detail && detail->orderDetailView());
    // A successful cancel destroys the screen, and a QPointer turns null when that happens, while
    // detail would be left dangling.
    QPointer<OrderDetailViewController> alive(detail);
    NoticeRecorder::Instance().clear();
    detail->orderDetailView()->setContentOffset(detail->orderDetailView()->maximumOffset());
    ScreenTools::tap(detail->changeOrderBtn());
    QVERIFY(ScreenTools::pressAlertButton(QStringLiteral("取消订单")));
    QTRY_VERIFY(!rig_->requests("cancel_order").isEmpty());  // a dropped connection is tried twice
    QCOMPARE(rig_->requests("cancel_order").first().queryValue(QStringLiteral("orderid")), QStringLiteral("WD2025001201"));
    if (cancelled) {
        // From here on detail must not be used; only the recorder and the notices are left to
        // check.
        QTRY_VERIFY(!alive);
        QCOMPARE(recorder_.cancelled, QStringList{QStringLiteral("WD2025001201")});
        QCOMPARE(ScreenTools::notices(), QStringList());
        return;
    }
    QTRY_COMPARE(ScreenTools::notices().size(), 1);
    if (notice == QLatin1String("network"))
        QVERIFY(ScreenTools::notices().first().contains(QStringLiteral("网络")));
    else
        QCOMPARE(ScreenTools::notices().first(), notice);
    QTEST(NoticeRecorder::Instance().entries().first().duration, "seconds");
    // Gives a late pop the time to happen, so the checks below do prove that a failed cancel
    // leaves the screen open and tells the delegate nothing.
    rig_->settle();
    QVERIFY(alive);
    QCOMPARE(rig_->root()->topViewController(), detail);
    QVERIFY(recorder_.cancelled.isEmpty());
}

void TstOrderDetail::telephoneButtons_data()
{
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("dialled");  // after confirming the first button; empty: nothing opens
    // Each title has a blank on both sides, but the number dialled comes without them.
    QTest::newRow("two numbers") << QStringLiteral("010-53382606 01053382606") << QStringList{" 010-53382606 ", " 01053382606 "}
                                 << QStringLiteral("tel:010-53382606");
    // Two blanks in a row do not make an empty button between the numbers.
    QTest::newRow("two blanks between") << QStringLiteral("010-1  020-2") << QStringList{" 010-1 ", " 020-2 "} << QStringLiteral("tel:010-1");
    QTest::newRow("none") << QString() << QStringList() << QString();
    // Text that is no telephone number still gets its button and the question, but confirming it
    // opens nothing.
    QTest::newRow("not a number") << QStringLiteral("call:me") << QStringList{" call:me "} << QString();
    QTest::newRow("an address in disguise") << QStringLiteral("010@evil.example/x") << QStringList{" 010@evil.example/x "} << QString();
}

void TstOrderDetail::telephoneButtons()
{
    QFETCH(QStringList, buttons);
    QFETCH(QString, dialled);
    QFETCH(QString, tel);
    QJsonObject agency = object(kAgency);
    agency.insert(QStringLiteral("contact_tel"), tel);
    serveDetail(reply(object(kOrder), object(kLine), agency));
    OrderDetailViewController *detail = open(QStringLiteral("WD9"));
    QVERIFY(detail && detail->orderDetailView());
    OrderDetailTAgencyCell *cell = detail->tAgencyCell();
    QStringList titles;
    for (Button *b : cell->telButtons())
        titles << b->title();
    QCOMPARE(titles, buttons);
    // QRect's bottom() is the last row inside the label, hence the + 1, followed by a gap of 10. A
    // label at y 10 with height 20 has bottom 29, which puts telTop at 40.
    const int telTop = cell->nameLabel()->geometry().bottom() + 1 + 10;
    // Buttons start 3 above telTop and follow at steps of 31: with telTop 40 they are at 37 and
    // 68.
    for (int i = 0; i < cell->telButtons().size(); ++i)
        QCOMPARE(cell->telButtons().at(i)->y(), telTop - 3 + 31 * i);
    // The QQ line comes after the buttons, but the room for one is kept even when there is none.
    // With telTop 40 it lies at 71 for no button or one, and at 102 for two.
    QCOMPARE(cell->qqLabel()->y(), telTop + 31 * std::max(1, int(buttons.size())));
    QCOMPARE(cell->qqLabel()->text(), QStringLiteral("80003001"));
    QCOMPARE(detail->orderDetailView()->rectForRowAtIndexPath({1, 0}).height(), cell->qqLabel()->y() + 30);
    if (buttons.isEmpty())
        return;

    for (Button *b : cell->telButtons())
        QCOMPARE(b->cornerRadius(), 4.0);

    // The agency row is brought to the top so that its buttons can be tapped.
    detail->orderDetailView()->scrollToRowAtIndexPath({1, 0}, TableView::ScrollPosition::Top, false);
    ScreenTools::tap(cell->telButtons().first());
    ActionSheet *sheet = ScreenTools::shownSheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->title(), QStringLiteral("是否要拨打电话"));
    // The call is the sheet's destructive button, and it shows the tapped title with its blanks,
    // so pressSheetButton() needs the same padded text.
    QCOMPARE(sheet->buttonTitleAtIndex(sheet->destructiveButtonIndex()), buttons.first());
    QVERIFY(ScreenTools::pressSheetButton(buttons.first()));
    QCOMPARE(rig_->opened(), dialled.isEmpty() ? QStringList() : QStringList{dialled});
}

void TstOrderDetail::orderIdIsEscaped()
{
    StandInOrders::Order order;
    // An id full of characters with a meaning in a URL: a bare & would end the parameter, # would
    // cut off the rest, and + could be read as a blank.
    order.id = QStringLiteral("A&B 1#+?");
    order.routeId = 10002;
    order.agencyId = 3001;
    order.adults = 1;
    rig_->service().state<StandInOrders>().add(1001, order);
    OrderDetailViewController *detail = open(order.id);
    QVERIFY(detail && detail->orderDetailView());
    QCOMPARE(rig_->requests("orderdetail").last().queryValue(QStringLiteral("orderid")), order.id);
    // Exactly one orderid parameter shows that no piece of the id was taken for another one.
    QCOMPARE(rig_->requests("orderdetail").last().count(QStringLiteral("orderid")), 1);
    QCOMPARE(detail->orderIDLabel()->text(), order.id);
    detail->orderDetailView()->setContentOffset(detail->orderDetailView()->maximumOffset());
    ScreenTools::tap(detail->changeOrderBtn());
    QVERIFY(ScreenTools::pressAlertButton(QStringLiteral("取消订单")));
    // The delegate gets the id as it was given to the screen, not in its escaped form.
    QTRY_COMPARE(recorder_.cancelled, QStringList{order.id});
    QCOMPARE(rig_->requests("cancel_order").last().queryValue(QStringLiteral("orderid")), order.id);
}

QTEST_MAIN(TstOrderDetail)
#include "tst_order_detail.moc"
