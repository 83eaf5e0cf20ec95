// The table view: cells only for rows in view and reused while scrolling, scrolling by wheel
// and by dragging, taps that select, layout of sections, grouped cards, the section index, who
// owns the cells, and deleting rows in edit mode.
#include "support/UiTestTools.h"

#include "platform/ui/GroupedTableViewCell.h"
#include "platform/ui/TableSectionIndex.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/UiStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Rows labelled "section-row", made from the reuse pool when it has one.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // Each entry is one section and holds its row count: {3, 2} means two sections with three and
    // two rows. Tests change the list afterwards, but the table keeps its old layout until
    // something makes it ask again, such as reloadData.
    explicit Rows(QList<int> counts) : counts(std::move(counts)) {}
    QList<int> counts;
    // Left unset, heightForRowAtIndexPath answers nullopt and the table falls back on its own
    // height, which the expected numbers in the tests take to be 44.
    std::function<int(const IndexPath &)> height;
    QStringList headerTitles;
    QStringList indexTitles;
    std::function<int(int)> indexSection;
    bool grouped = false;
    int created = 0;
    QList<IndexPath> selected;
    // Left unset, no row can be edited: canEditRowAtIndexPath tests the function before calling
    // it, as calling an empty std::function throws.
    std::function<bool(const IndexPath &)> editable;
    QList<IndexPath> deleted;

    int numberOfSectionsInTableView(TableView *) override { return int(counts.size()); }
    int numberOfRowsInSection(TableView *, int section) override { return counts.value(section); }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell) {
            ++created;
            cell = grouped ? new GroupedTableViewCell(TableViewCell::Style::Default, QStringLiteral("row"))
                           : new TableViewCell(TableViewCell::Style::Default, QStringLiteral("row"));
        }
        // Done for reused cells too, because a card's shape depends on its place in the section
        // and the cell may have served another place before. The cast relies on grouped being set
        // before the table asks for its first cell.
        if (grouped)
            static_cast<GroupedTableViewCell *>(cell)->prepareForTableView(table, path);
        // Set on both paths, since a reused cell still carries the text of the row it showed last.
        // cellsMatchRows reads this text to tell which row a cell was filled for.
        cell->textLabel()->setText(QStringLiteral("%1-%2").arg(path.section).arg(path.row));
        return cell;
    }
    QString titleForHeaderInSection(TableView *, int section) override { return headerTitles.value(section); }
    QStringList sectionIndexTitlesForTableView(TableView *) override { return indexTitles; }
    int sectionForSectionIndexTitle(TableView *, const QString &, int index) override
    {
        return indexSection ? indexSection(index) : index;
    }
    std::optional<int> heightForRowAtIndexPath(TableView *, const IndexPath &path) override
    {
        return height ? std::optional<int>(height(path)) : std::nullopt;
    }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &path) override { selected.append(path); }
    bool canEditRowAtIndexPath(TableView *, const IndexPath &path) override { return editable && editable(path); }
    // Removes the row, as a list screen does.
    void commitEditingStyle(TableView *table, TableViewCellEditingStyle style, const IndexPath &path) override
    {
        if (style != TableViewCellEditingStyle::Delete)
            return;
        deleted.append(path);
        // The count has to drop before the reload, because reloadData asks for the number of rows
        // again and would otherwise lay out the deleted row once more. Later rows then take lower
        // numbers: with row 4 gone, the former row 5 is asked for as row 4.
        --counts[path.section];
        table->reloadData();
    }
};

// Builds a shown table of 320x416, the size behind the arithmetic in the tests. Settings that
// decide which cells are made, such as grouped, must be in rows before the call. The table does
// not own rows; declaring rows before the table makes it outlive the table.
std::unique_ptr<TableView> makeTable(Rows &rows, TableView::Style style = TableView::Style::Plain)
{
    auto table = std::make_unique<TableView>(style);
    table->setFixedSize(320, 416);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->show();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(table.get());
    return table;
}

// Every cell in view shows its own row and sits where that row is.
bool cellsMatchRows(TableView *table)
{
    for (const IndexPath &p : table->indexPathsForVisibleRows()) {
        TableViewCell *cell = table->cellForRowAtIndexPath(p);
        if (cell->textLabel()->text() != QStringLiteral("%1-%2").arg(p.section).arg(p.row))
            return false;
        // A cell's y is measured in the viewport and the row's rectangle in the content, so the
        // offset lies between them. At offset 37, row 1 of a plain table starts at 44 in the
        // content and its cell has to sit at 7.
        if (cell->y() != table->rectForRowAtIndexPath(p).top() - table->contentOffset().y())
            return false;
    }
    return true;
}

