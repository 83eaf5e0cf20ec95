#pragma once
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

class TableView;

// A cell of a grouped table that draws its own card background: white with a #E3E5E8 border,
// 8-point corners on the outer edges of its section and a line between rows. Its position in
// the section (single, first, middle, last) decides which corners are round; screens call
// prepareForTableView before returning the cell.
class GroupedTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    enum class Position { Single, First, Middle, Last };
    static constexpr int kCornerRadius = 8;

    explicit GroupedTableViewCell(Style style = Style::Default, const QString &reuseIdentifier = {},
                                  QWidget *parent = nullptr);

    // Takes the position from the row's place among the rows of its section.
    void prepareForTableView(TableView *tableView, const IndexPath &indexPath);
    [[nodiscard]] Position position() const { return position_; }
    void setPosition(Position position);

    // The card's outline for a size and position (used for painting and by tests).
    [[nodiscard]] static QPainterPath outline(const QRectF &rect, Position position);

protected:
    void paintBackground(QPainter &painter) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Position position_ = Position::Single;
};
