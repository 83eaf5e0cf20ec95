/*
 * Feeds two tables from one row list, searchKeyObjList_, in which a typed row, if there is one,
 * comes first and the history's keywords follow. Bar callbacks track the bar being edited and
 * patch the typed row, while the search display controller's callbacks decide when the history
 * table gives way to the results table. The search key and row taps meet in searchWithKeyword,
 * which passes the text to the delegate. Code that changes the rows must also reload the tables,
 * since cells keep the row number they were filled with.
 */
#include "browse/search/WandeloSearchMgr.h"

#include "browse/search/RouteSearchDelegate.h"
#include "browse/search/SearchDisplayController.h"
#include "browse/search/SearchKeywordCell.h"
#include "core/ProgressHUDHelper.h"
#include "model/WandeloSearchHistory.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TableView.h"
#include "platform/ui/SearchBar.h"

#include <QTimer>

WandeloSearchMgr::WandeloSearchMgr() : history_(WandeloSearchHistory::Instance())
{
    setupWithCurrentHistory();
    const DeviceProfile &screen = DeviceProfile::current();
    auto *table = new TableView(TableView::Style::Plain);
    table->setObjectName(QStringLiteral("historyTable"));
    table->setGeometry(0, 44, screen.screenWidth(), screen.screenHeight() - 44);
    table->setDataSource(this);
    table->setDelegate(this);
    table->hide();
    // Dragging the history away puts the keyboard away; the results table leaves it.
    connect(table, &TableView::draggingBegan, this, [this] {
        if (editingBar_)
            editingBar_->resignFirstResponder();
    });
    historyTable_ = table;
}

WandeloSearchMgr::~WandeloSearchMgr()
{
    // The table may belong to a host screen at this point. If that screen has already destroyed
    // it, the QPointer is null and the delete does nothing.
    delete historyTable_.data();
}

// Typing "ro" with "Oslo" and "Rome" in the history gives three rows: "ro", "Oslo", "Rome". With
// no bar being edited, or an empty one, the history starts at row 0.
void WandeloSearchMgr::setupWithCurrentHistory()
{
    searchKeyObjList_.clear();
    if (editingBar_ && !editingBar_->text().isEmpty())
        searchKeyObjList_.append(SearchKeyword(editingBar_->text(), SearchKeyword::TypedText));
    for (const QString &keyword : history_.keywordList())
        searchKeyObjList_.append(SearchKeyword(keyword, SearchKeyword::FromHistory));
}

void WandeloSearchMgr::updateAsHistoryMayChanged()
{
    setupWithCurrentHistory();
    reloadTableviews();
}

// Only row 0 is touched, so the history is not read again at each keystroke. From an empty bar,
// "p" inserts a typed row, "pa" rewrites it, and clearing the text removes it, which keeps typed
// rows to one at most.
void WandeloSearchMgr::updateWhenInputKeywordChanged(const QString &text)
{
    keywordOrigin_ = text;
    const bool typedFirst = !searchKeyObjList_.isEmpty() && searchKeyObjList_.first().type == SearchKeyword::TypedText;
    if (!text.isEmpty()) {
        if (typedFirst)
            searchKeyObjList_.first().keyword = text;
        else
            searchKeyObjList_.prepend(SearchKeyword(text, SearchKeyword::TypedText));
    } else if (typedFirst) {
        searchKeyObjList_.removeFirst();
    }
    // The results table is reloaded by its controller; the history table shows the same rows.
    if (historyTable_)
        historyTable_->reloadData();
}

void WandeloSearchMgr::removeKeyword(const QString &keyword, QList<SearchKeyword> &list)
{
    list.removeIf([&keyword](const SearchKeyword &row) {
        // The type test spares the typed row when its text equals the keyword being removed.
        return row.type == SearchKeyword::FromHistory && row.keyword == keyword;
    });
}

void WandeloSearchMgr::removeHistory(const QString &keyword)
{
    // The stored history changes first. If that fails the rows stay as they are, so the list does
    // not drop a keyword that is still stored.
    if (!history_.removeKeyword(keyword)) {
        ProgressHUDHelper::showSaveFailed();
        return;
    }
    removeKeyword(keyword, searchKeyObjList_);
}

void WandeloSearchMgr::removeHistoryBtnPress(int row)
{
    // The number comes from a cell filled earlier, so it is checked against the present list, and
    // the typed row is refused.
    if (row < 0 || row >= searchKeyObjList_.size() || searchKeyObjList_.at(row).type != SearchKeyword::FromHistory)
        return;
    removeHistory(searchKeyObjList_.at(row).keyword);
    // Reloading renumbers the cells as well: after row 1 goes, the keyword from row 2 sits at row
    // 1, and its button must report 1.
    reloadTableviews();
}

