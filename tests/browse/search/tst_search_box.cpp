// The main page's search box driven through its widgets: the history list under the bar while
// nothing is typed, the typed text first in the results while something is, removing history
// keywords, and searching by a tap or by the search key, which opens the result-mode route list
// against the stand-in service.
#include "browse/mainpage/MainPageTestTools.h"
#include "support/UiTestTools.h"

#include "browse/search/SearchDisplayController.h"
#include "browse/search/SearchKeywordCell.h"
#include "browse/search/WandeloSearchMgr.h"
#include "core/Config.h"
#include "model/CityTable.h"
#include "model/WandeloSearchHistory.h"
#include "platform/ui/Button.h"
#include "uikit/CustomSearchBar.h"

#include <QLineEdit>

using namespace MainPageTestTools;

namespace {
// init() adds kOld first and kNew second, and the tables list the newest first, so a fresh page
// shows kNew above kOld. Both are outside ASCII, so type() enters them as input method commits.
const QString kOld = QStringLiteral("鼓浪屿");
const QString kNew = QStringLiteral("长城");
}

class TstSearchBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void historyShowsWhileNothingIsTyped();
    void typedTextComesFirst();
    void everyRowSearchesWhatItShows_data();
    void everyRowSearchesWhatItShows();
    void removingAHistoryKeyword();
    void searchKey_data();
    void searchKey();
    void draggingTheHistoryPutsTheKeyboardAway();
    void cancelEndsTheSearch();

private:
    [[nodiscard]] CustomSearchBar *bar() const { return m_->page->mainPageView()->searchBar(); }
    [[nodiscard]] TableView *historyTable() const { return m_->page->searchMgr()->historyTable(); }
    [[nodiscard]] TableView *resultsTable() const
    {
        return m_->page->searchDisplayController()->searchResultsTableView();
    }
    [[nodiscard]] bool historyShown() const
    {
        return historyTable()->isVisible() && historyTable()->parentWidget() == m_->page->mainPageView();
    }
    void beginEditing();
    void type(const QString &text);
    void backspace(int times);
    // Rows as "text" for typed text and "text ×" for history rows with their remove button.
    [[nodiscard]] QStringList rows(TableView *table) const;
    [[nodiscard]] SearchKeywordCell *cellShowing(TableView *table, const QString &text, bool withButton) const;

    // Made anew by init() and destroyed by cleanup(), so no widget, text or focus is carried from
    // one test function or data row to the next.
    std::unique_ptr<MainRig> m_;
};

// QtTest runs this before each test function and each data row. The fixed numbers in the tests,
// such as the 320-wide history table, belong to the device kind set here.
void TstSearchBox::init()
{
    DeviceProfile::setCurrent(DeviceProfile::Kind::Phone480);
    m_ = std::make_unique<MainRig>();
    Config::Instance().setCurDepartingCity(CityTable::Instance().getCityByZoneID(350200));
    WandeloSearchHistory::Instance().addKeyword(kOld);
    WandeloSearchHistory::Instance().addKeyword(kNew);
    QVERIFY(m_->show());
}

void TstSearchBox::cleanup() { m_.reset(); }

// A failed check here returns from this helper only, and the calling test runs on, already marked
// as failed. The focus may arrive through the event loop after the click, hence the wait.
void TstSearchBox::beginEditing()
{
    QVERIFY(UiTestTools::click(bar()->textField()));
    QTRY_VERIFY(bar()->isFirstResponder());
}

// Enters the text one QChar at a time, so the box sees each stage of it: 海岛 makes two commits and
// "xm" two key clicks. A character that needs two QChars would be committed in halves, so keep to
// texts without such characters.
void TstSearchBox::type(const QString &text)
{
    if (!bar()->isFirstResponder())
        beginEditing();
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(bar()->textField(), c.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(bar()->textField(), &commit);
        }
    }
}

// Deletes before the cursor and neither begins editing nor waits. Passing the length of the text
// empties the box when the cursor is at its end, where type() leaves it.
void TstSearchBox::backspace(int times)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(bar()->textField(), Qt::Key_Backspace);
}

