#include "uikit/UITableViewPropertyCell.h"

#include "platform/ui/UiStyle.h"

#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <cmath>

UITableViewPropertyCell::UITableViewPropertyCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : GroupedTableViewCell(style, reuseIdentifier, parent)
{
    setupWithLeftMargin(kDefaultLeftMargin, kDefaultTitleWidth);
}

UITableViewPropertyCell::UITableViewPropertyCell(Style style, int leftMargin, int titleWidth, QWidget *parent)
    : GroupedTableViewCell(style, QString(), parent)
{
    setupWithLeftMargin(leftMargin, titleWidth);
}

UITableViewPropertyCell::~UITableViewPropertyCell() = default;

void UITableViewPropertyCell::setupWithLeftMargin(int leftMargin, int width)
{
    leftMargin_ = leftMargin;
    titleWidth_ = width;
    setSelectionStyle(SelectionStyle::None);
    setAccessoryType(AccessoryType::None);

    propertyNameLabel_ = new QLabel(contentView());
    propertyNameLabel_->setTextFormat(Qt::PlainText);
    propertyNameLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    propertyNameLabel_->setFont(UiStyle::font(16));
    QPalette palette = propertyNameLabel_->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    propertyNameLabel_->setPalette(palette);

    propertyValueField_ = new QLineEdit(contentView());
    propertyValueField_->setFrame(false);
    propertyValueField_->setFocusPolicy(Qt::ClickFocus);
    propertyValueField_->setFont(UiStyle::font(16));
    propertyValueField_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    propertyValueField_->installEventFilter(this);
    propertyValueField_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: black; }"));
    layoutSubviews();
}

// The clear button shows while the field is being edited.
bool UITableViewPropertyCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == propertyValueField_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        propertyValueField_->setClearButtonEnabled(event->type() == QEvent::FocusIn);
    return GroupedTableViewCell::eventFilter(watched, event);
}

void UITableViewPropertyCell::layoutSubviews()
{
    GroupedTableViewCell::layoutSubviews();
    if (!propertyNameLabel_)
        return;
    const int h = contentView()->height(), w = contentView()->width();
    propertyNameLabel_->setGeometry(leftMargin_, 0, titleWidth_, h);
    const int x = int(std::trunc(leftMargin_ + titleWidth_ + 10.0));
    propertyValueField_->setGeometry(x, 0, std::max(0, w - x - 10), h);
}
