/*
 * Lays out and paints the bar for one navigation item at a time. setItem swaps the item and
 * listens to its changed signal, so a later edit of the item runs refresh again. refresh borrows
 * the item's widgets by making them children of the bar, decides whether the back button shows and
 * ends in layoutItems. The shown pointers record what is borrowed, and a widget no longer shown
 * goes back through the item's park. A click on the back button only emits backPressed; the
 * receiver does the popping.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/NavigationItem.h"
#include "platform/ui/UiStyle.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent), titleLabel_(new QLabel(this)), backButton_(new QPushButton(this))
{
    // Plain text keeps a title that happens to contain markup from being rendered as rich text.
    titleLabel_->setTextFormat(Qt::PlainText);
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setFont(UiStyle::font(UiStyle::kTitleSize, true));
    QPalette p = titleLabel_->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    titleLabel_->setPalette(p);

    backButton_->setFont(UiStyle::font(UiStyle::kSecondarySize, true));
    backButton_->setFocusPolicy(Qt::NoFocus);
    backButton_->setCursor(Qt::PointingHandCursor);
    backButton_->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: transparent; border: 1px solid rgba(255,255,255,150);"
        " border-radius: 4px; padding: 0 8px; }"
        "QPushButton:pressed { background: #1573BA; }"));
    backButton_->hide();
    connect(backButton_, &QPushButton::clicked, this, &NavigationBar::backPressed);
    resize(320, kHeight);
}

// Borrowed widgets are children of the bar and would be destroyed with it, so they go back to
// their item first.
NavigationBar::~NavigationBar() { releaseItemWidgets(); }

void NavigationBar::setBackgroundImage(const StretchableImage &image)
{
    background_ = image;
    update();
}

void NavigationBar::setItem(NavigationItem *item, const QString &backTitle)
{
    if (item_ != item) {
        // Must run before item_ changes, because the widgets are parked through the item they came
        // from.
        releaseItemWidgets();
        if (item_)
            disconnect(item_, nullptr, this, nullptr);
        item_ = item;
        if (item)
            connect(item, &NavigationItem::changed, this, &NavigationBar::refresh);
    }
    backTitle_ = backTitle;
    refresh();
}

void NavigationBar::releaseItemWidgets()
{
    for (QPointer<QWidget> *slot : {&shownLeft_, &shownRight_, &shownTitleView_}) {
        if (*slot && item_)
            item_->park(*slot);
        *slot = nullptr;
    }
}

void NavigationBar::refresh()
{
    QWidget *left = item_ ? item_->leftBarItem() : nullptr;
    QWidget *right = item_ ? item_->rightBarItem() : nullptr;
    QWidget *titleView = item_ ? item_->titleView() : nullptr;
    auto show = [this](QPointer<QWidget> &slot, QWidget *widget) {
        // A slot still holds the previous widget when the item has replaced it, and that one is
        // parked before the new one is taken.
        if (slot && slot != widget && item_)
            item_->park(slot);
        slot = widget;
        if (widget) {
            if (widget->parentWidget() != this)
                widget->setParent(this);
            // setParent leaves a widget hidden, so show has to follow it.
            widget->show();
        }
    };
    show(shownLeft_, left);
    show(shownRight_, right);
    show(shownTitleView_, titleView);

    // The test is for null, not empty: an empty but non-null title still shows the button.
    const bool back = !left && item_ && !item_->hidesBackButton() && !backTitle_.isNull();
    backButton_->setText(backTitle_);
    backButton_->setVisible(back);
    titleLabel_->setText(item_ ? item_->title() : QString());
    titleLabel_->setVisible(!titleView);
    layoutItems();
}

void NavigationBar::layoutItems()
{
    const int margin = 5;
    int leftEdge = margin, rightEdge = width() - margin;
    if (backButton_->isVisible()) {
        // The width stays between 60 and 120: a hint of 45 gives 60, a hint of 150 gives 120.
        const int w = std::min(120, std::max(60, backButton_->sizeHint().width()));
        backButton_->setGeometry(margin, (height() - 30) / 2, w, 30);
        leftEdge = backButton_->geometry().right() + 1;
    }
    if (shownLeft_) {
        QSize s = shownLeft_->size();
        // WA_Resized is set once a widget has been given a size; without it the size hint decides.
        if (!shownLeft_->testAttribute(Qt::WA_Resized))
            s = shownLeft_->sizeHint();
        shownLeft_->setGeometry(margin, (height() - s.height()) / 2, s.width(), s.height());
        leftEdge = shownLeft_->geometry().right() + 1;
    }
    if (shownRight_) {
        QSize s = shownRight_->size();
        if (!shownRight_->testAttribute(Qt::WA_Resized))
            s = shownRight_->sizeHint();
        shownRight_->setGeometry(width() - margin - s.width(), (height() - s.height()) / 2, s.width(), s.height());
        rightEdge = shownRight_->geometry().left();
    }
    // The title stays centred on the bar, as wide as the items on both sides allow.
    const int half = std::max(0, std::min(width() / 2 - leftEdge, rightEdge - width() / 2) - 4);
    // On a 320 wide bar with a 60 wide back button, leftEdge is 65 and rightEdge 315, so half is
    // min(95, 155) - 4 = 91 and the title spans 69 to 251.
    const QRect titleRect(width() / 2 - half, 0, 2 * half, height());
    if (shownTitleView_) {
        QSize s = shownTitleView_->size();
        if (!shownTitleView_->testAttribute(Qt::WA_Resized))
            s = shownTitleView_->sizeHint();
        shownTitleView_->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
    }
    titleLabel_->setGeometry(titleRect);
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!background_.isNull()) {
        background_.draw(painter, rect());
        return;
    }
    painter.fillRect(rect(), UiStyle::primary());
}
