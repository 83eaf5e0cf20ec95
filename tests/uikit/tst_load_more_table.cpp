// The load-more table of the paged lists, driven by dragging a real table in a window: the
// footer's states while pulling up and on release, the load request, the loading inset, the
// page's arrival and the end of the list.
#include "KitTestTools.h"
#include "support/TestContext.h"

#include "platform/ui/PhoneWindow.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "uikit/KitResources.h"
#include "uikit/LoadMoreTableFooterDelegate.h"
#include "uikit/LoadMoreTableFooterView.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"

#include <QLabel>
#include <QtTest>
#include <memory>

namespace {
// Content heights in the cases follow from this: 20 rows make 880 points, 3 rows make 132.
constexpr int kRowHeight = 44;

// A paged list screen wired to its table the way every list of the program is.
class PagedList final : public ViewController, public TableViewDataSource, public LoadMoreTableFooterDelegate {
public:
    explicit PagedList(int rows) : rows_(rows) {}

    int numberOfRowsInSection(TableView *, int) override { return rows_; }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        // A cell is built only when the table has none to reuse. The text is set on both paths,
        // because a reused cell still carries the text of the row it showed before.
        TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Row"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("Row"));
        // Rows count from 0, so row 0 reads "线路 1".
        cell->textLabel()->setText(QStringLiteral("线路 %1").arg(indexPath.row + 1));
        return cell;
    }

    void loadMoreTableFooterDidTriggerRefresh(LoadMoreTableFooterView *) override
    {
        // The flag stays set until pageArrived() clears it. In between,
        // loadMoreTableFooterDataSourceIsLoading() answers true.
        table->setReloading(true);
        ++requests;
    }
    // Answers from the table's own flag, so a case can pretend that a page is loading just by
    // calling table->setReloading(true), as pullAndRelease() does.
    bool loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *) override { return table->reloading(); }

    // The next page has arrived with these rows; hasMore: its cursor is above 0.
    void pageArrived(int added, bool hasMore)
    {
        // The count must grow before reloadData(), since the table learns of the new rows through
        // numberOfRowsInSection().
        rows_ += added;
        table->reloadData();
        table->setReloading(false);
        table->loadMoreFooterView()->loadMoreScrollViewDataSourceDidFinishedLoading(table);
        // Set after the finish call, so the page's own answer decides whether the footer shows. A
        // hidden footer is skipped by both handlers in viewDidLoad(), which is what stops further
        // loads at the end of the list.
        table->loadMoreFooterView()->setHidden(!hasMore);
    }

    // Null until viewDidLoad() has run. The screen's view is passed as its parent.
    UITableViewWithLoadMoreFoot *table = nullptr;
    int requests = 0;

protected:
    void viewDidLoad() override
    {
        table = new UITableViewWithLoadMoreFoot(view()->rect(), TableView::Style::Plain, view());
        table->setRowHeight(kRowHeight);
        table->setDataSource(this);
        table->loadMoreFooterView()->setDelegate(this);
        LoadMoreTableFooterView *footer = table->loadMoreFooterView();
        // The screen is the context object of the connection, so Qt drops the connection when the
        // screen is destroyed and the lambda can't run on a dead one.
        QObject::connect(table, &ScrollView::scrolled, this, [this, footer] {
            if (!footer->isHidden())
                footer->loadMoreScrollViewDidScroll(table);
        });
        // Scrolling and letting go are reported apart: the footer changes its state while the
        // finger moves, but a request is expected only on release.
        QObject::connect(table, &ScrollView::draggingEnded, this, [this, footer] {
            if (!footer->isHidden())
                footer->loadMoreScrollViewDidEndDragging(table);
        });
        // Comes last, when the row height, data source and footer delegate are all in place.
        table->reloadData();
    }

private:
    // The total over the pages so far, not the size of the last page.
    int rows_;
};

