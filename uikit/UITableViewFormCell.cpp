/*
 * Creates the title label in the content view and fits it to the row's height on each layout pass;
 * subclasses place their own value widget from valueLeft() on.
 */
#include "uikit/UITableViewFormCell.h"

#include "platform/ui/UiStyle.h"

#include <QLabel>
#include <cmath>

UITableViewFormCell::UITableViewFormCell(Style style, const QString &reuseIdentifier, int leftMargin, int titleWidth,
                                         QWidget *parent)
    : GroupedTableViewCell(style, reuseIdentifier, parent), leftMargin_(leftMargin), titleWidth_(titleWidth)
{
    setSelectionStyle(SelectionStyle::None);
    setAccessoryType(AccessoryType::None);
    titleLabel_ = new QLabel(contentView());
    titleLabel_->setTextFormat(Qt::PlainText);
    titleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLabel_->setFont(UiStyle::font(16));
}

// With the default margin and title width this is 20 + 70 + 10 = 100.
int UITableViewFormCell::valueLeft() const { return int(std::trunc(leftMargin_ + titleWidth_ + 10.0)); }

void UITableViewFormCell::layoutSubviews()
{
    GroupedTableViewCell::layoutSubviews();
    // Skips a pass that comes before the constructor has made the label.
    if (titleLabel_)
        titleLabel_->setGeometry(leftMargin_, 0, titleWidth_, contentView()->height());
}