// Lists only cells on screen, so rows scrolled out of view are missing from the result. A wrong
// text colour adds an entry of its own ahead of the row, which makes the caller's comparison fail
// and shows why.
QStringList TstSearchBox::rows(TableView *table) const
{
    QStringList out;
    for (const IndexPath &path : table->indexPathsForVisibleRows()) {
        auto *cell = qobject_cast<SearchKeywordCell *>(table->cellForRowAtIndexPath(path));
        if (!cell || !cell->isVisible())
            continue;
        const QColor colour = cell->textLabel()->palette().color(QPalette::WindowText);
        const bool history = cell->removeButton() != nullptr;
        // History rows in dark grey, the typed text in black.
        if (colour != (history ? QColor(Qt::darkGray) : QColor(Qt::black)))
            out << QStringLiteral("(wrong colour)");
        out << cell->textLabel()->text() + (history ? QStringLiteral(" ×") : QString());
    }
    return out;
}

// The text alone is not enough to find a row: once kNew is typed, it stands both in the typed row
// and in a history row, and withButton picks between them. The result is null when no such row is
// on screen, so callers check it before use.
SearchKeywordCell *TstSearchBox::cellShowing(TableView *table, const QString &text, bool withButton) const
{
    for (const IndexPath &path : table->indexPathsForVisibleRows()) {
        auto *cell = qobject_cast<SearchKeywordCell *>(table->cellForRowAtIndexPath(path));
        if (cell && cell->textLabel()->text() == text && bool(cell->removeButton()) == withButton)
            return cell;
    }
    return nullptr;
}

void TstSearchBox::historyShowsWhileNothingIsTyped()
{
    QVERIFY(!historyShown());
    beginEditing();
    // Right after the event that began editing, over the dimmed page.
    QTRY_VERIFY(historyShown());
    // The table fills the page below the first 88 pixels: a page 480 high would give it a height
    // of 392.
    QCOMPARE(historyTable()->geometry(), QRect(0, 88, 320, m_->page->mainPageView()->height() - 88));
    QWidget *dimming = m_->page->searchDisplayController()->dimmingView();
    QVERIFY(dimming && dimming->isVisible());
    // Qt keeps sibling widgets in stacking order, the topmost last, so a higher index here means
    // drawn above.
    const QWidgetList stack = m_->page->mainPageView()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(stack.indexOf(historyTable()) > stack.indexOf(dimming));
    QCOMPARE(rows(historyTable()), (QStringList{kNew + " ×", kOld + " ×"}));
    SearchKeywordCell *cell = cellShowing(historyTable(), kNew, true);
    QVERIFY(cell);
    QCOMPARE(cell->removeButton()->geometry(), QRect(240, (cell->height() - 40) / 2, 40, 40));
    QVERIFY(!m_->page->searchDisplayController()->isShowingResults());
}

void TstSearchBox::typedTextComesFirst()
{
    beginEditing();
    QTRY_VERIFY(historyShown());
    // The checks that follow do not wait, so the results must take the place of the history within
    // the text change itself.
    type(QStringLiteral("xm"));
    // Every history keyword follows the text, whether or not it holds it.
    QVERIFY(m_->page->searchDisplayController()->isShowingResults());
    QVERIFY(!historyShown());
    QCOMPARE(rows(resultsTable()), (QStringList{"xm", kNew + " ×", kOld + " ×"}));
    QCOMPARE(m_->page->searchMgr()->keywordOrigin(), QStringLiteral("xm"));
    backspace(1);
    QCOMPARE(rows(resultsTable()), (QStringList{"x", kNew + " ×", kOld + " ×"}));
    // Cleared, the typed row goes and the history comes back under the bar.
    backspace(1);
    QVERIFY(!m_->page->searchDisplayController()->isShowingResults());
    QVERIFY(historyShown());
    QCOMPARE(rows(historyTable()), (QStringList{kNew + " ×", kOld + " ×"}));
}

// Whatever happened in the box before, the row tapped is the keyword searched, and the search
// opens the result-mode list of the current departure city.
void TstSearchBox::everyRowSearchesWhatItShows_data()
{
    // Actions to perform first, separated by | and run from left to right: type:, remove: and
    // search: take the text after the colon, clear takes none. The table column names the table to
    // tap in and the row column the text of the row.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("row");
    QTest::newRow("history row") << "" << "history" << kOld;
    QTest::newRow("typed row") << "type:海岛" << "results" << "海岛";
    QTest::newRow("history row while typing") << "type:海岛" << "results" << kOld;
    // While sy is typed, the typed row holds index 0 and pushes kNew to index 1. Clearing must
    // undo that shift, or a tap on the first row would search the wrong keyword.
    QTest::newRow("history row after typing and clearing") << "type:sy|clear" << "history" << kNew;
    QTest::newRow("history row after a removal") << "type:sy|remove:" + kNew + "|clear" << "history" << kOld;
    // 泰山 joins the history at the front, so kOld is now the third row instead of the second.
    QTest::newRow("history row after a search elsewhere") << "search:泰山" << "history" << kOld;
}

