#pragma once
#include "platform/ui/TableView.h"

class LoadMoreTableFooterDelegate;
class LoadMoreTableFooterView;

// The table of every paged list: a table view with a load-more footer that always starts just
// below the content, or below the visible area when the content is shorter.
//
//   table_ = new UITableViewWithLoadMoreFoot(view()->rect(), TableView::Style::Plain, view());
//   table_->setLoadMoreDelegate(this);  // LoadMoreTableFooterDelegate
//   // trigger: setReloading(true) and request the next page; isLoading: return reloading();
//   // page arrived: finishLoadingMore(), then setFooterShown(nextPage > 0).
class UITableViewWithLoadMoreFoot final : public TableView {
    Q_OBJECT
public:
    UITableViewWithLoadMoreFoot(const QRect &frame, Style style, QWidget *parent = nullptr);
    ~UITableViewWithLoadMoreFoot() override;

    [[nodiscard]] LoadMoreTableFooterView *loadMoreFooterView() const { return footer_; }
    // Takes the footer; the previous one is deleted.
    void setLoadMoreFooterView(LoadMoreTableFooterView *footer);

    // The list behind the footer; the footer hears the table's scrolling and dragging from here on.
    void setLoadMoreDelegate(LoadMoreTableFooterDelegate *delegate);
    // A page has arrived: the rows are reloaded and the footer leaves its loading state.
    void finishLoadingMore();
    // The footer shows while there is a next page.
    void setFooterShown(bool shown);

    [[nodiscard]] bool reloading() const { return reloading_; }
    void setReloading(bool reloading) { reloading_ = reloading; }

protected:
    void layoutContent() override;

private:
    void placeFooter();
    LoadMoreTableFooterView *footer_ = nullptr;
    bool reloading_ = false;
    bool forwardsScrolling_ = false;
};