int cellWidgets(TableView *table) { return int(table->viewport()->findChildren<TableViewCell *>().size()); }

// Takes device pixels of the image. The callers pass widget coordinates, so the two agree when the
// picture is grabbed at a device pixel ratio of 1.
QColor pixel(const QImage &image, int x, int y) { return image.pixelColor(x, y); }
}

// Each test builds its own table and data source, so no rows, selection or offset carry over to
// the next one. A slot with a _data partner runs once for each row of data.
class TestTableView final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UiStyle::apply(*qApp); }

    void createsCellsOnlyForVisibleRowsAndReusesThem()
    {
        Rows rows({1000});
        auto table = makeTable(rows);
        QCOMPARE(table->contentSize(), QSize(320, 44000));
        QCOMPARE(table->visibleCells().size(), 10);  // 416 / 44, the last one in part
        QCOMPARE(rows.created, 10);
        QVERIFY(cellsMatchRows(table.get()));

        int most = 0;
        // A step of 37 shares no factor with the row height of 44, so the view stops at many
        // different points within a row. At offset 0 it shows rows 0 to 9; at offset 37 it reaches
        // to 453 and shows rows 0 to 10.
        for (int y = 0; y <= 44000 - 416; y += 37) {
            table->setContentOffset(QPoint(0, y));
            most = std::max(most, cellWidgets(table.get()));
            QVERIFY2(cellsMatchRows(table.get()), qPrintable(QString::number(y)));
        }
        table->setContentOffset(table->maximumOffset());
        QVERIFY(table->cellForRowAtIndexPath({0, 999}));
        // Eleven is the most rows a view of 416 can touch, so a run through 1000 rows may make no
        // more cells than that. The next bound counts widgets under the viewport, hidden ones
        // included.
        QVERIFY(rows.created <= 11);
        QVERIFY(most <= 12);
    }

    void scrollsByWheelAndByDragging()
    {
        Rows rows({100});
        auto table = makeTable(rows);
        QSignalSpy scrolled(table.get(), &ScrollView::scrolled);
        QSignalSpy began(table.get(), &ScrollView::draggingBegan);
        QSignalSpy ended(table.get(), &ScrollView::draggingEnded);

        // One notch of the wheel is 120, and here it moves the content by 60. The 480 that follows
        // asks for 240 back and would land at -180, so it stops at 0; unlike a drag, the wheel
        // does not run past the end.
        UiTestTools::wheel(table->viewport(), QPoint(160, 200), -120);
        QCOMPARE(table->contentOffset(), QPoint(0, 60));
        UiTestTools::wheel(table->viewport(), QPoint(160, 200), 480);  // never above the top
        QCOMPARE(table->contentOffset(), QPoint(0, 0));
        QVERIFY(began.isEmpty());

        UiTestTools::drag(table->viewport(), QPoint(160, 350), QPoint(160, 100));
        QCOMPARE(table->contentOffset(), QPoint(0, 250));
        QCOMPARE(began.size(), 1);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toPoint(), QPoint(0, 250));
        QVERIFY(scrolled.size() > 3);
        QVERIFY(rows.selected.isEmpty());  // a drag is no tap
        QVERIFY(cellsMatchRows(table.get()));
    }

    void dragPastTheEndsSpringsBackIntoTheInset()
    {
        Rows rows({3});  // 132 high, shorter than the table
        auto table = makeTable(rows);
        QSignalSpy ended(table.get(), &ScrollView::draggingEnded);
        QPoint whileDragging;
        // The offset is noted just during the drag, because the spring back after the release
        // scrolls too and would overwrite the value to check. Passing this as the receiver is what
        // lets disconnect(this) drop the handler later.
        connect(table.get(), &ScrollView::scrolled, this, [&](const QPoint &p) {
            if (table->isDragging())
                whileDragging = p;
        });

        UiTestTools::drag(table->viewport(), QPoint(160, 300), QPoint(160, 200));
        QCOMPARE(whileDragging, QPoint(0, 100));  // past the end, with the pointer
        QCOMPARE(ended.last().first().toPoint(), QPoint(0, 100));
        QTRY_COMPARE(table->contentOffset(), QPoint(0, 0));

        // The load-more footer's case: an inset set when the drag ends keeps room below.
        connect(table.get(), &ScrollView::draggingEnded, this,
                [&] { table->setContentInset(QMargins(0, 0, 0, 360), 200); });
        UiTestTools::drag(table->viewport(), QPoint(160, 300), QPoint(160, 150));
        // The scroll range ends at the content plus the bottom inset less the table's height: 132
        // + 360 - 416 = 76. The drag went to 150, so the table springs back to 76 instead of 0,
        // because the inset was set while the end of the drag was being reported.
        QCOMPARE(table->maximumOffset(), QPoint(0, 132 + 360 - 416));
        QTRY_COMPARE(table->contentOffset(), QPoint(0, 76));
        // Drops the two lambdas connected with this as receiver; without it the next drag would
        // set the inset again when it ends. The signal spy has a receiver of its own and goes on
        // recording.
        table->disconnect(this);
        table->setContentInset(QMargins(), 300);
        QTRY_COMPARE(table->contentOffset(), QPoint(0, 0));

        UiTestTools::drag(table->viewport(), QPoint(160, 100), QPoint(160, 180));  // pull down at the top
        QCOMPARE(ended.last().first().toPoint(), QPoint(0, -80));
        QTRY_COMPARE(table->contentOffset(), QPoint(0, 0));
        table->setBounces(false);
        UiTestTools::drag(table->viewport(), QPoint(160, 100), QPoint(160, 180));
        QCOMPARE(ended.last().first().toPoint(), QPoint(0, 0));
    }

    void tapSelectsTheRowUnderThePointer_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("row");
        QTest::newRow("first row") << 0 << 10 << 0;
        // Row 3 covers 132 to 175, so 175 is its last point and one more would hit row 4. In the
        // scrolled case 100 + 20 = 120 falls in row 2, and far down 30400 / 44 rounds down to 690.
        QTest::newRow("last point of a row") << 0 << 3 * 44 + 43 << 3;
        QTest::newRow("scrolled") << 100 << 20 << 2;
        QTest::newRow("far down") << 30000 << 400 << (30000 + 400) / 44;
    }
    void tapSelectsTheRowUnderThePointer()
    {
        QFETCH(int, offset);
        QFETCH(int, y);
        QFETCH(int, row);
        Rows rows({1000});
        auto table = makeTable(rows);
        table->setContentOffset(QPoint(0, offset));
        UiTestTools::tap(table->viewport(), QPoint(100, y));
        QCOMPARE(rows.selected, (QList<IndexPath>{IndexPath{0, row}}));
        QVERIFY(table->cellForRowAtIndexPath({0, row})->isSelected());
        QCOMPARE(table->indexPathForSelectedRow(), std::optional<IndexPath>(IndexPath{0, row}));
        table->deselectRowAtIndexPath({0, row}, true);
        QVERIFY(!table->cellForRowAtIndexPath({0, row})->isSelected());
        QVERIFY(!table->indexPathForSelectedRow());
    }

    void selectionFollowsTheRowNotTheCell()
    {
        Rows rows({1000});
        auto table = makeTable(rows);
        UiTestTools::tap(table->viewport(), QPoint(100, 10));
        // At 2000 the first row in view is 45, so the cell of row 0 is free to serve another row.
        // A highlight left on it would then show on a row nobody tapped, so the state has to be
        // set for the row the cell now shows.
        table->setContentOffset(QPoint(0, 2000));  // the selected cell goes to the pool
        for (TableViewCell *cell : table->visibleCells())
            QVERIFY(!cell->isSelected());
        table->setContentOffset(QPoint(0, 0));
        QVERIFY(table->cellForRowAtIndexPath({0, 0})->isSelected());
        table->setAllowsSelection(false);
        UiTestTools::tap(table->viewport(), QPoint(100, 100));
        QCOMPARE(rows.selected.size(), 1);
    }

    void laysOutSectionsHeadersAndVariableHeights()
    {
        Rows rows({3, 2});
        rows.height = [](const IndexPath &p) { return 30 + 10 * p.row; };
        // The first title looks like markup, which a QLabel in its default automatic mode would
        // take for rich text. The label's text() returns the same string either way, so the text
        // format is checked as well.
        rows.headerTitles = {QStringLiteral("<i>热门</i>"), QStringLiteral("A")};
        auto table = std::make_unique<TableView>();
        table->setFixedSize(320, 416);
        auto *header = new QWidget;
        header->resize(320, 50);
        table->setTableHeaderView(header);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));

        // 50 header + (22 + 30 + 40 + 50) + (22 + 30 + 40)
        QCOMPARE(table->contentSize().height(), 50 + 142 + 92);
        QCOMPARE(table->rectForRowAtIndexPath({1, 1}), QRect(0, 50 + 142 + 22 + 30, 320, 40));
        QCOMPARE(table->indexPathForRowAtPoint(QPoint(5, 50 + 142 + 22 + 30 + 39)), std::optional<IndexPath>(IndexPath{1, 1}));
        QVERIFY(!table->indexPathForRowAtPoint(QPoint(5, 50 + 10)));  // a header
        QCOMPARE(table->cellForRowAtIndexPath({0, 2})->height(), 50);
        QVERIFY(cellsMatchRows(table.get()));
        QCOMPARE(header->geometry(), QRect(0, 0, 320, 50));
        // Default header views show titles as plain text.
        const auto labels = table->viewport()->findChildren<QLabel *>();
        auto titleLabel = std::find_if(labels.begin(), labels.end(),
                                       [](QLabel *l) { return l->text() == QStringLiteral("<i>热门</i>"); });
        QVERIFY(titleLabel != labels.end());
        QCOMPARE((*titleLabel)->textFormat(), Qt::PlainText);
        QCOMPARE((*titleLabel)->geometry(), QRect(0, 50, 320, 22));
    }

    void scrollToRow_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("offset");
        // Row 100 covers 4400 to 4444. Top puts its start at the top; middle puts its centre,
        // 4422, at half the height, 208; bottom puts its end at the lower edge, which gives 4028.
        // None moves no further than needed, so a row below the view ends up as with bottom.
        QTest::newRow("top") << int(TableView::ScrollPosition::Top) << 100 << 4400;
        QTest::newRow("middle") << int(TableView::ScrollPosition::Middle) << 100 << 4400 + 22 - 208;
        QTest::newRow("bottom") << int(TableView::ScrollPosition::Bottom) << 100 << 4444 - 416;
        QTest::newRow("none, below") << int(TableView::ScrollPosition::None) << 100 << 4444 - 416;
        QTest::newRow("none, in view") << int(TableView::ScrollPosition::None) << 3 << 0;
        // Row 199 starts at 8756, but the range ends at 8800 - 416 = 8384, so the row cannot reach
        // the top.
        QTest::newRow("top of the last rows stays in range") << int(TableView::ScrollPosition::Top) << 199 << 8800 - 416;
    }
    void scrollToRow()
    {
        QFETCH(int, position);
        QFETCH(int, row);
        QFETCH(int, offset);
        Rows rows({200});
        auto table = makeTable(rows);
        table->scrollToRowAtIndexPath({0, row}, TableView::ScrollPosition(position), false);
        QCOMPARE(table->contentOffset().y(), offset);
        QVERIFY(table->cellForRowAtIndexPath({0, row}));
    }

    // Headers of a plain table stay pinned at the top: a row brought to the top, or into view
    // from below the view's top, rests below its section's header, not under it.
    void scrolledRowRestsBelowThePinnedHeader()
    {
        Rows rows({3, 30});
        rows.headerTitles = {QStringLiteral("A"), QStringLiteral("B")};
        auto table = makeTable(rows);
        // Row {1, 10} starts at 22 + 132 + 22 + 440 = 616, so the table stops at 594 and leaves 22
        // for the header.
        table->scrollToRowAtIndexPath({1, 10}, TableView::ScrollPosition::Top, false);
        QCOMPARE(table->contentOffset().y(), table->rectForRowAtIndexPath({1, 10}).top() - 22);
        // From 594 the row, which starts at 352, lies above the view. The least move would put it
        // at the very top, where the pinned header covers it, so the offset goes on to 330.
        table->scrollToRowAtIndexPath({1, 4}, TableView::ScrollPosition::None, false);
        QCOMPARE(table->contentOffset().y(), table->rectForRowAtIndexPath({1, 4}).top() - 22);
        QVERIFY(cellsMatchRows(table.get()));
    }

    // Heights changed between beginUpdates and endUpdates move there in an animation, and a
    // scroll asked for meanwhile aims at where the rows come to rest; a change in the number of
    // rows reloads at once.
    void rowHeightChangesAnimate()
    {
        Rows rows({20});
        int tall = 44;
        // The lambda holds tall by reference, so assigning 300 changes what the delegate answers
        // without the table knowing. The empty pair of beginUpdates and endUpdates is what makes
        // the table ask for the heights again.
        rows.height = [&tall](const IndexPath &p) { return p.row == 2 ? tall : 44; };
        auto table = makeTable(rows);
        tall = 300;
        table->beginUpdates();
        table->endUpdates();
        QVERIFY(table->isAnimatingUpdates());
        QCOMPARE(table->rectForRowAtIndexPath({0, 2}).height(), 44);
        QVERIFY(table->cellForRowAtIndexPath({0, 2}));
        QCOMPARE(table->cellForRowAtIndexPath({0, 2})->height(), 44);
        // Row 3 starts at 132 in the old layout and at 388 in the new one. The scroll is asked for
        // while the rows move and has to end at 388; aiming at the old place would leave the view
        // inside the grown row 2.
        table->scrollToRowAtIndexPath({0, 3}, TableView::ScrollPosition::Top, true);
        QVERIFY(table->isAnimatingUpdates());
        QTRY_VERIFY(!table->isAnimatingUpdates());
        QCOMPARE(table->rectForRowAtIndexPath({0, 2}).height(), 300);
        QCOMPARE(table->contentSize().height(), 19 * 44 + 300);
        QTRY_COMPARE(table->contentOffset().y(), 2 * 44 + 300);
        table->setContentOffset(QPoint(0, 0));
        QVERIFY(table->cellForRowAtIndexPath({0, 2}));
        QCOMPARE(table->cellForRowAtIndexPath({0, 2})->height(), 300);
        QVERIFY(cellsMatchRows(table.get()));

        rows.counts = {5};
        table->beginUpdates();
        table->endUpdates();
        QVERIFY(!table->isAnimatingUpdates());
        QCOMPARE(table->numberOfRowsInSection(0), 5);
        QCOMPARE(table->contentSize().height(), 4 * 44 + 300);
    }

    void groupedRowsAreRoundedCardsByPosition()
    {
        Rows rows({1, 3});
        rows.grouped = true;
        auto table = makeTable(rows, TableView::Style::Grouped);
        using P = GroupedTableViewCell::Position;
        const QList<P> expected = {P::Single, P::First, P::Middle, P::Last};
        const QList<IndexPath> paths = {{0, 0}, {1, 0}, {1, 1}, {1, 2}};
        for (int i = 0; i < paths.size(); ++i) {
            auto *cell = static_cast<GroupedTableViewCell *>(table->cellForRowAtIndexPath(paths[i]));
            QCOMPARE(cell->position(), expected[i]);
            QCOMPARE(cell->geometry().left(), 10);
            QCOMPARE(cell->width(), 300);
        }
        QCOMPARE(table->rectForRowAtIndexPath({0, 0}).top(), 20);           // room above the first section
        QCOMPARE(table->rectForRowAtIndexPath({1, 0}).top(), 20 + 44 + 10 + 10);  // footer and header between

        const QImage shot = table->grab().toImage();
        const QColor back = UiStyle::background();
        auto corner = [&](const IndexPath &p, bool top) {
            const QRect r = table->rectForRowAtIndexPath(p);
            // One pixel in from the corner lies outside a rounded card and inside a square one, so
            // the background colour there tells the two apart.
            return pixel(shot, r.left() + 1, top ? r.top() + 1 : r.bottom() - 1);
        };
        auto inside = [&](const IndexPath &p) {
            const QRect r = table->rectForRowAtIndexPath(p);
            return pixel(shot, r.left() + 4, r.center().y());
        };
        QCOMPARE(corner({0, 0}, true), back);    // single: all corners round
        QCOMPARE(corner({0, 0}, false), back);
        QCOMPARE(corner({1, 0}, true), back);    // first: round on top
        QVERIFY(corner({1, 0}, false) != back);  //        square below
        QVERIFY(corner({1, 1}, true) != back);   // middle: square
        QCOMPARE(corner({1, 2}, false), back);   // last: round below
        QCOMPARE(inside({1, 1}), QColor(Qt::white));
        const QRect middle = table->rectForRowAtIndexPath({1, 1});
        QCOMPARE(pixel(shot, middle.center().x(), middle.bottom()), UiStyle::separator());  // line between rows
    }

    void sectionIndexTapScrollsToItsSection_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("shift");  // the data source's index-to-section rule
        QTest::addColumn<int>("section");
        // The shift makes room for a section without an entry in the index. With one such section
        // in front, entry 2 belongs to section 3, so the tap has to go through
        // sectionForSectionIndexTitle instead of using the entry's number.
        QTest::newRow("entry to the same section") << 2 << 0 << 2;
        QTest::newRow("entries after a leading section") << 2 << 1 << 3;
        QTest::newRow("the first entry") << 0 << 1 << 1;
    }
    void sectionIndexTapScrollsToItsSection()
    {
        QFETCH(int, entry);
        QFETCH(int, shift);
        QFETCH(int, section);
        Rows rows({3, 10, 10, 10, 10, 10});
        rows.headerTitles = {QStringLiteral("GPS"), "A", "B", "C", "D", "E"};
        rows.indexTitles = {"A", "B", "C", "D", "E"};
        rows.indexSection = [shift](int index) { return index + shift; };
        auto table = makeTable(rows);
        TableSectionIndex *index = table->sectionIndex();
        QVERIFY(index->isVisible());
        QCOMPARE(index->geometry().right(), table->width() - 1);
        QTest::mouseClick(index, Qt::LeftButton, Qt::NoModifier, index->entryCenter(entry));
        QCOMPARE(table->contentOffset().y(), table->rectForSection(section).top());
        // The section's header is pinned at the top while its rows scroll under it.
        table->setContentOffset(table->contentOffset() + QPoint(0, 100));
        const auto labels = table->viewport()->findChildren<QLabel *>();
        // The row cells have labels under the viewport too, so the header is found by its title; a
        // cell's text, such as 3-0, cannot equal one. A section of ten rows is 462 high, so after
        // 100 more its header is still held at 0.
        auto header = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) {
            return l->isVisible() && l->text() == rows.headerTitles.value(section);
        });
        QVERIFY(header != labels.end());
        QCOMPARE((*header)->y(), 0);
        QVERIFY(rows.selected.isEmpty());
    }

    void lentCellsGoBackAndOwnCellsGo()
    {
        // A screen keeping a cell of its own, and a data source making parentless cells
        // without a reuse identifier.
        struct Mixed : TableViewDataSource {
            QWidget holder;
            QPointer<TableViewCell> kept = new TableViewCell(TableViewCell::Style::Default, QString(), &holder);
            QList<QPointer<TableViewCell>> made;
            int numberOfRowsInSection(TableView *, int) override { return 50; }
            TableViewCell *cellForRowAtIndexPath(TableView *, const IndexPath &p) override
            {
                // Row 0 gets the same cell on each request, with an owner outside the table. The
                // others get a new cell without a parent or an identifier, which nobody but the
                // table is there to delete.
                if (p.row == 0)
                    return kept;
                made.append(new TableViewCell);
                return made.last();
            }
        } source;
        auto table = std::make_unique<TableView>();
        table->setFixedSize(320, 416);
        table->setDataSource(&source);
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));
        QCOMPARE(source.kept->parentWidget(), table->viewport());
        const QPointer<TableViewCell> firstMade = source.made.first();

        table->setContentOffset(QPoint(0, 1000));
        // deleteLater acts when control returns to the event loop, and the test does not go there
        // by itself. Sending the deferred deletes now lets the check on firstMade see the result.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(source.kept);
        QCOMPARE(source.kept->parentWidget(), &source.holder);
        QVERIFY(!firstMade);

        table->setContentOffset(QPoint(0, 0));
        QCOMPARE(source.kept->parentWidget(), table->viewport());
        // A QWidget deletes its children, so the table has to hand the lent cell back before its
        // viewport goes, or the owner's cell would go with it.
        table.reset();
        QVERIFY(source.kept);
        QCOMPARE(source.kept->parentWidget(), &source.holder);

        // The usual shape: the screen owns both the table and the cell, and goes with both.
        auto *screen = new QWidget;
        screen->resize(320, 416);
        auto *inScreen = new TableView(TableView::Style::Plain, screen);
        inScreen->resize(320, 416);
        source.kept->setParent(screen);
        inScreen->setDataSource(&source);
        screen->show();
        QCOMPARE(source.kept->parentWidget(), inScreen->viewport());
        // The cell is a child of the viewport at this point, and the owner it would go back to is
        // itself being destroyed. It still has to end with the screen instead of being left
        // without a parent.
        delete screen;
        QVERIFY(!source.kept);
    }

    // A reload keeps the owner's cells whole: the focused one keeps its row and its focus, and
    // what the focus leaving a cell does meanwhile (a layout, another reload) never hands a cell
    // to a row in the middle of the reload.
    void reloadKeepsTheOwnersCellsWhole()
    {
        struct Form : TableViewDataSource {
            QWidget holder;
            QList<QPointer<TableViewCell>> cells;
            QLineEdit *field = nullptr;
            int rows = 3;
            Form()
            {
                for (int i = 0; i < 3; ++i)
                    cells.append(new TableViewCell(TableViewCell::Style::Default, QString(), &holder));
                field = new QLineEdit(cells.at(1)->contentView());
            }
            int numberOfRowsInSection(TableView *, int) override { return rows; }
            TableViewCell *cellForRowAtIndexPath(TableView *, const IndexPath &p) override { return cells.value(p.row); }
        } form;
        auto table = std::make_unique<TableView>();
        table->setFixedSize(320, 416);
        table->setDataSource(&form);
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));
        table->activateWindow();
        form.field->setFocus();
        QVERIFY(form.field->hasFocus());
        int reloadsOnFocus = 0;
        // Each focus change makes the table lay out again by growing the inset, in the middle of
        // whatever it is doing. The counter adds nested reloads: with 1, the first change reloads
        // and drops it to 0, so a change caused by that reload does not start another. The table
        // is the context, so the connection ends with it.
        connect(qApp, &QApplication::focusChanged, table.get(), [&] {
            table->setContentInset(QMargins(0, 0, 0, table->contentInset().bottom() + 10));
            if (reloadsOnFocus-- > 0)
                table->reloadData();
        });
        const auto whole = [&] {
            for (int r = 0; r < form.rows; ++r) {
                TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{0, r});
                if (!form.cells.at(r) || cell != form.cells.at(r) || cell->parentWidget() != table->viewport() || !cell->isVisible())
                    return false;
            }
            return true;
        };

        for (int round = 0; round < 3; ++round) {
            // Qt takes the focus from a widget that is hidden, so for the field to keep it, the
            // cell has to stay shown through the reload.
            table->reloadData();
            QVERIFY(whole());
            QVERIFY(form.field->hasFocus());
        }
        // The focused row leaves: its cell goes back to the owner, and the layout and reload its
        // focus change asks for run once it has gone.
        form.rows = 1;
        reloadsOnFocus = 1;
        table->reloadData();
        QVERIFY(whole());
        QCOMPARE(table->numberOfRowsInSection(0), 1);
        for (int r = 1; r < 3; ++r) {
            QVERIFY(form.cells.at(r));
            QCOMPARE(form.cells.at(r)->parentWidget(), &form.holder);
        }
        form.rows = 3;
        table->reloadData();
        QVERIFY(whole());
    }

    // Edit mode puts a delete control before the rows that may be edited and moves their content
    // right; a control shows its row's delete button (hiding any other), and pressing that button
    // deletes that row; a tap elsewhere only hides the button; leaving edit mode ends it all.
    void editModeDeletesThroughTheRowsOwnButton()
    {
        Rows rows({30});
        rows.editable = [](const IndexPath &p) { return p.row % 2 == 0; };
        auto table = makeTable(rows);
        // Looks the cell up anew at each use. Scrolling and reloading may give a row another cell,
        // so a pointer kept from before could belong to a different row.
        auto cell = [&table](int row) { return table->cellForRowAtIndexPath({0, row}); };
        const int contentLeft = cell(0)->contentView()->x();
        QVERIFY(!cell(0)->isEditing());

        table->setEditing(true, false);
        QVERIFY(cell(0)->isEditing() && cell(0)->editingControl()->isVisible());
        QCOMPARE(cell(0)->contentView()->x(), contentLeft + TableViewCell::kEditingIndent);
        QVERIFY(!cell(1)->isEditing());
        QCOMPARE(cell(1)->contentView()->x(), contentLeft);
        // Rows that come into view later edit too.
        table->setContentOffset(QPoint(0, 44 * 20));
        // Row 20 was out of view when editing was switched on. Its cell, perhaps one from the
        // pool, has to take the mode from the table and from the delegate's answer for row 20 as
        // it comes in.
        QVERIFY(cell(20)->isEditing() && !cell(21)->isEditing());
        table->setContentOffset(QPoint(0, 0));

        QTest::mouseClick(cell(0)->editingControl(), Qt::LeftButton);
        QVERIFY(cell(0)->isShowingDeleteConfirmation());
        QCOMPARE(cell(0)->deleteConfirmationButton()->text(), QStringLiteral("删除"));
        QVERIFY(cell(0)->contentView()->geometry().right() < cell(0)->deleteConfirmationButton()->x());
        QTest::mouseClick(cell(2)->editingControl(), Qt::LeftButton);
        QVERIFY(!cell(0)->isShowingDeleteConfirmation());
        QVERIFY(cell(2)->isShowingDeleteConfirmation());
        // Row 5 is in view and may not be edited. The tap is used up by hiding the button, so it
        // neither selects nor deletes.
        UiTestTools::tap(table->viewport(), table->rectForRowAtIndexPath({0, 5}).center());
        QVERIFY(!cell(2)->isShowingDeleteConfirmation());
        QVERIFY(rows.selected.isEmpty());
        QVERIFY(rows.deleted.isEmpty());

        QTest::mouseClick(cell(4)->editingControl(), Qt::LeftButton);
        QTest::mouseClick(cell(4)->deleteConfirmationButton(), Qt::LeftButton);
        QCOMPARE(rows.deleted, (QList<IndexPath>{IndexPath{0, 4}}));
        QCOMPARE(table->numberOfRowsInSection(0), 29);
        for (TableViewCell *c : table->visibleCells()) {
            QVERIFY(!c->isShowingDeleteConfirmation());
            // The reload moved the old row 5 up to row 4, so whether a cell edits must follow its
            // new row number and not what it did before the delete.
            QCOMPARE(c->isEditing(), table->indexPathForCell(c)->row % 2 == 0);
        }

        table->setEditing(false, false);
        for (TableViewCell *c : table->visibleCells()) {
            QVERIFY(!c->isEditing());
            QCOMPARE(c->contentView()->x(), contentLeft);
            QVERIFY(!c->editingControl() || c->editingControl()->isHidden());
            QVERIFY(!c->isShowingDeleteConfirmation());
        }
        UiTestTools::tap(table->viewport(), table->rectForRowAtIndexPath({0, 1}).center());
        QCOMPARE(rows.selected, (QList<IndexPath>{IndexPath{0, 1}}));
    }

    void reloadAsksAgainReusesCellsAndKeepsTheOffsetInRange()
    {
        Rows rows({100});
        auto table = makeTable(rows);
        table->setContentOffset(table->maximumOffset());
        const int created = rows.created;
        rows.counts = {5};
        table->reloadData();
        // Five rows are 220 high, less than the table, so the range shrinks to 0 and the old
        // offset of 3984 has to come down to it.
        QCOMPARE(table->contentOffset(), QPoint(0, 0));
        QCOMPARE(table->visibleCells().size(), 5);
        QCOMPARE(rows.created, created);
        QVERIFY(cellsMatchRows(table.get()));
        rows.counts = {};
        table->reloadData();
        QVERIFY(table->visibleCells().isEmpty());
        QCOMPARE(table->contentSize().height(), 0);
    }

    // The table holds its data source and delegate weakly: once they go it shows nothing and
    // a tap reaches nobody.
    void goneDataSourceLeavesAnEmptyTable()
    {
        auto rows = std::make_unique<Rows>(QList<int>{20});
        auto table = makeTable(*rows);
        QVERIFY(!table->visibleCells().isEmpty());
        // The data source goes while the table still shows its rows. The table must notice by
        // itself, as nobody calls setDataSource with null.
        rows.reset();
        QVERIFY(!table->dataSource());
        QVERIFY(!table->delegate());
        table->reloadData();
        QVERIFY(table->visibleCells().isEmpty());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(100, 20));
        QVERIFY(!table->indexPathForSelectedRow());
    }
};

QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
