// The contact form and the commit against the stand-in service: the fields it starts with, the
// checks before the confirmation, the order summary, the form body sent (optional fields, form
// of address, e-mail, prices in plain decimal), every commit code, a failed transport, going
// back to change the order, and the committed screen with the way to the new order's detail.
#include "OrdersRig.h"
#include "RouteCatalog.h"
#include "StandInOrders.h"
#include "core/NoticeRecorder.h"
#include "core/OrderCalls.h"
#include "core/UserInfo.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "uikit/UITableViewPickCell.h"
#include "uikit/UITableViewPropertyCell.h"
#include "user/orders/OrderCommittedViewController.h"
#include "user/orders/OrderCreateCustomerViewController.h"
#include "user/orders/OrderCreateViewController.h"
#include "user/orders/OrderDetailViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <cmath>

using Row = OrderCreateCustomerViewController::Row;

namespace {
constexpr int kRoute = 10002;
// Picked with price type index 1, where the child price ends in .5 and 99 adults with 3 children
// come to more than 1000000. pricesGoOutInPlainDecimal needs both.
constexpr int kCostlyRoute = 10326;

// Looks the cell up afresh on each call. The sex row is a pick cell, so the tests reach it through
// sexPickCell() instead.
QLineEdit *field(OrderCreateCustomerViewController *form, Row row) { return form->propertyCell(row)->propertyValueField(); }
}

class TstOrderCommit : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each data row as well as each plain test, so a
    // fault set or an order committed in one row is gone in the next.
    void init();
    void cleanup();

    void startsWithTheUsersDetails_data();
    void startsWithTheUsersDetails();
    void checksBeforeConfirming_data();
    void checksBeforeConfirming();
    void bodySent_data();
    void bodySent();
    void pricesGoOutInPlainDecimal();
    void plainDecimalForms_data();
    void plainDecimalForms();
    void commitCodes_data();
    void commitCodes();
    void failedTransportKeepsTheForm();
    void changeTheOrderAndCommitAgain();
    void committedScreenOpensTheNewOrder();

private:
    // Returns null when the booking form does not get as far as the contact form, so callers check
    // the result first. adults and children are typed as text; type is the position in the price
    // type picker, and 0 keeps the form's own choice.
    OrderCreateCustomerViewController *contactForm(int routeId, const QString &adults, const QString &children, int type = 0);
    // Fills name and mobile, presses "提交" and "马上预订"; true once the commit has been answered.
    bool commit(OrderCreateCustomerViewController *form);

    // Built by init() and dropped by cleanup(), so a screen pointer taken from it is good for one
    // test row at most.
    std::unique_ptr<OrdersRig> rig_;
};

void TstOrderCommit::init()
{
    rig_ = std::make_unique<OrdersRig>();
    // A check that fails in init() makes Qt Test skip the test function, which is why the tests
    // use the rig and the login without checking them again.
    QVERIFY(rig_->ok());
    QVERIFY(rig_->logIn());
    // UserInfo is a singleton and outlives the rig, so the fields the contact form starts with are
    // set again for each row. They are set after the login, so these values hold whatever the
    // login wrote. Name and mobile alone pass the form's checks, which lets several tests commit
    // without typing.
    UserInfo::Instance().userName = QStringLiteral("张小游");
    UserInfo::Instance().mobile = QStringLiteral("13800138000");
    UserInfo::Instance().email = QString();
}

void TstOrderCommit::cleanup() { rig_.reset(); }

OrderCreateCustomerViewController *TstOrderCommit::contactForm(int routeId, const QString &adults, const QString &children, int type)
{
    OrderCreateViewController *booking = rig_->presentBooking(routeId);
    // Type positions up to 2 are picked here and in changeTheOrderAndCommitAgain, so all three
    // price lists have to be in before the form is used.
    if (!rig_->waitForPriceLists(booking, 3) || !booking->departDateCell())
        return nullptr;
    // Position 0 is what the form starts with, so there is nothing to pick. The position is one
    // less than the type_id sent: 0 gives type_id 1, 2 gives type_id 3.
    if (type != 0 && !OrdersRig::pick(booking->orderCreateView(), 1, 0, booking->routeTypePickCell(), type))
        return nullptr;
    OrdersRig::typeInto(booking->adultEdit(), adults);
    OrdersRig::typeInto(booking->childEdit(), children);
    ScreenTools::tap(booking->nextButton());
    rig_->settle();
    // If the booking form refuses to go on, it is still on top and the cast gives null.
    return qobject_cast<OrderCreateCustomerViewController *>(rig_->presentedTop());
}

