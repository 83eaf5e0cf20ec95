// The one rule by which paged lists take their next page: rows listed already (by key) and
// repeats within the page are left out, rows without a key always go in, order is kept, and a
// page of tens of thousands of rows goes in at once.
#include "model/OrderInfoList.h"
#include "model/PageMerge.h"
#include "model/TravelAgencyList.h"
#include "model/WandeloList.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {
struct Row {
    int id = 0;
    QString name;
};

QList<int> ids(const QList<Row> &rows)
{
    QList<int> out;
    for (const Row &r : rows)
        out << r.id;
    return out;
}

QList<Row> rows(const QList<int> &ids)
{
    QList<Row> out;
    for (int id : ids)
        out.append(Row{id, QString::number(id)});
    return out;
}

QJsonObject pageOf(const QString &key, int from, int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{key, from + i}});
    return {{QStringLiteral("list"), list}};
}
}

class TstPageMerge : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void shiftedPagesInTheLists();
    void hugePageIsLinear();
};

void TstPageMerge::rule_data()
{
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QList<int>>("page");
    QTest::addColumn<QList<int>>("merged");
    QTest::newRow("first page") << QList<int>{} << QList<int>{3, 1, 2} << QList<int>{3, 1, 2};
    QTest::newRow("next page") << QList<int>{1, 2} << QList<int>{3, 4} << QList<int>{1, 2, 3, 4};
    QTest::newRow("page shifted by two") << QList<int>{1, 2, 3, 4} << QList<int>{3, 4, 5, 6} << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("repeats within the page") << QList<int>{1} << QList<int>{2, 2, 1, 3, 2} << QList<int>{1, 2, 3};
    QTest::newRow("rows without a key") << QList<int>{0, 1} << QList<int>{0, 1, 0} << QList<int>{0, 1, 0, 0};
    QTest::newRow("empty page") << QList<int>{1} << QList<int>{} << QList<int>{1};
}

void TstPageMerge::rule()
{
    QFETCH(QList<int>, listed);
    QFETCH(QList<int>, page);
    QFETCH(QList<int>, merged);
    QList<Row> list = rows(listed);
    PageMerge::append(list, rows(page), [](const Row &r) { return r.id; });
    QCOMPARE(ids(list), merged);
    for (const Row &r : list)
        QCOMPARE(r.name, QString::number(r.id));  // the rows themselves, not copies of others
}

// Orders (by order id), agencies (by agency id) and routes (by route id) take a page that
// repeats the end of the last one without listing a row twice.
void TstPageMerge::shiftedPagesInTheLists()
{
    OrderInfoList orders;
    QJsonObject first = pageOf(QStringLiteral("orderid"), 1, 10);
    orders.updateWithDictionary(first);
    QJsonObject second = pageOf(QStringLiteral("orderid"), 9, 10);
    QJsonArray list = second.value(QStringLiteral("list")).toArray();
    list.insert(3, QStringLiteral("not an order"));
    list.insert(0, QJsonValue());
    second.insert(QStringLiteral("list"), list);
    orders.updateWithDictionary(second);
    QCOMPARE(orders.orderList.size(), 18);
    QCOMPARE(orders.orderList.last().orderID, QStringLiteral("18"));

    TravelAgencyList agencies;
    agencies.updateWithDictionary(pageOf(QStringLiteral("id"), 1, 10));
    agencies.updateWithDictionary(pageOf(QStringLiteral("id"), 6, 10));
    QCOMPARE(agencies.infoList.size(), 15);
    QCOMPARE(agencies.infoList.last().tAgencyId, 15);

    WandeloList routes;
    routes.updateWithDictionary(pageOf(QStringLiteral("line_id"), 10001, 10));
    routes.updateWithDictionary(pageOf(QStringLiteral("line_id"), 10010, 10));
    QCOMPARE(routes.routeList.size(), 19);
    QCOMPARE(routes.routeList.last().routeID, 10019);
}

void TstPageMerge::hugePageIsLinear()
{
    QList<Row> list = rows({1, 2, 3});
    QList<int> page;
    for (int i = 0; i < 200000; ++i)
        page << i + 2;
    QElapsedTimer timer;
    timer.start();
    PageMerge::append(list, rows(page), [](const Row &r) { return r.id; });
    QCOMPARE(list.size(), 200001);
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_GUILESS_MAIN(TstPageMerge)
#include "tst_page_merge.moc"
