// Orders: parsing an order list page and an order detail into their models (envelope, typed
// entry point, every field) against a bare QJsonDocument::fromJson of the same bytes; and
// scrolling a 500-row order list of real order cells, with the number of cells alive.
#include "model/OrderInfoDetail.h"
#include "model/OrderInfoList.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/UiStyle.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"
#include "user/orders/OrderListViewCell.h"

#include "BenchHarness.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Mixes numbers and numeric strings, so a parse has to convert fields and not merely copy them.
// For i = 7 the row has orderid WD2026000007, line_id 10008, lxs_id "3008", typeid 3, flag 0,
// adult_num 4, child_num "1" and totalmoney 3006.5. Flag is 0 for row 0 and then for every seventh
// row.
QJsonObject orderRow(int i)
{
    return {{"orderid", QStringLiteral("WD2026%1").arg(i, 6, 10, QLatin1Char('0'))},
            {"line_id", 10001 + i % 300},
            {"lxs_id", QString::number(3001 + i % 43)},
            {"typeid", i % 4},
            {"flag", i % 7 == 0 ? 0 : 1},
            {"status", QStringLiteral("未处理")},
            {"smallpic", QStringLiteral("http://127.0.0.1:8080/pic/sea-%1.png").arg(1 + i % 3)},
            {"title", QStringLiteral("丽江玉龙雪山+束河古镇+泸沽湖5日独立成团（2人起）第%1号").arg(i)},
            {"addinfo", QString()},
            {"adult_num", 1 + i % 4},
            {"child_num", QString::number(i % 3)},
            {"addtime", QString::number(1765000000 + 3600 * i)},
            {"totalmoney", 2999.5 + i}};
}

// An "orderlist" page of `rows` rows.
QByteArray orderListPage(int rows)
{
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(orderRow(i));
    // The total is three times the rows sent and nextpage is 2, so the reply reads as the first
    // page of a longer list: 10 rows give a total of 30.
    return QJsonDocument(QJsonObject{{"error", 0}, {"total", rows * 3}, {"nextpage", 2}, {"list", list}})
        .toJson(QJsonDocument::Compact);
}

// A fixed reply, so each run parses the same bytes. The sums agree: 2 adults at 3950 and 1 child
// at 3060 make the totalmoney of 10960. The child price and addtime are strings while the other
// amounts are numbers, and contact_tel holds two numbers parted by a space.
QByteArray orderDetail()
{
    const QJsonObject order{{"orderid", "WD2025001201"}, {"adult_price", 3950},   {"child_price", "3060"},
                            {"totalmoney", 10960},       {"adult_num", 2},        {"child_num", 1},
                            {"addtime", "1765000000"},   {"start_time", "2025-12-10"}, {"flag", 1},
                            {"typeid", 0},               {"status", "未处理"}};
    const QJsonObject line{{"typename", "标准价"}, {"smallpic", "http://127.0.0.1:8080/pic/oldtown-3.png"},
                           {"title", "丽江玉龙雪山+束河古镇+泸沽湖5日独立成团（2人起）"}, {"lien_id", 10002},
                           {"from_city", "北京"}, {"addinfo", ""}};
    const QJsonObject agency{{"contact_tel", "010-53382606 01053382606"}, {"title", "北京晨曦国际旅行社"}, {"qq", "80003001"}};
    return QJsonDocument(QJsonObject{{"error", 0}, {"order_info", order}, {"line_info", line}, {"lxs_info", agency}, {"cancel", 1}})
        .toJson(QJsonDocument::Compact);
}

using BenchHarness::runBareJsonParse;
using BenchHarness::runReplyParse;

const QString kOrdersAddress = QStringLiteral("http://127.0.0.1/app.php?c=ios_account&m=orderlist");

void BM_ParseOrderListPage(benchmark::State &state)
{
    // The page is an argument, built once before runReplyParse is entered, so making the JSON
    // cannot fall inside its timing.
    runReplyParse<OrderInfoList>(state, kOrdersAddress, orderListPage(int(state.range(0))));
}
BENCHMARK(BM_ParseOrderListPage)->Arg(10)->Arg(50);

// Uses the same builder and the same row counts as the typed parse, so for equal arguments the two
// results differ by the cost of the envelope and the models.
void BM_BareOrderListPage(benchmark::State &state) { runBareJsonParse(state, orderListPage(int(state.range(0)))); }
BENCHMARK(BM_BareOrderListPage)->Arg(10)->Arg(50);