void TstSearchBox::everyRowSearchesWhatItShows()
{
    QFETCH(QString, steps);
    QFETCH(QString, table);
    QFETCH(QString, row);
    for (const QString &step : steps.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1String("type:"))) {
            type(step.mid(5));
        } else if (step == QLatin1String("clear")) {
            backspace(int(bar()->text().size()));
        } else if (step.startsWith(QLatin1String("remove:"))) {
            SearchKeywordCell *cell = cellShowing(resultsTable(), step.mid(7), true);
            QVERIFY(cell);
            QVERIFY(UiTestTools::click(cell->removeButton()));
        } else if (step.startsWith(QLatin1String("search:"))) {
            // Another screen searched meanwhile: the history has changed when the page comes back.
            m_->page->searchWithKeyword(step.mid(7));
            settle(m_->rig.window.get());
            QTRY_VERIFY(!m_->routeRequests().isEmpty());
            m_->back();
            // Without this, the first request checked after the tap would be the one for 泰山.
            m_->service().clearRequests();
            QCOMPARE(WandeloSearchHistory::Instance().keywordList().first(), step.mid(7));
        }
    }
    if (table == QLatin1String("history")) {
        // The history comes up when editing begins, so editing is started here unless the steps
        // left the box in it.
        if (!bar()->isFirstResponder())
            beginEditing();
        QTRY_VERIFY(historyShown());
    }
    TableView *shown = table == QLatin1String("history") ? historyTable() : resultsTable();
    QVERIFY(shown->isVisible());
    // Every row shows what the box holds.
    QStringList expected;
    // The expected rows come from the manager's own list, since the steps leave different keywords
    // behind: after typing 海岛 it gives 海岛, 长城 × and 鼓浪屿 ×.
    for (const SearchKeyword &k : m_->page->searchMgr()->searchKeyObjList())
        expected << k.keyword + (k.type == SearchKeyword::FromHistory ? QStringLiteral(" ×") : QString());
    QCOMPARE(rows(shown), expected);

    QVERIFY(tapRow(shown, row));
    settle(m_->rig.window.get());
    RouteListViewController *list = m_->topRouteList();
    QVERIFY(list);
    QVERIFY(list->isInResultMode());
    QCOMPARE(list->searchInfo().keyword, row);
    QTRY_VERIFY(!m_->routeRequests().isEmpty());
    const StandInRequest r = m_->routeRequests().first();
    QCOMPARE(r.queryValue(QStringLiteral("q")), row);
    QCOMPARE(r.queryValue(QStringLiteral("type_en")), QStringLiteral("lvyou"));
    QCOMPARE(r.queryValue(QStringLiteral("zone_id")), QStringLiteral("350200"));
    QCOMPARE(eventLabels(QStringLiteral("main_page_click")).last(), QStringLiteral("搜索"));
    // The keyword searched leads the history the page offers when it is back.
    QCOMPARE(WandeloSearchHistory::Instance().keywordList().first(), row);
    m_->back();
    QStringList offered;
    for (const SearchKeyword &k : m_->page->searchMgr()->searchKeyObjList())
        if (k.type == SearchKeyword::FromHistory)
            offered << k.keyword;
    QCOMPARE(offered, WandeloSearchHistory::Instance().keywordList());
}

