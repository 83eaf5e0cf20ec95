/*
 * Draws a row's share of a rounded card, so that the rows of a section stacked together look like
 * one card. prepareForTableView turns the row's index into a position, setPosition stores it and
 * asks for a repaint, and painting builds its path from it. A cell that is reused at another index
 * keeps its old corners until one of these two is called again.
 */
#include "platform/ui/GroupedTableViewCell.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/UiStyle.h"

#include <QPainter>
#include <QPainterPath>

GroupedTableViewCell::GroupedTableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    // The area outside the rounded corners is not painted here, so an opaque cell colour would
    // square them off.
    setBackgroundColor(Qt::transparent);
}

void GroupedTableViewCell::prepareForTableView(TableView *tableView, const IndexPath &indexPath)
{
    // Without a table the row counts as alone and gets four round corners.
    int rows = 1;
    if (tableView) {
        rows = tableView->numberOfRowsInSection(indexPath.section);
        // The table's own count does not reach this row, so the data source is asked directly.
        if (rows <= indexPath.row && tableView->dataSource())
            rows = tableView->dataSource()->numberOfRowsInSection(tableView, indexPath.section);
    }
    // With 3 rows, row 0 is First, row 1 Middle and row 2 Last; an index past the count also ends
    // as Last.
    if (rows <= 1)
        setPosition(Position::Single);
    else if (indexPath.row == 0)
        setPosition(Position::First);
    else if (indexPath.row >= rows - 1)
        setPosition(Position::Last);
    else
        setPosition(Position::Middle);
}

void GroupedTableViewCell::setPosition(Position position)
{
    position_ = position;
    update();
}

// Runs clockwise from the top left. Qt measures angles counterclockwise from three o'clock, hence
// the sweeps of -90.
QPainterPath GroupedTableViewCell::outline(const QRectF &r, Position position)
{
    const bool roundTop = position == Position::Single || position == Position::First;
    const bool roundBottom = position == Position::Single || position == Position::Last;
    const qreal rt = roundTop ? kCornerRadius : 0, rb = roundBottom ? kCornerRadius : 0;
    QPainterPath path;
    path.moveTo(r.left() + rt, r.top());
    path.lineTo(r.right() - rt, r.top());
    if (rt > 0)
        path.arcTo(QRectF(r.right() - 2 * rt, r.top(), 2 * rt, 2 * rt), 90, -90);
    path.lineTo(r.right(), r.bottom() - rb);
    if (rb > 0)
        path.arcTo(QRectF(r.right() - 2 * rb, r.bottom() - 2 * rb, 2 * rb, 2 * rb), 0, -90);
    path.lineTo(r.left() + rb, r.bottom());
    if (rb > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * rb, 2 * rb, 2 * rb), 270, -90);
    path.lineTo(r.left(), r.top() + rt);
    if (rt > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * rt, 2 * rt), 180, -90);
    path.closeSubpath();
    return path;
}

void GroupedTableViewCell::paintBackground(QPainter &painter)
{
    // A 1-wide pen is centred on its path, so the half-pixel inset puts the border on whole pixels
    // inside the cell.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = outline(r, position_);
    const bool selected = (isSelected() || isHighlighted()) && selectionStyle() != SelectionStyle::None;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!backgroundView() || (selected && !selectedBackgroundView()))
        painter.fillPath(path, selected && !selectedBackgroundView() ? UiStyle::cellSelected() : QColor(Qt::white));
    // The row above draws the line between the two.
    if (position_ == Position::Middle || position_ == Position::Last)
        painter.setClipRect(QRect(0, 1, width(), height() - 1));
    // The fill came before the clip, so the top pixel row is still filled in Middle and Last
    // cells; just their border leaves it out.
    painter.setPen(QPen(UiStyle::separator(), 1));
    painter.drawPath(path);
    painter.restore();
}

void GroupedTableViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter);
}
