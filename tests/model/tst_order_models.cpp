// Order models and their reply entry points: the order data of a booking, dated prices, the
// commit result, an order's detail with missing and wrongly typed parts, the paged order list,
// the cancelled flag and dates, and the cancel reply.
#include "ModelFixtures.h"

#include "core/RespondDataHelper.h"
#include "model/OrderCommitResult.h"
#include "model/OrderCreateInfo.h"
#include "model/OrderInfoDetail.h"
#include "model/OrderInfoList.h"
#include "model/OrderPriceType.h"
#include "support/TestContext.h"

#include <QJsonArray>
#include <QtTest>

using namespace ModelFixtures;

namespace {

// One line per price type for comparing. An unset priceList ends in "no list", an empty one adds
// nothing, and the two must stay distinguishable because replies produce both.
QString dump(const OrderPriceType &t)
{
    QString text = QStringLiteral("%1|%2|%3|%4|%5").arg(t.typeID).arg(shown(t.typeName)).arg(t.priceOrg).arg(t.priceAdult).arg(t.priceChild);
    if (!t.priceList)
        return text + QStringLiteral("|no list");
    for (const OrderDatePrice &d : *t.priceList)
        text += QStringLiteral("|%1 %2 %3").arg(shown(d.date)).arg(d.priceAdult).arg(d.priceChild);
    return text;
}

// The time goes out in UTC with milliseconds, so the result does not depend on the machine's time
// zone and keeps a fraction such as .500.
QString dump(const OrderInfo &o)
{
    return QStringList{shown(o.orderID), QString::number(o.routeID), QString::number(o.tAgencyID), QString::number(o.orderStatus),
                       o.canceled ? QStringLiteral("cancelled") : QStringLiteral("open"), shown(o.statusText), shown(o.imgUrl),
                       shown(o.orderTitle), QString::number(o.adultNum), QString::number(o.childNum),
                       o.addTime.toUTC().toString(Qt::ISODateWithMs), QString::number(o.sumPrice)}
        .join(QLatin1Char('|'));
}

std::shared_ptr<HttpRequest> orderReply(const QByteArray &body)
{
    return reply(body, QStringLiteral("http://127.0.0.1:9/app.php?c=ios_order&m=order_add&token=secret"));
}

}

class TstOrderModels : public QObject {
    Q_OBJECT
private slots:
    void init() { ctx_ = std::make_unique<TestContext>(); }
    void cleanup() { ctx_.reset(); }

    void orderData();
    void orderDataWithoutItsPartsKeepsThem();
    void priceListReplies_data();
    void priceListReplies();
    void commitResult();
    void orderDetail();
    void orderDetailPartsMissingOrEmptyAreDropped();
    void orderListPagesAreAppended();
    void orderListErrorLeavesTheList();
    void cancelledFlagAndDates_data();
    void cancelledFlagAndDates();
    void cancelReply_data();
    void cancelReply();

private:
    std::unique_ptr<TestContext> ctx_;
};

void TstOrderModels::orderData()
{
    OrderCreateInfo info;
    auto r = orderReply(read(QStringLiteral("order-add.json")));
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &info), 0);
    QCOMPARE(info.postCode, 7001);
    QVERIFY(info.lineInfo);
    const OrderLineInfo &line = *info.lineInfo;
    QCOMPARE(QStringList({line.expireDate, QString::number(line.routeID), QString::number(line.tAgencyID), line.routeTitle,
                          QString::number(line.routeType), QString::number(line.downPayment), QString::number(line.groutDate),
                          QString::number(line.payment)}),
             QStringList({"2026-12-31", "10002", "3001", "丽江玉龙雪山5日", "3", "790", "2", "1"}));
    QVERIFY(info.priceTypeArray);
    QCOMPARE(info.priceTypeArray->size(), 3);
    QCOMPARE(dump(info.priceTypeArray->at(0)), QStringLiteral("1|标准价|4940|3950|3060|no list"));
    // Prices can have a fraction: arg prints 5135.5 with it and 6422 without decimals.
    QCOMPARE(dump(info.priceTypeArray->at(1)), QStringLiteral("2|豪华价|6422|5135.5|0|no list"));
    QCOMPARE(dump(info.priceTypeArray->at(2)), QStringLiteral("0|3|0|0|0|no list"));
}