// Returns false when no confirmation appears or no answer comes in time. True means only that an
// answer came, good or bad; callers look at the notice or the top screen to tell which.
bool TstOrderCommit::commit(OrderCreateCustomerViewController *form)
{
    // Counted before the tap, so notices left from an earlier attempt do not pass for an answer.
    // On the second commit in commitCodes one notice is already recorded, and the wait ends at two
    // or at a new top screen.
    const qsizetype notices = NoticeRecorder::Instance().entries().size();
    ScreenTools::tap(form->commitButton());
    // The button exists only if the form's own checks passed; a missing name, for example, ends
    // here with false and nothing sent.
    if (!ScreenTools::pressAlertButton(QStringLiteral("马上预订")))
        return false;
    // Answered: a notice, or the committed screen pushed.
    const bool answered = QTest::qWaitFor([this, form, notices] {
        return NoticeRecorder::Instance().entries().size() > notices || rig_->presentedTop() != form;
    }, 10000);
    // Comes after the result is fixed, so the screens can finish changing before the caller looks
    // at them.
    rig_->settle();
    return answered;
}

void TstOrderCommit::startsWithTheUsersDetails_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("shownName");
    // In the second row the user name is the same text as the mobile number set in init(); such a
    // name is not offered as the contact's name, and the field starts empty with its placeholder.
    QTest::newRow("a name") << QStringLiteral("张小游") << QStringLiteral("张小游");
    QTest::newRow("a mobile number as user name") << QStringLiteral("13800138000") << QString();
    QTest::newRow("no user name") << QString() << QString();
}

void TstOrderCommit::startsWithTheUsersDetails()
{
    QFETCH(QString, userName);
    // Set before contactForm() because the form takes its starting values from UserInfo when it is
    // built; a later change would not reach the fields.
    UserInfo::Instance().userName = userName;
    UserInfo::Instance().email = QStringLiteral("zhang@example.com");
    OrderCreateCustomerViewController *form = contactForm(kRoute, QStringLiteral("2"), QStringLiteral("0"));
    QVERIFY(form);
    QCOMPARE(form->title(), QStringLiteral("填写联系资料"));
    // QTEST compares with the named column of the current row, so shownName needs no QFETCH.
    QTEST(field(form, Row::RowName)->text(), "shownName");
    QCOMPARE(field(form, Row::RowName)->placeholderText(), QStringLiteral("请输入联系人姓名"));
    QCOMPARE(field(form, Row::RowMobile)->text(), QStringLiteral("13800138000"));
    QCOMPARE(field(form, Row::RowQQ)->text(), QString());
    QCOMPARE(field(form, Row::RowQQ)->placeholderText(), QStringLiteral("选填"));
    QCOMPARE(field(form, Row::RowEmail)->text(), QStringLiteral("zhang@example.com"));
    // "保密" is the picker's choice 0, the one that bodySent expects to send no sex field.
    QCOMPARE(form->sexPickCell()->pickerInfo()->text(), QStringLiteral("保密"));
}

void TstOrderCommit::checksBeforeConfirming_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("notice");
    // An empty notice column means that the input passes and the confirmation is expected. The
    // mobile rows sit on both sides of the rule: 10 and 12 digits fail, 11 digits pass, and 11
    // characters with a letter among them fail.
    QTest::newRow("no name") << QString() << QStringLiteral("13800138000") << QStringLiteral("请输入联系人后再提交");
    QTest::newRow("10 digits") << QStringLiteral("王") << QStringLiteral("1380013800") << QStringLiteral("请输入正确的手机号码");
    QTest::newRow("12 digits") << QStringLiteral("王") << QStringLiteral("138001380001") << QStringLiteral("请输入正确的手机号码");
    QTest::newRow("a letter among 11") << QStringLiteral("王") << QStringLiteral("1380013800a") << QStringLiteral("请输入正确的手机号码");
    QTest::newRow("11 digits") << QStringLiteral("王") << QStringLiteral("13800138000") << QString();
}

