/*
 * Passes an order's detail on to the view it holds and sizes the table row round that view.
 */
#include "user/orders/OrderDetailInfoCell.h"

#include "user/orders/OrderDetailInfoView.h"

OrderDetailInfoCell::OrderDetailInfoCell(QWidget *parent)
    : GroupedTableViewCell(Style::Default, QString(), parent), view_(new OrderDetailInfoView(contentView()))
{
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
}

void OrderDetailInfoCell::updateWithOrderDetailInfo(const OrderInfoDetail &detail) { view_->updateWithOrderDetailInfo(detail); }

// The extra 4 makes room for the insets of 2 above and below in layoutSubviews: 228 + 4 = 232.
int OrderDetailInfoCell::cellHeight() const { return OrderDetailInfoView::kHeight + 4; }

void OrderDetailInfoCell::layoutSubviews()
{
    GroupedTableViewCell::layoutSubviews();
    view_->setGeometry(contentView()->rect().adjusted(1, 2, -1, -2));
}
