#pragma once
#include "platform/ui/TableView.h"

class LoadMoreTableFooterView;

// The table of every paged list: a table view with a load-more footer that always starts just
// below the content, or below the visible area when the content is shorter.
//
//   table_ = new UITableViewWithLoadMoreFoot(view()->rect(), TableView::Style::Plain, view());
//   table_->loadMoreFooterView()->setDelegate(this);  // LoadMoreTableFooterDelegate
//   connect(table_, &ScrollView::scrolled, this, [this] {
//       if (!table_->loadMoreFooterView()->isHidden())
//           table_->loadMoreFooterView()->loadMoreScrollViewDidScroll(table_);
//   });
//   connect(table_, &ScrollView::draggingEnded, this, [this] {
//       if (!table_->loadMoreFooterView()->isHidden())
//           table_->loadMoreFooterView()->loadMoreScrollViewDidEndDragging(table_);
//   });
//   // trigger: setReloading(true) and request the next page; isLoading: return reloading();
//   // page arrived: reloadData(), setReloading(false), loadMoreScrollViewDataSourceDidFinishedLoading(table_),
//   // then loadMoreFooterView()->setHidden(nextPage <= 0).
class UITableViewWithLoadMoreFoot final : public TableView {
    Q_OBJECT
public:
    UITableViewWithLoadMoreFoot(const QRect &frame, Style style, QWidget *parent = nullptr);
    ~UITableViewWithLoadMoreFoot() override;

    [[nodiscard]] LoadMoreTableFooterView *loadMoreFooterView() const { return footer_; }
    // Takes the footer; the previous one is deleted.
    void setLoadMoreFooterView(LoadMoreTableFooterView *footer);

    [[nodiscard]] bool reloading() const { return reloading_; }
    void setReloading(bool reloading) { reloading_ = reloading; }

protected:
    void layoutContent() override;

private:
    void placeFooter();
    LoadMoreTableFooterView *footer_ = nullptr;
    bool reloading_ = false;
};
