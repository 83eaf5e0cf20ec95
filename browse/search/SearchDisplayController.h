#pragma once
#include "browse/search/SearchDisplayControllerDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/SearchBar.h"

#include <QObject>
#include <QPointer>

class QWidget;

// Runs a search over a screen's search bar, as the phone platform's search display
// controller does: once the bar starts editing, the screen under the bar is dimmed and the
// bar shows its cancel button; while the bar holds text, a results table covers the screen
// under the bar, filled by the data source and delegate given here. The cancel button, or a
// tap on the dimmed part, ends the search: the text is cleared and editing ends. The bar's own
// delegate keeps hearing the bar first; this controller follows it.
class SearchDisplayController final : public QObject {
    Q_OBJECT
public:
    SearchDisplayController(SearchBar *searchBar, ViewController *contentsController);
    ~SearchDisplayController() override;

    [[nodiscard]] SearchBar *searchBar() const { return searchBar_; }
    [[nodiscard]] ViewController *searchContentsController() const { return contentsController_; }

    [[nodiscard]] SearchDisplayControllerDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(SearchDisplayControllerDelegate *delegate) { delegate_.reset(delegate); }
    void setSearchResultsDataSource(TableViewDataSource *dataSource);
    void setSearchResultsDelegate(TableViewDelegate *delegate);

    [[nodiscard]] bool isActive() const { return active_; }
    void setActive(bool active);

    // The results table, made on first use (the delegate hears it was loaded).
    [[nodiscard]] TableView *searchResultsTableView();
    [[nodiscard]] bool isShowingResults() const;
    // The dimmed cover of the screen under the bar while a search runs, else null.
    [[nodiscard]] QWidget *dimmingView() const { return dimmingView_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textEdited(const QString &text);
    void showResults();
    void hideResults();
    [[nodiscard]] QRect areaUnderBar() const;

    QPointer<SearchBar> searchBar_;
    QPointer<ViewController> contentsController_;
    WeakDelegate<SearchDisplayControllerDelegate> delegate_;
    WeakDelegate<TableViewDataSource> resultsDataSource_;
    WeakDelegate<TableViewDelegate> resultsDelegate_;
    QPointer<TableView> resultsTable_;
    QPointer<QWidget> dimmingView_;
    bool active_ = false;
};