void TstOrderModels::orderDataWithoutItsPartsKeepsThem()
{
    OrderCreateInfo info(object(read(QStringLiteral("order-add.json"))));
    // Choices set on the object and not taken from the reply; the update below must leave them as
    // they are.
    info.commitTypeID = 2;
    info.commitAdultCount = 3;
    info.commitDepartDate = QStringLiteral("2026-01-02");
    info.updateWithDictionary(object(read(QStringLiteral("order-add-wrong-parts.json"))));
    // The update treats members differently: postCode falls from 7001 to 0, while lineInfo and the
    // three price types stay because the reply has no usable replacement.
    QCOMPARE(info.postCode, 0);
    QVERIFY(info.lineInfo);
    QCOMPARE(info.lineInfo->routeID, 10002);
    QCOMPARE(info.priceTypeArray->size(), 3);
    QCOMPARE(info.commitTypeID, 2);
    QCOMPARE(info.commitAdultCount, 3);
    QCOMPARE(info.commitDepartDate, QStringLiteral("2026-01-02"));

    // The same reply on a new object leaves both parts unset, which shows that the parts kept
    // above come from the first reply.
    const OrderCreateInfo fresh(object(read(QStringLiteral("order-add-wrong-parts.json"))));
    QVERIFY(!fresh.lineInfo);
    QVERIFY(!fresh.priceTypeArray);
}

void TstOrderModels::priceListReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("type");
    // Prices may be text or numbers, and an absent child price reads as 0. The bare 5 is not
    // skipped: it becomes an entry without a date, shown as "- 0 0".
    QTest::newRow("dates") << QByteArray(R"([{"date":"2026-01-03","price_d":"3950","price_child_d":3060},
                                               {"date":"2026-01-04","price_d":4050.5},5])")
                           << 0 << QStringLiteral("1|标准价|0|100|50|2026-01-03 3950 3060|2026-01-04 4050.5 0|- 0 0");
    // An empty array sets an empty list, so the dump ends after the prices without "no list".
    QTest::newRow("no dates") << QByteArray("[]") << 0 << QStringLiteral("1|标准价|0|100|50");
    // An object without an error gives code 0 and leaves the list unset, so the code alone does
    // not tell that dates arrived.
    QTest::newRow("object root") << QByteArray(R"({"list":[]})") << 0 << QStringLiteral("1|标准价|0|100|50|no list");
    QTest::newRow("error") << QByteArray(R"({"error":208})") << 208 << QStringLiteral("1|标准价|0|100|50|no list");
    QTest::newRow("not json") << QByteArray("<html>") << -7771 << QStringLiteral("1|标准价|0|100|50|no list");
    QTest::newRow("empty body") << QByteArray() << -7770 << QStringLiteral("1|标准价|0|100|50|no list");
}

void TstOrderModels::priceListReplies()
{
    QFETCH(QByteArray, body);
    // price_d fills priceAdult and price_child_d fills priceChild. The dated replies leave these
    // base prices alone, so each expected dump has 0, 100 and 50 after the name.
    OrderPriceType type(object(R"({"id":1,"typename":"标准价","price_d":100,"price_child_d":50})"));
    auto r = orderReply(body);
    QTEST(RespondDataHelper::parseRespondRequest(r.get(), &type), "code");
    QTEST(dump(type), "type");
    // False for an unset list and for an empty one alike; checking the pointer first keeps the
    // comparison from dereferencing an unset list.
    QCOMPARE(type.hasDatedPrices(), type.priceList && !type.priceList->isEmpty());
}

void TstOrderModels::commitResult()
{
    OrderCommitResult result;
    auto r = orderReply(read(QStringLiteral("order-result.json")));
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &result), 0);
    QCOMPARE(QStringList({result.orderID, result.contactName, result.routeTitle, result.mobile, QString::number(result.sumPrice),
                          result.tAgencyTitle}),
             QStringList({"WD2026000001", "张小游", "丽江玉龙雪山5日", "13800138000", "8960.5", "北京晨曦国际旅行社"}));

    OrderCommitResult refused;
    // The refusal carries an order number as well. It must not reach the result, so the error
    // decides before any field is taken over.
    auto error = orderReply(R"({"error":306,"orderid":"X"})");
    QCOMPARE(RespondDataHelper::parseRespondRequest(error.get(), &refused), 306);
    // isNull is stricter than isEmpty: it also fails if an empty text was assigned.
    QVERIFY(refused.orderID.isNull());
    QVERIFY(TestContext::logLines().join('\n').contains(QStringLiteral("解析返回的 线路订单信息出错，Error Code: 306")));
}