void TstOrderCommit::checksBeforeConfirming()
{
    QFETCH(QString, notice);
    QFETCH(QString, name);
    QFETCH(QString, mobile);
    OrderCreateCustomerViewController *form = contactForm(kRoute, QStringLiteral("2"), QStringLiteral("1"));
    QVERIFY(form);
    OrdersRig::typeInto(field(form, Row::RowName), name);
    OrdersRig::typeInto(field(form, Row::RowMobile), mobile);
    // Cleared after the typing, so the list compared below holds just what the tap on the commit
    // button caused.
    NoticeRecorder::Instance().clear();
    ScreenTools::tap(form->commitButton());
    AlertView *alert = ScreenTools::shownAlert();
    // A refused input shows one notice for 1.0 second and no alert. Refusals by the service stay
    // for 1.3 seconds, as commitCodes checks.
    if (!notice.isEmpty()) {
        QVERIFY(!alert);
        QCOMPARE(ScreenTools::notices(), QStringList{notice});
        QCOMPARE(NoticeRecorder::Instance().entries().first().duration, 1.0);
        return;
    }
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("确认订单"));
    // The booking form stays at the bottom of the presented stack under the contact form, so its
    // order can be read from there while the alert is up.
    const OrderCreateInfo &order = *qobject_cast<OrderCreateViewController *>(rig_->presented()->viewControllers().first())->orderInfo();
    // Format 'f' with 0 decimals writes the total in full: 1234567 stays 1234567, where
    // QString::number's default form would give 1.23457e+06.
    QCOMPARE(alert->message(), QStringLiteral("出发日期:%1\n总价:%2\n联系人:王\n联系号码:13800138000\n")
                                   .arg(order.commitDepartDate, QString::number(order.commitSumPrice, 'f', 0)));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("稍后再订"));
    QCOMPARE(alert->buttonTitleAtIndex(1), QStringLiteral("马上预订"));
    // "稍后再订" sends nothing.
    QVERIFY(ScreenTools::pressAlertButton(QStringLiteral("稍后再订")));
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->requests("order_result").size(), 0);
}

void TstOrderCommit::bodySent_data()
{
    QTest::addColumn<QString>("qq");
    QTest::addColumn<QString>("tel");
    // The picker's position. 0 sends no field, 1 (男) sends 先生 and 2 (女) sends 女士, so the text sent
    // differs from the text shown.
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QStringList>("extra");  // the optional fields sent, "key=value"
    // An extra column lists its fields in the order they stand in the body, so qq comes before
    // tel.
    QTest::newRow("nothing optional") << QString() << QString() << 0 << QString() << QStringList();
    QTest::newRow("qq and telephone") << QStringLiteral("10001") << QStringLiteral("01065001234") << 0 << QString()
                                      << QStringList{"qq=10001", "tel=01065001234"};
    QTest::newRow("男") << QString() << QString() << 1 << QString() << QStringList{"sex=先生"};
    QTest::newRow("女") << QString() << QString() << 2 << QString() << QStringList{"sex=女士"};
    // In a form body a bare plus sign is read as a blank, so the address arrives unchanged only if
    // it was escaped.
    QTest::newRow("e-mail with plus and hyphen") << QString() << QString() << 0 << QStringLiteral("a+b@x-y.com")
                                                 << QStringList{"user_email=a+b@x-y.com"};
    // Text that is not an address is left out of the body, and the order is still committed.
    QTest::newRow("no e-mail address") << QString() << QString() << 0 << QStringLiteral("not an address") << QStringList();
}

