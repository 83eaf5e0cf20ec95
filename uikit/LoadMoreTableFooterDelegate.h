#pragma once
#include "platform/WeakDelegate.h"

class LoadMoreTableFooterView;

// The list screen behind a load-more footer. Both methods are optional.
class LoadMoreTableFooterDelegate : public DelegateLifeToken {
public:
    virtual ~LoadMoreTableFooterDelegate() = default;
    // Load the next page.
    virtual void loadMoreTableFooterDidTriggerRefresh(LoadMoreTableFooterView *view) { (void)view; }
    // Whether a page is being loaded (no answer: not loading).
    virtual bool loadMoreTableFooterDataSourceIsLoading(LoadMoreTableFooterView *view)
    {
        (void)view;
        return false;
    }
};