void BM_ParseOrderDetail(benchmark::State &state) { runReplyParse<OrderInfoDetail>(state, kOrdersAddress, orderDetail()); }
BENCHMARK(BM_ParseOrderDetail);

void BM_BareOrderDetail(benchmark::State &state) { runBareJsonParse(state, orderDetail()); }
BENCHMARK(BM_BareOrderDetail);

// The order list's rows as its screen makes them: reused order cells, 191 points high.
class Orders final : public TableViewDataSource, public TableViewDelegate {
public:
    // Turns all rows into OrderInfo objects up front, so that filling a cell while scrolling reads
    // a ready model and parses no JSON.
    explicit Orders(int rows)
    {
        for (int i = 0; i < rows; ++i) {
            OrderInfo order(orderRow(i));
            order.imgUrl.clear();  // the placeholder: no downloads while scrolling
            list.orderList.append(order);
        }
    }
    int numberOfRowsInSection(TableView *, int) override { return int(list.orderList.size()); }
    // Takes a cell from the reuse pool first and makes one only when the pool gives none or one of
    // another type, since qobject_cast yields null in both cases. The update runs for reused cells
    // too, because they still show the order they held before.
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        auto *cell = qobject_cast<OrderListViewCell *>(table->dequeueReusableCellWithIdentifier(OrderListViewCell::kReuseIdentifier));
        if (!cell) {
            ++created;
            cell = new OrderListViewCell;
        }
        cell->updateWithOrderInfo(list.orderList.at(path.row));
        return cell;
    }
    std::optional<int> heightForRowAtIndexPath(TableView *, const IndexPath &) override { return OrderListViewCell::kHeight; }

    OrderInfoList list;
    // Counts only the cells made with new. Set against the 500 rows, it shows how far reuse goes.
    int created = 0;
};

// Each iteration is one scroll step: the offset moves by the benchmark's argument and, once past
// the end, returns to the top. With rows 191 high in a view of 416, at most four rows can touch
// the view at once.
void scrollOrders(benchmark::State &state, bool paint)
{
    constexpr int kRows = 500;
    // Declared before the table, and so destroyed after it: the table keeps plain pointers to this
    // object as its data source and delegate.
    Orders orders(kRows);
    UITableViewWithLoadMoreFoot table(QRect(0, 0, 320, 416), TableView::Style::Plain);
    table.setSeparatorStyle(TableView::SeparatorStyle::None);
    table.setDataSource(&orders);
    table.setDelegate(&orders);
    table.show();
    // Lets the pending show and layout events run before the end offset is read and the timing
    // starts.
    QCoreApplication::processEvents();
    const int step = int(state.range(0));
    const int end = table.maximumOffset().y();
    // Allocated once and painted over at each step, so the painted runs do not pay for a new image
    // each time.
    QImage frame(table.size(), QImage::Format_ARGB32_Premultiplied);
    int y = 0, most = 0;
    for (auto _ : state) {
        y += step;
        if (y > end)
            y = 0;
        table.setContentOffset(QPoint(0, y));
        if (paint) {
            // The painter lives only inside this block. It has to end before the next step opens
            // another one on the same image.
            QPainter painter(&frame);
            table.render(&painter);
        }
        // Taken after the move, and counts every order cell below the viewport, hidden ones
        // included.
        most = std::max(most, int(table.viewport()->findChildren<OrderListViewCell *>().size()));
    }
    state.counters["cells_alive_max"] = most;
    state.counters["cells_created"] = orders.created;
    state.counters["rows"] = kRows;
}

void BM_ScrollOrderList(benchmark::State &state) { scrollOrders(state, false); }
void BM_ScrollOrderListPainted(benchmark::State &state) { scrollOrders(state, true); }
// A step of 8 or 50 stays within a row's height, while 400 passes two whole rows (382) at each
// step and so exercises the reuse pool hardest.
BENCHMARK(BM_ScrollOrderList)->Arg(8)->Arg(50)->Arg(400);
BENCHMARK(BM_ScrollOrderListPainted)->Arg(8)->Arg(50);

}

int main(int argc, char **argv)
{
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed.
    BenchHarness::preferOffscreen();
    QApplication app(argc, argv);
    UiStyle::apply(app);
    // Needs its name: an unnamed temporary would be destroyed at the end of this statement, before
    // the benchmarks run.
    const BenchHarness::FreshContext context;
    return BenchHarness::runRegistered(argc, argv);
}
