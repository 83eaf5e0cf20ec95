/*
 * Paints the strike line first and then lets QLabel draw its text over it.
 */
#include "uikit/UILabelStrikeThrough.h"

#include <QPainter>

UILabelStrikeThrough::UILabelStrikeThrough(const QRect &frame, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    if (frame.isValid())
        setGeometry(frame);
}

UILabelStrikeThrough::~UILabelStrikeThrough() = default;

void UILabelStrikeThrough::setStrickThrough(bool strike)
{
    strickThrough_ = strike;
    update();
}

void UILabelStrikeThrough::paintEvent(QPaintEvent *event)
{
    if (strickThrough_) {
        // Must end with this block, because QLabel opens its own painter on the same widget.
        QPainter painter(this);
        const int y = height() / 2 + 1;
        painter.fillRect(QRect(0, y, width(), 1), Qt::black);
    }
    QLabel::paintEvent(event);
}
