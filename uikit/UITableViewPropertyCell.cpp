/*
 * Puts a line edit beside the title, from valueLeft() to 10 short of the right edge. Both
 * constructors share setup(), which also makes the cell an event filter of its field, so that
 * focus changes can switch the clear button.
 */
#include "uikit/UITableViewPropertyCell.h"

#include "platform/ui/UiStyle.h"

#include <QLabel>
#include <QEvent>
#include <QLineEdit>

UITableViewPropertyCell::UITableViewPropertyCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : UITableViewFormCell(style, reuseIdentifier, kDefaultLeftMargin, kDefaultTitleWidth, parent)
{
    setup();
}

UITableViewPropertyCell::UITableViewPropertyCell(Style style, int leftMargin, int titleWidth, QWidget *parent)
    : UITableViewFormCell(style, QString(), leftMargin, titleWidth, parent)
{
    setup();
}

UITableViewPropertyCell::~UITableViewPropertyCell() = default;

void UITableViewPropertyCell::setup()
{
    QPalette palette = propertyNameLabel()->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    propertyNameLabel()->setPalette(palette);

    propertyValueField_ = new QLineEdit(contentView());
    propertyValueField_->setFrame(false);
    propertyValueField_->setFocusPolicy(Qt::ClickFocus);
    propertyValueField_->setFont(UiStyle::font(16));
    propertyValueField_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    propertyValueField_->installEventFilter(this);
    // The transparent background lets the row's own background show through the field.
    propertyValueField_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: black; }"));
    // Places the field at once; a virtual call during construction stops at this class's version.
    layoutSubviews();
}

// The clear button shows while the field is being edited.
bool UITableViewPropertyCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == propertyValueField_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        propertyValueField_->setClearButtonEnabled(event->type() == QEvent::FocusIn);
    // Returning true would keep the event from the field, so the answer is left to the base class
    // and the focus event is only observed here.
    return GroupedTableViewCell::eventFilter(watched, event);
}

void UITableViewPropertyCell::layoutSubviews()
{
    UITableViewFormCell::layoutSubviews();
    // A layout pass may come before setup() has made the field.
    if (!propertyValueField_)
        return;
    const int x = valueLeft();
    // With x = 100 a content view 300 wide gives 300 - 100 - 10 = 190; a very narrow one gives 0,
    // not a negative width.
    propertyValueField_->setGeometry(x, 0, std::max(0, contentView()->width() - x - 10), contentView()->height());
}
