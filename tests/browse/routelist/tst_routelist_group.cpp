// One filter group of the route list's filter panel, driven by taps on its title row and its
// option rows: heights, the arrow, choosing, replacing the options.
#include "browse/routelist/RouteListSelectorGroupCell.h"
#include "browse/routelist/RouteListSelectorSubCellDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "support/TestContext.h"
#include "platform/ui/Button.h"

#include <QLabel>
#include <QtTest>

namespace {

// Takes the panel's place as the cell's delegate. Choices are kept as (row, group tag) pairs in
// the order they come, and opening or closing is only counted, so a test can tell a missing report
// from a doubled one.
class Recorder final : public RouteListSelectorSubCellDelegate {
public:
    void subCellDidSelectedAt(int row, int groupTag) override { chosen.append({row, groupTag}); }
    void groupExpanedStatusChanged() override { ++changes; }
    QList<QPair<int, int>> chosen;
    int changes = 0;
};

// Option i is named prefix plus i and carries the bare index as its second value: options(3) gives
// 选项0, 选项1 and 选项2, and options(0) an empty list. A test that replaces the options passes another
// prefix, so old and new names cannot be confused.
QList<BusiDataProperty> options(int n, const QString &prefix = QStringLiteral("选项"))
{
    QList<BusiDataProperty> list;
    for (int i = 0; i < n; ++i)
        list.append(BusiDataProperty(prefix + QString::number(i), QString::number(i)));
    return list;
}

// The rows of the option table that show the mark of the chosen option.
QList<int> flaggedRows(RouteListSelectorGroupCell &cell)
{
    QList<int> rows;
    TableView *table = cell.subTable();
    // Only rows that have a cell at the moment are looked at. isHidden() asks about the flag
    // itself and not its parents, so the mark can be read while the group is closed too.
    for (const IndexPath &p : table->indexPathsForVisibleRows())
        if (TableViewCell *c = table->cellForRowAtIndexPath(p))
            if (auto *flag = c->contentView()->findChild<ImageView *>(QStringLiteral("selectedFlag")); flag && !flag->isHidden())
                rows.append(p.row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString rowText(RouteListSelectorGroupCell &cell, int row)
{
    // A row without a cell gives an empty text, which makes the caller's comparison fail instead
    // of crashing.
    TableViewCell *c = cell.subTable()->cellForRowAtIndexPath({0, row});
    return c ? c->textLabel()->text() : QString();
}

void click(QWidget *w, const QPoint &at) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at); }

// The row's rectangle is in content coordinates, so the scroll offset is taken off to get a point
// in the viewport. QTest sends the click straight to the widget it is given, without a hit test,
// so the child under the point is looked up first and the point mapped into it. With no child
// there, the viewport gets the click.
void tapOption(RouteListSelectorGroupCell &cell, int row)
{
    TableView *table = cell.subTable();
    const QPoint at(100, table->rectForRowAtIndexPath({0, row}).center().y() - table->contentOffset().y());
    QWidget *target = table->viewport()->childAt(at);
    click(target ? target : table->viewport(), target ? target->mapFrom(table->viewport(), at) : at);
}

}

class TstRouteListGroup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void heights_data();
    void heights();
    void choosingMarksReportsOnceAndCloses();
    void replacedOptionsMoveNameAndMark();

private:
    // The cell in a host as tall as an open group can be, as the panel's row would show it.
    RouteListSelectorGroupCell *makeCell(const QList<BusiDataProperty> &list, int tag = 2);
    std::unique_ptr<TestContext> ctx_;
    std::unique_ptr<QWidget> host_;
    Recorder recorder_;
};

void TstRouteListGroup::init()
{
    ctx_ = std::make_unique<TestContext>();
    // The same test object runs every function and data row, so what the last one recorded must be
    // cleared here.
    recorder_ = Recorder();
    host_ = std::make_unique<QWidget>();
    host_->resize(RouteListSelectorGroupCell::kWidth, 400);
    host_->show();
}

void TstRouteListGroup::cleanup()
{
    // The host goes first and deletes its cell with it, while the context set up before them still
    // exists.
    host_.reset();
    ctx_.reset();
}

// The host owns the cell, so the returned pointer is good until cleanup(). The tag comes back as
// the second number of each recorded choice.
RouteListSelectorGroupCell *TstRouteListGroup::makeCell(const QList<BusiDataProperty> &list, int tag)
{
    auto *cell = new RouteListSelectorGroupCell(QStringLiteral("行程天数"), list, tag, host_.get());
    cell->setDelegate(&recorder_);
    // 300 leaves room for the tallest open group, 265, so the cell does not cut off option rows
    // that a test wants to tap.
    cell->setGeometry(0, 0, RouteListSelectorGroupCell::kWidth, 300);
    cell->show();
    return cell;
}