// A finger on the table: press, moves, release.
class Finger {
public:
    // The press is sent on construction, at a point in the area's coordinates. No destructor lifts
    // the finger, so a case has to call release() itself.
    Finger(QWidget *area, const QPoint &at) : area_(area), at_(at)
    {
        // childAt() gives the visible child under the point, or null where there is none; then the
        // area itself takes the events. The target is chosen once, so moves and the release go to
        // the widget that got the press, even after the content has scrolled.
        target_ = area->childAt(at) ? area->childAt(at) : area;
        UiTestTools::send(area_, target_, QEvent::MouseButtonPress, at_, Qt::LeftButton, Qt::LeftButton);
    }
    // Negative dy drags up. The way is split into steps, so the table sees a drag and not one
    // jump.
    void moveBy(int dy, int steps = 10)
    {
        const QPoint from = at_;
        // Positions are reckoned from the start of the move, so integer rounding doesn't add up:
        // for dy = -65 the first step is at -6 and the tenth at exactly -65. A move has no button
        // of its own; the held left button is passed in the buttons state.
        for (int i = 1; i <= steps; ++i)
            UiTestTools::send(area_, target_, QEvent::MouseMove, from + QPoint(0, dy * i / steps), Qt::NoButton,
                               Qt::LeftButton);
        // The next moveBy() goes on from here, which lets a case drag up and then partly back
        // under one press.
        at_ = from + QPoint(0, dy);
    }
    void release() { UiTestTools::send(area_, target_, QEvent::MouseButtonRelease, at_, Qt::LeftButton, Qt::NoButton); }

private:
    QWidget *area_;
    QWidget *target_;
    QPoint at_;
};

// The footer's texts for its Normal, ReleaseToLoad and Loading states, in this order.
const QString kNormal = QStringLiteral("上拉加载更多...");
const QString kRelease = QStringLiteral("松开后加载...");
const QString kLoading = QStringLiteral("加载中...");
}