void TstOrderCommit::bodySent()
{
    QFETCH(int, sex);
    QFETCH(QString, qq);
    QFETCH(QString, tel);
    QFETCH(QString, email);
    OrderCreateCustomerViewController *form = contactForm(kRoute, QStringLiteral("2"), QStringLiteral("1"));
    QVERIFY(form);
    // The blank and the ampersand test the escaping: a bare & would end the truename field after
    // "游 客" and start another one.
    OrdersRig::typeInto(field(form, Row::RowName), QStringLiteral("游 客&甲"));
    OrdersRig::typeInto(field(form, Row::RowQQ), qq);
    OrdersRig::typeInto(field(form, Row::RowTelephone), tel);
    OrdersRig::typeInto(field(form, Row::RowEmail), email);
    if (sex != 0)
        QVERIFY(OrdersRig::pick(form->tableView(), 0, Row::RowSex, form->sexPickCell(), sex));
    QCOMPARE(form->selectSex(), sex);
    QVERIFY(commit(form));

    const StandInRequest sent = rig_->requests("order_result").last();
    QCOMPARE(sent.httpMethod, QStringLiteral("POST"));
    const OrderCreateInfo &order = *qobject_cast<OrderCreateViewController *>(rig_->presented()->viewControllers().first())->orderInfo();
    const auto first = StandInOrders::datePrices(*rig_->service().state<RouteCatalog>().route(kRoute),
                                                 StandInOrders::priceTypes(*rig_->service().state<RouteCatalog>().route(kRoute)).first(),
                                                 rig_->service().now().date()).first();
    // Collected in the order of the key list, so the comparison does not depend on where the
    // fields stand in the body. The total is two adults and one child: at prices of 3950 and 3060
    // it would be 10960.
    QStringList always;
    for (const char *key : {"line_id", "type_id", "lxs_id", "adult_price", "child_price", "adult_num", "child_num", "totalmoney",
                            "truename", "mobiletel", "start_time", "post_code"})
        always << QLatin1String(key) + QLatin1Char('=') + sent.field(QLatin1String(key));
    QCOMPARE(always, QStringList({"line_id=10002", "type_id=1", "lxs_id=3001",
                                  QStringLiteral("adult_price=%1").arg(first.adult), QStringLiteral("child_price=%1").arg(first.child),
                                  "adult_num=2", "child_num=1", QStringLiteral("totalmoney=%1").arg(first.adult * 2 + first.child),
                                  "truename=游 客&甲", "mobiletel=13800138000", "start_time=" + first.date,
                                  QStringLiteral("post_code=%1").arg(order.postCode)}));
    QStringList optional;
    // Goes through the whole body instead of asking for single keys, so an optional field that
    // should be absent, or one sent twice, shows up as an entry too many.
    for (const auto &[key, value] : sent.form)
        if (QStringList{"qq", "tel", "sex", "user_email"}.contains(key))
            optional << key + QLatin1Char('=') + value;
    QTEST(optional, "extra");
    QCOMPARE(sent.errorCode, 0);
    QVERIFY(qobject_cast<OrderCommittedViewController *>(rig_->presentedTop()));
}

void TstOrderCommit::pricesGoOutInPlainDecimal()
{
    // 99 adults of the dearest route and children at a deluxe price ending in .5.
    OrderCreateCustomerViewController *form = contactForm(kCostlyRoute, QStringLiteral("99"), QStringLiteral("3"), 1);
    // Nothing is typed here; the name and mobile from init() fill the form well enough to commit.
    QVERIFY(form);
    QVERIFY(commit(form));
    const StandInRequest sent = rig_->requests("order_result").last();
    // Digits with at most one decimal part: "1234.5" matches, while "1e+06", "-5" and "1,000" do
    // not.
    const QRegularExpression plain(QStringLiteral("^\\d+(\\.\\d+)?$"));
    for (const char *key : {"adult_price", "child_price", "totalmoney"})
        QVERIFY2(plain.match(sent.field(QLatin1String(key))).hasMatch(), qPrintable(sent.field(QLatin1String(key))));
    QVERIFY(sent.field(QStringLiteral("totalmoney")).toDouble() > 1000000);
    QVERIFY(sent.field(QStringLiteral("child_price")).endsWith(QLatin1String(".5")));
    QCOMPARE(sent.errorCode, 0);  // the stand-in found prices and total right
}

// Round millions are where a shortest-form formatter turns to an exponent ("1e+06").
void TstOrderCommit::plainDecimalForms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("one million") << 1000000.0 << QStringLiteral("1000000");
    QTest::newRow("ten million") << 10000000.0 << QStringLiteral("10000000");
    QTest::newRow("million and a half") << 1500000.0 << QStringLiteral("1500000");
    // Decimals come without padding: 99.5 is not written as 99.50, and whole numbers have no
    // decimal point.
    QTest::newRow("half") << 99.5 << QStringLiteral("99.5");
    QTest::newRow("cents") << 1234.25 << QStringLiteral("1234.25");
    QTest::newRow("small") << 0.5 << QStringLiteral("0.5");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    // Ordinary number formatting keeps the sign of negative zero and gives "-0"; the expected text
    // has none.
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
    // A value that is not a number goes out as "0", so the text "nan" cannot end up in a price
    // field.
    QTest::newRow("not a number") << std::nan("") << QStringLiteral("0");
}

