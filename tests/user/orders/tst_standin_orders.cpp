// The stand-in's order form check ("order_result") over HTTP, logged in as the demo user: each
// refusal code from a form that is right but for one field, the unrounded total, and the
// one-use post code.
#include "OrdersRig.h"
#include "RouteCatalog.h"
#include "StandInOrders.h"
#include "core/BusiManager.h"
#include "core/ServiceCall.h"
#include "support/OnlineTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// rightForm() also writes this id as the text "10002", so the two have to be changed together.
constexpr int kRoute = 10002;
using Fields = QList<QPair<QString, QString>>;
}

// rightForm() fetches a post code through OrderAdd and builds a form that the check accepts; the
// tests then change or repeat that form and send it through OrderResult. Both steps go through
// call().
class TstStandInOrders : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { rig_.reset(); }

    void orderFormChecks_data();
    void orderFormChecks();
    void postCodeServesOneOrder();

private:
    QJsonObject call(ServiceCall c, const ServiceParams &params, const Fields &form = {});
    // A right order form for two adults and one child at the deluxe type's first date.
    Fields rightForm();

    std::unique_ptr<OrdersRig> rig_;
};

void TstStandInOrders::init()
{
    rig_ = std::make_unique<OrdersRig>();
    QVERIFY(rig_->ok());
    QVERIFY(rig_->logIn());
}

// Sends the form fields as post values and waits up to 10 seconds. A timeout or a failed request
// gives an empty object, which is why the tests read "error" with a default of -1: a missing reply
// must not look like success, which is 0.
QJsonObject TstStandInOrders::call(ServiceCall c, const ServiceParams &params, const Fields &form)
{
    AnswerWaiter waiter;
    auto request = ServiceCalls::request(c, params);
    for (const auto &[key, value] : form)
        request->setPostValue(key, value);
    request->setDelegate(&waiter);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(request);
    if (!QTest::qWaitFor([&waiter] { return waiter.answered; }, 10000) || waiter.failed)
        return {};
    return QJsonDocument::fromJson(request->responseData()).object();
}

Fields TstStandInOrders::rightForm()
{
    // This call comes first because its reply carries the post code that the form has to send
    // back.
    const QJsonObject data = call(ServiceCall::OrderAdd, {{QStringLiteral("line_id"), kRoute}, {QStringLiteral("lxs_id"), 3001}});
    const StandInRoute &route = *rig_->service().state<RouteCatalog>().route(kRoute);
    const StandInOrders::PriceType deluxe = StandInOrders::priceTypes(route).at(1);
    const StandInOrders::DatePrice date = StandInOrders::datePrices(route, deluxe, rig_->service().now().date()).first();
    // Prices are written in fixed notation, since one with an exponent is refused with 301. The
    // total is two adult prices plus one child price, matching adult_num and child_num.
    return {{"line_id", "10002"}, {"type_id", "2"}, {"lxs_id", "3001"},
            {"adult_price", QString::number(date.adult, 'f', 1)}, {"child_price", QString::number(date.child, 'f', 1)},
            {"adult_num", "2"}, {"child_num", "1"}, {"totalmoney", QString::number(date.adult * 2 + date.child, 'f', 2)},
            {"truename", "游客甲"}, {"mobiletel", "13800138000"}, {"start_time", date.date},
            {"post_code", QString::number(data.value(QLatin1String("post_code")).toInt())}};
}

void TstStandInOrders::orderFormChecks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");  // "-" drops the field; "+N" adds N to the number sent
    QTest::addColumn<int>("error");
    QTest::newRow("right") << QString() << QString() << 0;
    QTest::newRow("no name") << "truename" << "-" << 301;
    QTest::newRow("empty mobile") << "mobiletel" << "" << 301;
    QTest::newRow("price with an exponent") << "adult_price" << "3.95e+03" << 301;
    QTest::newRow("no adult") << "adult_num" << "0" << 301;
    QTest::newRow("another agency") << "lxs_id" << "3002" << 301;
    QTest::newRow("unknown post code") << "post_code" << "99" << 301;
    QTest::newRow("mobile of 10 digits") << "mobiletel" << "1380013800" << 302;
    QTest::newRow("mobile with a letter") << "mobiletel" << "1380013800a" << 302;
    QTest::newRow("e-mail without domain") << "user_email" << "a@b" << 303;
    QTest::newRow("e-mail with plus") << "user_email" << "a+b@x-y.com" << 0;
    QTest::newRow("date not offered") << "start_time" << "1999-01-01" << 305;
    QTest::newRow("adult price changed") << "adult_price" << "+1" << 306;
    QTest::newRow("total off by a cent") << "totalmoney" << "+0.02" << 306;
    // The total gets a third decimal, for example 100.00 becoming 100.004, and is still accepted,
    // while the row above shows that a difference of 0.02 is refused.
    QTest::newRow("total unrounded") << "totalmoney" << "+0.004" << 0;
}

void TstStandInOrders::orderFormChecks()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    Fields form = rightForm();
    bool found = false;
    for (auto it = form.begin(); it != form.end(); ++it) {
        if (it->first != key)
            continue;
        found = true;
        // Erasing invalidates the iterator, so the loop must be left right away, as the break
        // below does.
        if (value == QLatin1String("-"))
            form.erase(it);
        else if (value.startsWith(QLatin1Char('+')))
            it->second = QString::number(it->second.toDouble() + value.mid(1).toDouble(), 'f', 3);
        else
            it->second = value;
        break;
    }
    // Fields that the right form lacks, such as user_email, are appended. The empty key of the
    // "right" row leaves the form untouched.
    if (!found && !key.isEmpty())
        form.append({key, value});
    const QJsonObject reply = call(ServiceCall::OrderResult, {}, form);
    QTEST(reply.value(QLatin1String("error")).toInt(-1), "error");
    // An accepted form must also have been stored, under the id given in the reply and for the
    // user who is logged in.
    if (reply.value(QLatin1String("error")).toInt() == 0)
        QVERIFY(rig_->service().state<StandInOrders>().find(1001, reply.value(QLatin1String("orderid")).toString()));
}

void TstStandInOrders::postCodeServesOneOrder()
{
    const Fields form = rightForm();
    QCOMPARE(call(ServiceCall::OrderResult, {}, form).value(QLatin1String("error")).toInt(-1), 0);
    QCOMPARE(call(ServiceCall::OrderResult, {}, form).value(QLatin1String("error")).toInt(-1), 304);
    // Six are the five demo orders and the one just made, so the refused repeat stored nothing.
    QCOMPARE(rig_->service().state<StandInOrders>().list(1001).size(), 6);
    // A new order form hands out a new code.
    QCOMPARE(call(ServiceCall::OrderResult, {}, rightForm()).value(QLatin1String("error")).toInt(-1), 0);
}

QTEST_MAIN(TstStandInOrders)
#include "tst_standin_orders.moc"
