#pragma once
#include "platform/WeakDelegate.h"
#include <QString>

class SearchDisplayController;
class TableView;

// Told what a search display controller does with its search and its results table. Every
// method is optional; the results are reloaded for every new text unless the delegate says no.
class SearchDisplayControllerDelegate : public DelegateLifeToken {
public:
    virtual ~SearchDisplayControllerDelegate() = default;

    virtual void searchDisplayControllerDidBeginSearch(SearchDisplayController *controller) { (void)controller; }
    virtual void searchDisplayControllerDidEndSearch(SearchDisplayController *controller) { (void)controller; }
    virtual void didLoadSearchResultsTableView(SearchDisplayController *controller, TableView *tableView)
    {
        (void)controller, (void)tableView;
    }
    virtual void willUnloadSearchResultsTableView(SearchDisplayController *controller, TableView *tableView)
    {
        (void)controller, (void)tableView;
    }
    virtual void didShowSearchResultsTableView(SearchDisplayController *controller, TableView *tableView)
    {
        (void)controller, (void)tableView;
    }
    virtual void didHideSearchResultsTableView(SearchDisplayController *controller, TableView *tableView)
    {
        (void)controller, (void)tableView;
    }
    virtual bool shouldReloadTableForSearchString(SearchDisplayController *controller, const QString &searchString)
    {
        (void)controller, (void)searchString;
        return true;
    }
};
