/*
 * Wraps the two count fields in a grouped table row and, once the base class has laid out the
 * content area, stretches them over all of it.
 */
#include "user/orders/OrderPeopleCountEditCell.h"

#include "user/orders/OrderPeopleCountEditView.h"

OrderPeopleCountEditCell::OrderPeopleCountEditCell(QWidget *parent)
    : GroupedTableViewCell(Style::Default, QString(), parent), view_(new OrderPeopleCountEditView(contentView()))
{
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
}

void OrderPeopleCountEditCell::layoutSubviews()
{
    GroupedTableViewCell::layoutSubviews();
    view_->setGeometry(contentView()->rect());
}
