#pragma once
#include "browse/search/RouteSearchDelegate.h"
#include "browse/search/SearchDisplayControllerDelegate.h"
#include "browse/search/SearchKeyword.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/SearchBarDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class SearchBar;
class TableView;
class WandeloSearchHistory;

// Drives the main page's search box. While the bar is edited it offers the text typed so far
// and the keywords searched before: in the search display controller's results table while
// there is text, and in a history table of its own under the bar while there is none. A tap on
// a row, or the search key, hands the keyword to the delegate; a history row's button removes
// the keyword from the history. Both tables are reloaded whenever the rows change, so a row
// always searches the keyword it shows.
class WandeloSearchMgr final : public QObject,
                               public SearchBarDelegate,
                               public SearchDisplayControllerDelegate,
                               public TableViewDataSource,
                               public TableViewDelegate {
    Q_OBJECT
public:
    WandeloSearchMgr();
    ~WandeloSearchMgr() override;

    [[nodiscard]] RouteSearchDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(RouteSearchDelegate *delegate) { delegate_.reset(delegate); }
    [[nodiscard]] WandeloSearchHistory &history() const { return history_; }
    [[nodiscard]] TableView *historyTable() const { return historyTable_; }
    [[nodiscard]] const QList<SearchKeyword> &searchKeyObjList() const { return searchKeyObjList_; }
    [[nodiscard]] QString keywordOrigin() const { return keywordOrigin_; }

    // The typed text (while a bar is edited), then the history's keywords.
    void setupWithCurrentHistory();
    // Rebuilds the rows and reloads both tables; the main page calls it whenever it appears.
    void updateAsHistoryMayChanged();
    void updateWhenInputKeywordChanged(const QString &text);
    void removeHistory(const QString &keyword);
    void showHistoryTableView(SearchBar *searchBar);  // right after the current event
    void showHistoryTableViewImmediately(SearchBar *searchBar);
    void hideHistoryTableView();
    void reloadTableviews();
    void searchWithKeyword(const QString &text);
    void removeHistoryBtnPress(int row);

    // Search bar.
    bool searchBarShouldBeginEditing(SearchBar *searchBar) override;
    void searchBarTextDidBeginEditing(SearchBar *searchBar) override;
    bool searchBarShouldEndEditing(SearchBar *searchBar) override;
    void textDidChange(SearchBar *searchBar, const QString &searchText) override;
    void searchBarSearchButtonClicked(SearchBar *searchBar) override;
    void searchBarCancelButtonClicked(SearchBar *searchBar) override;

    // Search display controller.
    void searchDisplayControllerDidEndSearch(SearchDisplayController *controller) override;
    void didLoadSearchResultsTableView(SearchDisplayController *controller, TableView *tableView) override;
    void willUnloadSearchResultsTableView(SearchDisplayController *controller, TableView *tableView) override;
    void didShowSearchResultsTableView(SearchDisplayController *controller, TableView *tableView) override;
    void didHideSearchResultsTableView(SearchDisplayController *controller, TableView *tableView) override;
    bool shouldReloadTableForSearchString(SearchDisplayController *controller, const QString &searchString) override;

    // Both tables.
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

private:
    void removeKeyword(const QString &keyword, QList<SearchKeyword> &list);

    WandeloSearchHistory &history_;
    QList<SearchKeyword> searchKeyObjList_;
    QPointer<TableView> historyTable_;
    QPointer<SearchBar> editingBar_;
    QPointer<TableView> resultsTable_;
    QString keywordOrigin_;
    WeakDelegate<RouteSearchDelegate> delegate_;
};