void TstOrderCommit::plainDecimalForms()
{
    // Calls the formatter directly, without a form or a request, so a failing row points at the
    // formatting alone.
    QFETCH(double, value);
    QTEST(OrderCalls::plainDecimal(value), "text");
}

void TstOrderCommit::commitCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("notice");
    // Codes 301 to 306 each have a text of their own. Other codes, shown by 102 and 999, share one
    // text that ends with the number.
    QTest::newRow("301") << 301 << QStringLiteral("提交订单资料不完整");
    QTest::newRow("302") << 302 << QStringLiteral("错误的手机号码");
    QTest::newRow("303") << 303 << QStringLiteral("错误的邮箱地址");
    QTest::newRow("304") << 304 << QStringLiteral("重复提交");
    QTest::newRow("305") << 305 << QStringLiteral("日期错误");
    QTest::newRow("306") << 306 << QStringLiteral("价格不一致");
    QTest::newRow("102 is not re-sent") << 102 << QStringLiteral("未知返回值: 102");
    QTest::newRow("another") << 999 << QStringLiteral("未知返回值: 999");
}

void TstOrderCommit::commitCodes()
{
    QFETCH(int, code);
    QFETCH(QString, notice);
    OrderCreateCustomerViewController *form = contactForm(kRoute, QStringLiteral("1"), QStringLiteral("0"));
    QVERIFY(form);
    OrdersRig::typeInto(field(form, Row::RowQQ), QStringLiteral("12345"));
    rig_->service().setFault(QStringLiteral("ios_order"), QStringLiteral("order_result"), StandInFault::errorCode(code), 1);
    NoticeRecorder::Instance().clear();
    QVERIFY(commit(form));
    QTRY_COMPARE(ScreenTools::notices(), QStringList{notice});
    QCOMPARE(NoticeRecorder::Instance().entries().first().duration, 1.3);
    QCOMPARE(rig_->presentedTop(), form);
    // The typed QQ number shows that the refused form is still the same one with its input kept,
    // not one filled again from UserInfo.
    QCOMPARE(field(form, Row::RowQQ)->text(), QStringLiteral("12345"));
    // Matters for the 102 row: the code is only reported and starts no new login in the
    // background.
    QCOMPARE(rig_->service().requests(QStringLiteral("ios_account"), QStringLiteral("auto_login")).size(), 0);

    // The same form commits again.
    QVERIFY(commit(form));
    // The form must be usable after a refusal, with no state left over that blocks a second
    // commit.
    QTRY_VERIFY(qobject_cast<OrderCommittedViewController *>(rig_->presentedTop()));
}

void TstOrderCommit::failedTransportKeepsTheForm()
{
    OrderCreateCustomerViewController *form = contactForm(kRoute, QStringLiteral("1"), QStringLiteral("0"));
    QVERIFY(form);
    rig_->service().setFault(QStringLiteral("ios_order"), QStringLiteral("order_result"), StandInFault::closeConnection(), 1);
    NoticeRecorder::Instance().clear();
    ScreenTools::tap(form->commitButton());
    QVERIFY(ScreenTools::pressAlertButton(QStringLiteral("马上预订")));
    // Waits for the notice itself, so this test goes through the confirmation by hand and does not
    // need commit().
    QTRY_COMPARE(ScreenTools::notices().size(), 1);
    // Only the word for network is looked for, so the rest of the wording may change without
    // breaking the test.
    QVERIFY(ScreenTools::notices().first().contains(QStringLiteral("网络")));
    QCOMPARE(rig_->presentedTop(), form);
}