void WandeloSearchMgr::showHistoryTableView(SearchBar *searchBar)
{
    // The bar may be destroyed before the timer fires, hence the QPointer. Passing this as the
    // timer's context drops the call if the manager goes first.
    QPointer<SearchBar> bar(searchBar);
    QTimer::singleShot(0, this, [this, bar] {
        // Editing may have ended, or text come in, before this runs.
        if (bar && bar == editingBar_ && bar->text().isEmpty())
            showHistoryTableViewImmediately(bar);
    });
}

void WandeloSearchMgr::showHistoryTableViewImmediately(SearchBar *searchBar)
{
    QWidget *host = searchBar ? searchBar->parentWidget() : nullptr;
    if (!historyTable_ || !host)
        return;
    // The bar's position is relative to its parent, the same widget that hosts the table. A bar at
    // y 0, 44 high, on a host 460 high gives a table from 44 with height 416.
    const int top = searchBar->y() + searchBar->height();
    // Down to the bottom of the screen the bar is on.
    historyTable_->setParent(host);
    historyTable_->setGeometry(historyTable_->x(), top, historyTable_->width(), std::max(0, host->height() - top));
    // Setting a parent hides a Qt widget, so show must come after it; raise then puts the table
    // above the host's other children.
    historyTable_->show();
    historyTable_->raise();
}

void WandeloSearchMgr::hideHistoryTableView()
{
    if (!historyTable_)
        return;
    historyTable_->hide();
    // Without a parent the table outlives the screen it was shown on and can be placed on another
    // one later.
    historyTable_->setParent(nullptr);
}

void WandeloSearchMgr::reloadTableviews()
{
    if (historyTable_)
        historyTable_->reloadData();
    if (resultsTable_)
        resultsTable_->reloadData();
}

void WandeloSearchMgr::searchWithKeyword(const QString &text)
{
    if (delegate_ && !text.isEmpty())
        delegate_->searchWithKeyword(text);
}

// Search bar.

bool WandeloSearchMgr::searchBarShouldBeginEditing(SearchBar *searchBar)
{
    // Recorded before editing starts, because the delayed showing of the history compares its bar
    // with this one.
    editingBar_ = searchBar;
    return true;
}

void WandeloSearchMgr::searchBarTextDidBeginEditing(SearchBar *searchBar)
{
    if (searchBar->text().isEmpty())
        showHistoryTableView(searchBar);
}

bool WandeloSearchMgr::searchBarShouldEndEditing(SearchBar *)
{
    // Clearing this also stops a delayed showing that is still pending, and later rebuilds leave
    // out the typed row.
    editingBar_ = nullptr;
    return true;
}

void WandeloSearchMgr::textDidChange(SearchBar *, const QString &searchText) { updateWhenInputKeywordChanged(searchText); }

void WandeloSearchMgr::searchBarSearchButtonClicked(SearchBar *searchBar) { searchWithKeyword(searchBar->text()); }

void WandeloSearchMgr::searchBarCancelButtonClicked(SearchBar *) { hideHistoryTableView(); }

// Search display controller.

void WandeloSearchMgr::searchDisplayControllerDidEndSearch(SearchDisplayController *) { hideHistoryTableView(); }

void WandeloSearchMgr::didLoadSearchResultsTableView(SearchDisplayController *, TableView *tableView)
{
    resultsTable_ = tableView;
}

void WandeloSearchMgr::willUnloadSearchResultsTableView(SearchDisplayController *, TableView *tableView)
{
    // A notice about some other table leaves the current one in place.
    if (resultsTable_ == tableView)
        resultsTable_ = nullptr;
}

void WandeloSearchMgr::didShowSearchResultsTableView(SearchDisplayController *, TableView *) { hideHistoryTableView(); }

// Unlike the start of editing, this shows the history at once, without checking the text or the
// edited bar.
void WandeloSearchMgr::didHideSearchResultsTableView(SearchDisplayController *controller, TableView *)
{
    showHistoryTableViewImmediately(controller->searchBar());
}

bool WandeloSearchMgr::shouldReloadTableForSearchString(SearchDisplayController *, const QString &) { return true; }

// Both tables.

int WandeloSearchMgr::numberOfRowsInSection(TableView *, int) { return int(searchKeyObjList_.size()); }

TableViewCell *WandeloSearchMgr::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = qobject_cast<SearchKeywordCell *>(
        tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(SearchKeywordCell::kReuseIdentifier)));
    if (!cell) {
        cell = new SearchKeywordCell;
        // Connected only when the cell is created; connecting again on reuse would report one
        // press several times.
        connect(cell, &SearchKeywordCell::removePressed, this, &WandeloSearchMgr::removeHistoryBtnPress);
    }
    if (indexPath.row >= 0 && indexPath.row < searchKeyObjList_.size())
        cell->setKeyword(searchKeyObjList_.at(indexPath.row), indexPath.row);
    return cell;
}

void WandeloSearchMgr::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= searchKeyObjList_.size())
        return;
    searchWithKeyword(searchKeyObjList_.at(indexPath.row).keyword);
}