void TstSearchBox::removingAHistoryKeyword()
{
    type(kNew);
    QCOMPARE(rows(resultsTable()), (QStringList{kNew, kNew + " ×", kOld + " ×"}));
    SearchKeywordCell *cell = cellShowing(resultsTable(), kNew, true);
    QVERIFY(cell);
    QVERIFY(UiTestTools::click(cell->removeButton()));
    // The typed row of the same text stays; the history is stored without the keyword.
    QCOMPARE(rows(resultsTable()), (QStringList{kNew, kOld + " ×"}));
    QCOMPARE(WandeloSearchHistory::Instance().keywordList(), QStringList{kOld});
    // A separate object reads the saved history, so this checks what was stored and not just what
    // the shared instance holds in memory.
    WandeloSearchHistory stored;
    QCOMPARE(stored.keywordList(), QStringList{kOld});
    // Still the main page alone: the tap on the button must not count as a tap on the row, which
    // would open a route list.
    QCOMPARE(m_->nav->viewControllers().size(), 1);
    // The history table shows the same rows once the text is gone.
    backspace(int(kNew.size()));
    QTRY_VERIFY(historyShown());
    QCOMPARE(rows(historyTable()), QStringList{kOld + " ×"});
    cell = cellShowing(historyTable(), kOld, true);
    QVERIFY(cell);
    QVERIFY(UiTestTools::click(cell->removeButton()));
    QVERIFY(rows(historyTable()).isEmpty());
    QVERIFY(WandeloSearchHistory().keywordList().isEmpty());
}

void TstSearchBox::searchKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty text") << "";
    QTest::newRow("text") << "tai shan";
}

void TstSearchBox::searchKey()
{
    QFETCH(QString, text);
    beginEditing();
    if (!text.isEmpty())
        QTest::keyClicks(bar()->textField(), text);
    // Drops earlier requests, so that whatever is recorded from here on comes from the search key.
    m_->service().clearRequests();
    QTest::keyClick(bar()->textField(), Qt::Key_Return);
    settle(m_->rig.window.get());
    if (text.isEmpty()) {
        QCOMPARE(m_->nav->viewControllers().size(), 1);
        // That something did not happen can only be checked once pending work has run out, hence
        // the wait before looking for requests.
        QVERIFY(m_->waitUntilQuiet());
        QVERIFY(m_->routeRequests().isEmpty());
        QVERIFY(eventLabels(QStringLiteral("main_page_click")).isEmpty());
        return;
    }
    RouteListViewController *list = m_->topRouteList();
    QVERIFY(list && list->isInResultMode());
    QTRY_VERIFY(!m_->routeRequests().isEmpty());
    QCOMPARE(m_->routeRequests().first().queryValue(QStringLiteral("q")), text);
    QCOMPARE(WandeloSearchHistory::Instance().keywordList().first(), text);
}

void TstSearchBox::draggingTheHistoryPutsTheKeyboardAway()
{
    for (int i = 0; i < 30; ++i)
        WandeloSearchHistory::Instance().addKeyword(QStringLiteral("关键词%1").arg(i));
    // The keywords went straight into the history, so the manager is told to read it again before
    // the tables are used.
    m_->page->searchMgr()->updateAsHistoryMayChanged();
    // Dragging the results leaves the keyboard.
    type(QStringLiteral("a"));
    UiTestTools::drag(resultsTable()->viewport(), QPoint(100, 300), QPoint(100, 100));
    QVERIFY(bar()->isFirstResponder());
    backspace(1);
    QTRY_VERIFY(historyShown());
    UiTestTools::drag(historyTable()->viewport(), QPoint(100, 300), QPoint(100, 100));
    QVERIFY(!bar()->isFirstResponder());
    // Putting the keyboard away does not end the search: the history stays on screen.
    QVERIFY(historyShown());
}

void TstSearchBox::cancelEndsTheSearch()
{
    type(QStringLiteral("xm"));
    QVERIFY(bar()->showsCancelButton());
    QVERIFY(UiTestTools::click(bar()->cancelButton()));
    QVERIFY(!historyShown());
    QVERIFY(!m_->page->searchDisplayController()->isShowingResults());
    // The dimming view may be gone or merely hidden, and the null check comes first because it
    // decides whether isVisible() can be called.
    QVERIFY(!m_->page->searchDisplayController()->dimmingView() ||
            !m_->page->searchDisplayController()->dimmingView()->isVisible());
    QCOMPARE(bar()->text(), QString());
    QVERIFY(!bar()->isFirstResponder());
    QCOMPARE(m_->page->searchMgr()->searchKeyObjList().size(), 2);
    QVERIFY(m_->waitUntilQuiet());
    // Checked again once things are quiet, to catch a late event that gives the focus back or
    // brings up the history.
    QVERIFY(!bar()->isFirstResponder());
    QVERIFY(!historyShown());
}

QTEST_MAIN(TstSearchBox)
#include "tst_search_box.moc"