void TstOrderCommit::changeTheOrderAndCommitAgain()
{
    OrderCreateCustomerViewController *form = contactForm(kRoute, QStringLiteral("2"), QStringLiteral("0"));
    QVERIFY(form);
    // "修改订单" goes back to the booking form, which keeps its choices.
    QVERIFY(form->navigationItem().leftBarItem());
    ScreenTools::tap(form->navigationItem().leftBarItem());
    rig_->settle();
    auto *booking = qobject_cast<OrderCreateViewController *>(rig_->presentedTop());
    QVERIFY(booking);
    // The count typed before going on to the contact form is still in the order after coming back.
    QCOMPARE(booking->orderInfo()->commitAdultCount, 2);
    QVERIFY(OrdersRig::pick(booking->orderCreateView(), 1, 0, booking->routeTypePickCell(), 2));
    OrdersRig::typeInto(booking->adultEdit(), QStringLiteral("3"));
    ScreenTools::tap(booking->nextButton());
    rig_->settle();
    // Going back popped the first contact form, so the pointer is taken again from the stack; the
    // old one must not be used.
    form = qobject_cast<OrderCreateCustomerViewController *>(rig_->presentedTop());
    QVERIFY(form);
    QVERIFY(commit(form));
    const StandInRequest sent = rig_->requests("order_result").last();
    // at(2) matches the position 2 picked above. This type has one adult price of its own instead
    // of a price for each date.
    const StandInOrders::PriceType own = StandInOrders::priceTypes(*rig_->service().state<RouteCatalog>().route(kRoute)).at(2);
    QCOMPARE(sent.field(QStringLiteral("type_id")), QStringLiteral("3"));
    QCOMPARE(sent.field(QStringLiteral("adult_num")), QStringLiteral("3"));
    QCOMPARE(sent.field(QStringLiteral("start_time")), QString());  // a type without dates
    // The child count stays 0 from the first visit, so the total is three adult prices and nothing
    // else.
    QCOMPARE(sent.field(QStringLiteral("totalmoney")), QString::number(own.adult * 3, 'f', 0));
    QCOMPARE(sent.errorCode, 0);
}

void TstOrderCommit::committedScreenOpensTheNewOrder()
{
    OrderCreateCustomerViewController *form = contactForm(kRoute, QStringLiteral("2"), QStringLiteral("0"));
    QVERIFY(form);
    OrdersRig::typeInto(field(form, Row::RowName), QStringLiteral("游客甲"));
    QVERIFY(commit(form));
    auto *committed = qobject_cast<OrderCommittedViewController *>(rig_->presentedTop());
    QVERIFY(committed);
    QCOMPARE(committed->title(), QStringLiteral("预定成功"));
    // Copied before the next screen opens, since it is compared with the detail and used again
    // after the cancel has closed all these screens.
    const QString orderId = committed->commitResultInfo().orderID;
    QVERIFY(!orderId.isEmpty());
    QCOMPARE(committed->boxLabels().at(0)->text(), QStringLiteral("尊敬的游客甲："));
    QCOMPARE(committed->boxLabels().at(1)->text(), QStringLiteral("北京晨曦国际旅行社客服人员会尽快处理并与您联系确认。"));
    QCOMPARE(committed->boxLabels().at(2)->text(), QStringLiteral("如果有特殊情况，请联系我们。"));

    // "查看订单": the new order's detail, which may cancel it; a cancel closes the whole stack.
    ScreenTools::tap(committed->showOrderButton());
    rig_->settle();
    auto *detail = qobject_cast<OrderDetailViewController *>(rig_->presentedTop());
    QVERIFY(detail);
    QCOMPARE(detail->orderID(), orderId);
    // The detail is loaded by a request of its own, so its table appears some time after the
    // screen does.
    QTRY_VERIFY(detail->orderDetailView());
    QVERIFY(detail->showCancelOrderBtn());
    // The cancel button lies at the end of the table and has to be scrolled into view before it
    // can be tapped.
    detail->orderDetailView()->setContentOffset(detail->orderDetailView()->maximumOffset());
    ScreenTools::tap(detail->changeOrderBtn());
    QVERIFY(ScreenTools::pressAlertButton(QStringLiteral("取消订单")));
    QTRY_VERIFY(!rig_->presented());
    QVERIFY(rig_->service().state<StandInOrders>().find(1001, orderId)->cancelled);
}

// The Q_OBJECT class is declared in a .cpp, so its moc file has to be included below; without it
// the test does not link.
QTEST_MAIN(TstOrderCommit)
#include "tst_order_commit.moc"
