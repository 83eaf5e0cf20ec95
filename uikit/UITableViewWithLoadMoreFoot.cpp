#include "uikit/UITableViewWithLoadMoreFoot.h"

#include "uikit/LoadMoreTableFooterView.h"

#include <algorithm>

UITableViewWithLoadMoreFoot::UITableViewWithLoadMoreFoot(const QRect &frame, Style style, QWidget *parent)
    : TableView(style, parent)
{
    setGeometry(frame);
    footer_ = new LoadMoreTableFooterView(QRect(0, contentSize().height(), frame.width(), frame.height()), viewport());
    footer_->show();
    // After the list's own scroll handling, as the phone lays views out after the scroll
    // callbacks: the footer's place is the table's rule, whatever the handling did.
    connect(this, &ScrollView::scrolled, this, &UITableViewWithLoadMoreFoot::placeFooter, Qt::QueuedConnection);
    placeFooter();
}

UITableViewWithLoadMoreFoot::~UITableViewWithLoadMoreFoot() = default;

void UITableViewWithLoadMoreFoot::setLoadMoreFooterView(LoadMoreTableFooterView *footer)
{
    if (footer == footer_)
        return;
    delete footer_;
    footer_ = footer;
    if (footer) {
        footer->setParent(viewport());
        footer->show();
    }
    placeFooter();
}

void UITableViewWithLoadMoreFoot::setLoadMoreDelegate(LoadMoreTableFooterDelegate *delegate)
{
    if (footer_)
        footer_->setDelegate(delegate);
    if (forwardsScrolling_)
        return;
    forwardsScrolling_ = true;
    connect(this, &ScrollView::scrolled, this, [this] {
        if (footer_ && !footer_->isHidden())
            footer_->loadMoreScrollViewDidScroll(this);
    });
    connect(this, &ScrollView::draggingEnded, this, [this] {
        if (footer_ && !footer_->isHidden())
            footer_->loadMoreScrollViewDidEndDragging(this);
    });
}

void UITableViewWithLoadMoreFoot::finishLoadingMore()
{
    reloadData();
    setReloading(false);
    if (footer_)
        footer_->loadMoreScrollViewDataSourceDidFinishedLoading(this);
}

void UITableViewWithLoadMoreFoot::setFooterShown(bool shown)
{
    if (footer_)
        footer_->setHidden(!shown);
}

void UITableViewWithLoadMoreFoot::layoutContent()
{
    TableView::layoutContent();
    placeFooter();
}

void UITableViewWithLoadMoreFoot::placeFooter()
{
    if (!footer_)
        return;
    footer_->resize(width(), footer_->height());
    footer_->placeAtContentTop(std::max(height(), contentSize().height()), this);
}