// A closed group is 40 high and each option adds 40: 3 options give 40 + 3 * 40 = 160, and 5 give
// 240. Six would need 280, which is over the limit of 265, so from there on the height stays put
// and the option table scrolls.
void TstRouteListGroup::heights_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expanded");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("no options") << 0 << 40 << false;
    QTest::newRow("3 options") << 3 << 160 << false;
    QTest::newRow("5 options") << 5 << 240 << false;
    QTest::newRow("6 options") << 6 << 265 << true;
    QTest::newRow("8 options") << 8 << 265 << true;
}

void TstRouteListGroup::heights()
{
    QFETCH(int, count);
    QFETCH(int, expanded);
    QFETCH(bool, scrolls);
    RouteListSelectorGroupCell *cell = makeCell(options(count));
    QCOMPARE(cell->groupTitleBtn()->title(), QStringLiteral("行程天数: "));
    QCOMPARE(cell->groupVisibleHeight(), 40);
    QVERIFY(!cell->isExpanded());

    click(cell->groupTitleBtn(), QPoint(20, 20));
    QVERIFY(cell->isExpanded());
    QCOMPARE(cell->groupVisibleHeight(), expanded);
    QCOMPARE(recorder_.changes, 1);
    // The height is right as soon as the tap returns, but the arrow is polled because it may still
    // be turning.
    QTRY_COMPARE(cell->arrowRotation(), 180.0);
    QCOMPARE(cell->subTable()->maximumOffset().y() > 0, scrolls);

    click(cell->groupTitleBtn(), QPoint(20, 20));
    QVERIFY(!cell->isExpanded());
    QCOMPARE(cell->groupVisibleHeight(), 40);
    QCOMPARE(recorder_.changes, 2);
    QTRY_COMPARE(cell->arrowRotation(), 0.0);
    // Opening and closing alone must not count as a choice.
    QVERIFY(recorder_.chosen.isEmpty());
}

void TstRouteListGroup::choosingMarksReportsOnceAndCloses()
{
    RouteListSelectorGroupCell *cell = makeCell(options(4), 3);
    // A new cell starts with its first option chosen, named in the title row and marked in the
    // table, before any tap.
    QCOMPARE(cell->selectedParamView()->text(), QStringLiteral("选项0"));
    QCOMPARE(flaggedRows(*cell), QList<int>{0});

    click(cell->groupTitleBtn(), QPoint(20, 20));
    tapOption(*cell, 2);
    // The pair is the row, 2, and then the tag given to makeCell, 3. Comparing the whole list also
    // proves that the choice was reported once.
    QCOMPARE(recorder_.chosen, (QList<QPair<int, int>>{{2, 3}}));
    QCOMPARE(cell->currentSelectIndex(), 2);
    QCOMPARE(cell->selectedParamView()->text(), QStringLiteral("选项2"));
    QCOMPARE(flaggedRows(*cell), QList<int>{2});
    QVERIFY(!cell->isExpanded());
    QCOMPARE(recorder_.changes, 2);  // opened, then closed by the choice
    QCOMPARE(cell->groupVisibleHeight(), 40);
}

void TstRouteListGroup::replacedOptionsMoveNameAndMark()
{
    RouteListSelectorGroupCell *cell = makeCell(options(3));
    click(cell->groupTitleBtn(), QPoint(20, 20));
    // The options are replaced while the group is open. It has to stay open and take the height of
    // the new count, here the limit of 265 for 8 options.
    cell->updateWithSubArray(options(8, QStringLiteral("新")), 2);
    QCOMPARE(cell->selectedParamView()->text(), QStringLiteral("新2"));
    QCOMPARE(flaggedRows(*cell), QList<int>{2});
    QCOMPARE(rowText(*cell, 0), QStringLiteral("新0"));
    QVERIFY(cell->isExpanded());
    QCOMPARE(cell->groupVisibleHeight(), 265);

    // An index past the new options names nothing and marks no row.
    cell->updateWithSubArray(options(2), 5);
    QCOMPARE(cell->selectedParamView()->text(), QString());
    QVERIFY(flaggedRows(*cell).isEmpty());
    // Still open, now with two options: 40 + 2 * 40 = 120.
    QCOMPARE(cell->groupVisibleHeight(), 120);
}

QTEST_MAIN(TstRouteListGroup)
#include "tst_routelist_group.moc"
