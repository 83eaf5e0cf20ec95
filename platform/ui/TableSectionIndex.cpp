/*
 * Draws a centred column of titles and turns presses and slides into entryTouched signals.
 * Painting and hit testing share top() and entryHeight(), so a letter is found where it is drawn.
 * A press starts a new touch, and moves report an entry when it differs from the last one.
 */
#include "platform/ui/TableSectionIndex.h"

#include "platform/ui/UiStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TableSectionIndex::TableSectionIndex(QWidget *parent) : QWidget(parent) { hide(); }

void TableSectionIndex::setTitles(const QStringList &titles)
{
    titles_ = titles;
    setVisible(!titles.isEmpty());
    update();
}

int TableSectionIndex::entryHeight() const
{
    if (titles_.isEmpty())
        return 0;
    // With 26 titles in a height of 200, (200 - 8) / 26 gives 7 per entry. Few titles stop at 16,
    // and the lower limit of 1 keeps crowded strips from reaching zero.
    return std::max(1, std::min(16, (height() - 8) / int(titles_.size())));
}

int TableSectionIndex::top() const { return (height() - entryHeight() * int(titles_.size())) / 2; }

QPoint TableSectionIndex::entryCenter(int index) const
{
    return {width() / 2, top() + index * entryHeight() + entryHeight() / 2};
}

int TableSectionIndex::entryAt(const QPoint &position) const
{
    if (titles_.isEmpty())
        return -1;
    // Positions above or below the column count as the first or last entry, so a slide past the
    // end holds there. The x position plays no part.
    return std::clamp((position.y() - top()) / std::max(1, entryHeight()), 0, int(titles_.size()) - 1);
}

void TableSectionIndex::touch(const QPoint &position)
{
    const int index = entryAt(position);
    if (index < 0 || index == lastTouched_)
        return;
    lastTouched_ = index;
    emit entryTouched(index, titles_.at(index));
}

void TableSectionIndex::mousePressEvent(QMouseEvent *event)
{
    pressed_ = true;
    // Forgetting the last entry lets a second press on the same letter report it again.
    lastTouched_ = -1;
    touch(event->position().toPoint());
    update();
}

void TableSectionIndex::mouseMoveEvent(QMouseEvent *event)
{
    if (pressed_)
        touch(event->position().toPoint());
}

void TableSectionIndex::mouseReleaseEvent(QMouseEvent *)
{
    pressed_ = false;
    update();
}

void TableSectionIndex::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (pressed_) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 30));
        painter.drawRoundedRect(rect().adjusted(2, 2, -2, -2), 8, 8);
    }
    painter.setFont(UiStyle::font(11, true));
    painter.setPen(UiStyle::primary());
    const int h = entryHeight();
    for (int i = 0; i < titles_.size(); ++i)
        painter.drawText(QRect(0, top() + i * h, width(), h), Qt::AlignCenter, titles_.at(i));
}