void TstOrderModels::orderDetail()
{
    OrderInfoDetail detail;
    auto r = orderReply(read(QStringLiteral("order-detail-full.json")));
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &detail), 0);
    QVERIFY(detail.orderInfo && detail.routeInfo && detail.tAgencyInfo);
    const OrderInfoDetailOrderInfo &o = *detail.orderInfo;
    // The figures agree: 2 adults at 3950 and 1 child at 3060 make 7900 + 3060 = 10960. The sum is
    // still compared as a value of its own, not computed here.
    QCOMPARE(QStringList({o.orderID, QString::number(o.adultPrice), QString::number(o.childPrice), QString::number(o.sumPrice),
                          QString::number(o.adultCount), QString::number(o.childCount), o.addTime.toUTC().toString(Qt::ISODate),
                          o.departDate, o.canceledByUser ? "cancelled" : "open", QString::number(o.orderStatus), o.statusText}),
             QStringList({"WD2025001201", "3950", "3060", "10960", "2", "1", "2025-12-06T05:46:40Z", "2025-12-10", "open", "0",
                          "未处理"}));
    const OrderInfoDetailRouteInfo &route = *detail.routeInfo;
    QCOMPARE(QStringList({route.routeTypeName, route.routeImgUrl, route.routeTitle, QString::number(route.routeID), route.departCity,
                          route.addInfo}),
             QStringList({"标准价", "http://127.0.0.1/pic/oldtown-3.png", "丽江玉龙雪山5日", "10002", "北京", ""}));
    QCOMPARE(QStringList({detail.tAgencyInfo->contactTel, detail.tAgencyInfo->tAgencyName, detail.tAgencyInfo->contactQQ}),
             QStringList({"010-53382606 01053382606", "北京晨曦国际旅行社", "80003001"}));
    QVERIFY(detail.cancelAble);
}

void TstOrderModels::orderDetailPartsMissingOrEmptyAreDropped()
{
    OrderInfoDetail detail;
    detail.updateWithDictionary(object(read(QStringLiteral("order-detail-full.json"))));
    // Unlike OrderCreateInfo, which keeps its parts, this update drops a part that is missing,
    // empty or of the wrong type, so nothing of an earlier reply is left beside the new order.
    detail.updateWithDictionary(object(read(QStringLiteral("order-detail-parts-missing.json"))));
    QVERIFY(detail.orderInfo);
    QCOMPARE(detail.orderInfo->orderID, QStringLiteral("WD2025001202"));
    QVERIFY(detail.orderInfo->canceledByUser);  // no "flag"
    QCOMPARE(detail.orderInfo->addTime, QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()));
    QVERIFY(!detail.routeInfo);     // an array
    QVERIFY(!detail.tAgencyInfo);   // empty
    QVERIFY(!detail.cancelAble);

    // A text, a null and a missing key all clear their part, including the orderInfo set just
    // before.
    detail.updateWithDictionary(object(R"({"order_info":"WD1","lxs_info":null})"));
    QVERIFY(!detail.orderInfo && !detail.routeInfo && !detail.tAgencyInfo);
}

void TstOrderModels::orderListPagesAreAppended()
{
    OrderInfoList list;
    auto first = reply(read(QStringLiteral("order-list-first-page.json")));
    QCOMPARE(RespondDataHelper::parseRespondRequest(first.get(), &list), 0);
    QCOMPARE(list.nextPage, 2);
    // Rows are added to those already held: 2 from the first page and 1 from this one make 3. The
    // last page brings nextPage 0.
    list.updateWithDictionary(object(read(QStringLiteral("order-list-last-page.json"))));
    QCOMPARE(list.total, 3);
    QCOMPARE(list.nextPage, 0);
    QCOMPARE(list.orderList.size(), 3);
    QCOMPARE(dump(list.orderList[0]), QStringLiteral("WD2025001205|10023|3038|0|cancelled|已取消|http://127.0.0.1/pic/city-1.png|"
                                                     "贵阳6天5晚自由行|2|1|2025-12-10T05:46:40.000Z|6200"));
    QCOMPARE(dump(list.orderList[1]), QStringLiteral("WD2025001204|10017|3003|3|open|无效订单|-|迪拜哈利法塔5日跟团游|1|0|"
                                                     "2025-12-09T05:46:40.500Z|12800"));
    // section keeps fields 0 to 4: order, route, agency, status and the cancelled flag.
    QCOMPARE(dump(list.orderList[2]).section(QLatin1Char('|'), 0, 4), QStringLiteral("WD2025001203|10011|3015|2|open"));

    // A page whose rows are no array appends nothing but still moves the cursor.
    list.updateWithDictionary(object(read(QStringLiteral("order-list-without-rows.json"))));
    QCOMPARE(list.orderList.size(), 3);
    QCOMPARE(list.nextPage, 3);

    // The result points into orderList itself, so it may dangle once another page is appended; an
    // unknown number gives null.
    QVERIFY(list.orderWithID(QStringLiteral("WD2025001204")) == &list.orderList[1]);
    QVERIFY(!list.orderWithID(QStringLiteral("WD2025001299")));
}

