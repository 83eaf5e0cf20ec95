#pragma once
#include "platform/WeakDelegate.h"
#include <QString>

class SearchBar;

// Told what happens in a search bar. Every method is optional; the "should" questions allow
// by default.
class SearchBarDelegate : public DelegateLifeToken {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar *searchBar)
    {
        (void)searchBar;
        return true;
    }
    virtual void searchBarTextDidBeginEditing(SearchBar *searchBar) { (void)searchBar; }
    virtual bool searchBarShouldEndEditing(SearchBar *searchBar)
    {
        (void)searchBar;
        return true;
    }
    virtual void searchBarTextDidEndEditing(SearchBar *searchBar) { (void)searchBar; }
    // The user changed the text (typing, deleting, the clear button); not sent for setText.
    virtual void textDidChange(SearchBar *searchBar, const QString &searchText) { (void)searchBar, (void)searchText; }
    // The keyboard's search key.
    virtual void searchBarSearchButtonClicked(SearchBar *searchBar) { (void)searchBar; }
    virtual void searchBarCancelButtonClicked(SearchBar *searchBar) { (void)searchBar; }
};
