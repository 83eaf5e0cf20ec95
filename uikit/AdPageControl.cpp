/*
 * Draws a row of dots from two numbers, the page count and the current page, which the setters
 * keep consistent: the index lies within the pages, or is 0 when there are none.
 */
#include "uikit/AdPageControl.h"

#include <QPainter>
#include <algorithm>

AdPageControl::AdPageControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

AdPageControl::~AdPageControl() = default;

void AdPageControl::setNumberOfPages(int pages)
{
    numberOfPages_ = std::max(0, pages);
    // Sends the stored index through the clamp again: index 4 of 5 pages becomes 2 when 3 pages
    // remain.
    setCurrentPage(currentPage_);
    update();
}

void AdPageControl::setCurrentPage(int page)
{
    // std::clamp needs its low bound no higher than its high one; without pages the high bound
    // would be -1.
    currentPage_ = numberOfPages_ > 0 ? std::clamp(page, 0, numberOfPages_ - 1) : 0;
    update();
}

void AdPageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const qreal y = (height() - kDotSize) / 2.0;
    // Dots past the right edge are not drawn: a long list costs no more than a short one.
    for (int i = 0; i < numberOfPages_ && kLeftMargin + i * (kDotSize + kDotSpacing) < width(); ++i) {
        painter.setBrush(i == currentPage_ ? QColor(255, 255, 255) : QColor(255, 255, 255, 110));
        painter.drawEllipse(QRectF(kLeftMargin + i * (kDotSize + kDotSpacing), y, kDotSize, kDotSize));
    }
}