void TstOrderModels::orderListErrorLeavesTheList()
{
    OrderInfoList list(object(read(QStringLiteral("order-list-first-page.json"))));
    // The reply carries a row and nextpage 0 beside the error. Neither may be used: the 2 rows and
    // page 2 stay, so the same page can be asked for again.
    auto r = reply(R"({"error":503,"nextpage":0,"list":[{"orderid":"X"}]})");
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &list), 503);
    QCOMPARE(list.orderList.size(), 2);
    QCOMPARE(list.nextPage, 2);
    QVERIFY(TestContext::logLines().join('\n').contains(QStringLiteral("解析返回的 订单列表出错，Error Code: 503")));
}

void TstOrderModels::cancelledFlagAndDates_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<qint64>("addedMs");
    // The flag works in reverse: absent, null, 0 and "0" mean cancelled, while 1, "2" and 5 mean
    // open, so an empty row is a cancelled order.
    QTest::newRow("no flag, no time") << QByteArray("{}") << true << qint64(0);
    QTest::newRow("flag 0, time as text") << QByteArray(R"({"flag":0,"addtime":"1700000000"})") << true << qint64(1700000000000);
    QTest::newRow("flag \"0\", time as number") << QByteArray(R"({"flag":"0","addtime":1700000000})") << true << qint64(1700000000000);
    QTest::newRow("flag null, time null") << QByteArray(R"({"flag":null,"addtime":null})") << true << qint64(0);
    // addtime is in seconds and may have a fraction: 1700000000.25 times 1000 gives 1700000000250
    // milliseconds. Reading it as an integer would lose the 250.
    QTest::newRow("flag 1, fraction") << QByteArray(R"({"flag":1,"addtime":"1700000000.25"})") << false << qint64(1700000000250);
    QTest::newRow("flag \"2\"") << QByteArray(R"({"flag":"2","addtime":0})") << false << qint64(0);
    QTest::newRow("flag 5, time not a number") << QByteArray(R"({"flag":5,"addtime":"soon"})") << false << qint64(0);
}

void TstOrderModels::cancelledFlagAndDates()
{
    QFETCH(QByteArray, row);
    const OrderInfo order(object(row));
    // The list and the detail read the same fields in separate classes; one row through both keeps
    // their rules from drifting apart.
    const OrderInfoDetailOrderInfo part(object(row));
    QTEST(order.canceled, "cancelled");
    QTEST(part.canceledByUser, "cancelled");
    QTEST(order.addTime.toMSecsSinceEpoch(), "addedMs");
    QCOMPARE(part.addTime, order.addTime);
}

void TstOrderModels::cancelReply_data()
{
    // The code is the ok value when error is absent or 0 and ok is present, otherwise the error
    // code. Both can be 1, as in "ok 1" and "error 1 is no cancel", so okRead has to tell the two
    // apart.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("okRead");
    QTest::newRow("ok 1") << QByteArray(R"({"error":0,"ok":1})") << 1 << true;
    QTest::newRow("ok -2") << QByteArray(R"({"ok":"-2"})") << -2 << true;
    QTest::newRow("error 1 is no cancel") << QByteArray(R"({"error":1})") << 1 << false;
    QTest::newRow("error 1 with ok 1") << QByteArray(R"({"error":1,"ok":1})") << 1 << false;
    QTest::newRow("error 102") << QByteArray(R"({"error":102})") << 102 << false;
    QTest::newRow("no ok") << QByteArray(R"({"error":0})") << 0 << false;
    QTest::newRow("empty body") << QByteArray() << -7770 << false;
}

void TstOrderModels::cancelReply()
{
    QFETCH(QByteArray, body);
    auto r = reply(body, QStringLiteral("http://127.0.0.1:9/app.php?c=ios_account&m=cancel_order&orderid=1&token=secret"));
    // Starts as true, so the rows expecting false show that the call clears it and does not just
    // leave it alone.
    bool okRead = true;
    QTEST(RespondDataHelper::parseCancelOrderRespondRequest(r.get(), &okRead), "code");
    QTEST(okRead, "okRead");
}

// Runs with a QCoreApplication, which is enough for models and replies; a test that needs windows
// or fonts would call for QTEST_MAIN.
QTEST_GUILESS_MAIN(TstOrderModels)
#include "tst_order_models.moc"