class TestLoadMoreTable final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { KitTestTools::prepareKit(); }
    // Qt Test runs init() and cleanup() around each data row too, so the rows of pullAndRelease()
    // don't share a context.
    void init() { context_ = std::make_unique<TestContext>(); }
    void cleanup() { KitTestTools::endCase(window_, context_); }

    void aNewFooterRestsUnderTheContent()
    {
        PagedList *list = show(20);
        LoadMoreTableFooterView *footer = list->table->loadMoreFooterView();
        // state() is compared as an int, hence the cast: QCOMPARE needs the same type on both
        // sides.
        QCOMPARE(footer->state(), int(LoadMoreTableFooterView::Normal));
        QCOMPARE(footer->statusLabel()->text(), kNormal);
        QVERIFY(!footer->isArrowHidden());
        QCOMPARE(footer->arrowRotation(), 180.0);
        QVERIFY(!footer->activityView()->isAnimating());
        QCOMPARE(footer->width(), list->table->width());
        // 20 rows are taller than the table, so the footer begins where they end, at 880.
        QCOMPARE(footer->contentTop(), 20 * kRowHeight);
        list->table->setContentOffset(QPoint(0, 100));
        // contentTop() is measured in the content, y() in what is on screen: scrolled by 100, the
        // footer's top is at 880 - 100 = 780.
        QCOMPARE(footer->y(), 20 * kRowHeight - 100);

        // show() replaces window_ and so destroys the first window; the pointers taken from the
        // first screen are not used after this. The 132 points of 3 rows don't fill the table, so
        // the footer starts at the table's lower edge instead.
        PagedList *shortList = show(3);
        QCOMPARE(shortList->table->loadMoreFooterView()->contentTop(), shortList->table->height());
    }

    void pullAndRelease_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pull");      // points dragged up from the resting offset
        QTest::addColumn<int>("backTo");    // then back to this pull before releasing; -1: not
        QTest::addColumn<bool>("loading");  // the list reports a page already loading
        QTest::addColumn<int>("stateWhileDragging");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("stateAfter");
        // Held as ints, because the columns are declared as int and QFETCH requires the type it
        // was declared with.
        const int normal = LoadMoreTableFooterView::Normal, release = LoadMoreTableFooterView::ReleaseToLoad,
                  loading = LoadMoreTableFooterView::Loading;
        QTest::newRow("short of the trigger") << 20 << 30 << -1 << false << normal << 0 << normal;
        QTest::newRow("past the trigger loads") << 20 << 80 << -1 << false << release << 1 << loading;
        // At 65 the footer already offers to load, but release asks for nothing and leaves the
        // state at ReleaseToLoad. A load needs a pull beyond 65.
        QTest::newRow("exactly at the trigger does not load") << 20 << 65 << -1 << false << release << 0 << release;
        // The finger goes up 80 and down 50 without lifting. The state follows it back to Normal,
        // so the release requests nothing.
        QTest::newRow("past, then back short") << 20 << 80 << 30 << false << normal << 0 << normal;
        QTest::newRow("a page already loading") << 20 << 80 << -1 << true << normal << 0 << normal;
        // 3 rows can't scroll, so the resting offset is 0, and here a pull of only 10 is enough.
        QTest::newRow("short content: any pull loads") << 3 << 10 << -1 << false << release << 1 << loading;
    }
    void pullAndRelease()
    {
        QFETCH(int, rows);
        QFETCH(int, pull);
        QFETCH(int, backTo);
        QFETCH(bool, loading);
        QFETCH(int, stateWhileDragging);
        QFETCH(int, requests);
        QFETCH(int, stateAfter);
        PagedList *list = show(rows);
        UITableViewWithLoadMoreFoot *table = list->table;
        LoadMoreTableFooterView *footer = table->loadMoreFooterView();
        // Set before the offset changes, so that the footer finds the flag in place whenever it
        // asks its delegate.
        table->setReloading(loading);
        // The furthest offset without a pull: 880 less the table's height for 20 rows, and 0 for
        // 3.
        const int resting = table->maximumOffset().y();
        table->setContentOffset(QPoint(0, resting));

        Finger finger(table->viewport(), QPoint(160, 300));
        finger.moveBy(-pull);
        // The content must follow the finger point for point even past its end. The pulls in the
        // data rows count on this.
        QCOMPARE(table->contentOffset().y(), resting + pull);
        if (backTo >= 0)
            finger.moveBy(pull - backTo);
        // Checked with the finger still down, since the release may change the state.
        QCOMPARE(footer->state(), stateWhileDragging);
        finger.release();
        QCOMPARE(list->requests, requests);
        QCOMPARE(footer->state(), stateAfter);
        const QString expectedText = stateAfter == LoadMoreTableFooterView::Loading ? kLoading
                                     : stateAfter == LoadMoreTableFooterView::Normal ? kNormal : kRelease;
        QCOMPARE(footer->statusLabel()->text(), expectedText);
        QCOMPARE(footer->activityView()->isAnimating(), stateAfter == LoadMoreTableFooterView::Loading);
        QCOMPARE(footer->isArrowHidden(), stateAfter == LoadMoreTableFooterView::Loading);
        if (stateAfter == LoadMoreTableFooterView::Loading) {
            // The loading line stays in view: the content rests 60 points past its end.
            QCOMPARE(table->contentInset().bottom(), 60);
            // Polled while events run, because the offset may still be on its way after the
            // release.
            QTRY_COMPARE(table->contentOffset().y(), table->maximumOffset().y());
            // The inset counts as content: 880 + 60 less the table's height for 20 rows. For 3
            // rows 192 is less than the height, so the offset stays at 0.
            QCOMPARE(table->maximumOffset().y(), std::max(0, rows * kRowHeight + 60 - table->height()));
        } else {
            QCOMPARE(table->contentInset().bottom(), 0);
            QTRY_COMPARE(table->contentOffset().y(), resting);
        }
    }

    // Loading, then the page arrives: back to normal with the footer hidden until the list
    // shows it (there is a further page); at the end of the list it stays hidden and pulls
    // no longer load.
    void pageArrivesThenEndOfList()
    {
        PagedList *list = show(20);
        UITableViewWithLoadMoreFoot *table = list->table;
        LoadMoreTableFooterView *footer = table->loadMoreFooterView();
        pullToLoad(table);
        QCOMPARE(list->requests, 1);

        // While loading, scrolling keeps the bottom inset of 60.
        table->setContentInset(QMargins());
        // The inset was just cleared by hand. Dragging down by 40 makes the table report
        // scrolling, and the footer, still Loading, has to put the 60 back.
        Finger finger(table->viewport(), QPoint(160, 300));
        finger.moveBy(40);
        QCOMPARE(table->contentInset().bottom(), 60);
        finger.release();
        // A release during a load must not ask for a second page.
        QCOMPARE(list->requests, 1);

        list->pageArrived(20, true);
        QCOMPARE(footer->state(), int(LoadMoreTableFooterView::Normal));
        QCOMPARE(footer->statusLabel()->text(), kNormal);
        QVERIFY(!footer->activityView()->isAnimating());
        QVERIFY(!footer->isHidden());
        // Polled, unlike the state and text above, which must be right as soon as pageArrived()
        // returns.
        QTRY_COMPARE(table->contentInset().bottom(), 0);
        QTRY_COMPARE(footer->contentTop(), 40 * kRowHeight);

        pullToLoad(table);
        QCOMPARE(list->requests, 2);
        list->pageArrived(5, false);
        QVERIFY(footer->isHidden());
        // The footer is hidden, so the same pull that loaded twice before no longer reaches it and
        // the count stays at 2.
        pullToLoad(table);
        QCOMPARE(list->requests, 2);
        QCOMPARE(footer->state(), int(LoadMoreTableFooterView::Normal));
    }

    void setStateFlipsTheArrow()
    {
        // A footer without table or delegate: setState() alone must change what it shows.
        LoadMoreTableFooterView footer(QRect(0, 0, 320, 460));
        footer.setState(LoadMoreTableFooterView::ReleaseToLoad);
        // Polled, as the arrow may take time to turn. After Loading, further down, the angle is
        // compared at once: the arrow has to come back already at 180.
        QTRY_COMPARE(footer.arrowRotation(), 0.0);
        footer.setState(LoadMoreTableFooterView::Normal);
        QTRY_COMPARE(footer.arrowRotation(), 180.0);
        footer.setState(LoadMoreTableFooterView::Loading);
        QVERIFY(footer.isArrowHidden());
        footer.setState(LoadMoreTableFooterView::Normal);
        QVERIFY(!footer.isArrowHidden());
        QCOMPARE(footer.arrowRotation(), 180.0);
        footer.setState(7);  // kept, with nothing shown changed
        QCOMPARE(footer.state(), 7);
        QCOMPARE(footer.statusLabel()->text(), kNormal);
    }

private:
    PagedList *show(int rows)
    {
        window_ = std::make_unique<PhoneWindow>();
        auto *list = new PagedList(rows);
        window_->setRootViewController(list);
        window_->show();
        // QVERIFY can't be used here, since it returns without a value and this function returns a
        // pointer. qFatal() ends the whole test program.
        if (!QTest::qWaitForWindowExposed(window_.get()))
            qFatal("window not exposed");
        return list;
    }

    // Starts from the resting offset and pulls 90, beyond the 65 a load needs. Whether a request
    // follows is left to the caller to check.
    static void pullToLoad(UITableViewWithLoadMoreFoot *table)
    {
        table->setContentOffset(QPoint(0, table->maximumOffset().y()));
        Finger finger(table->viewport(), QPoint(160, 300));
        finger.moveBy(-90);
        finger.release();
    }

    // Declared before the window so that it outlives it: members are destroyed in reverse order.
    std::unique_ptr<TestContext> context_;
    std::unique_ptr<PhoneWindow> window_;
};

QTEST_MAIN(TestLoadMoreTable)
#include "tst_load_more_table.moc"
