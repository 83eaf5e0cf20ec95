#pragma once
#include "platform/ui/GroupedTableViewCell.h"

class QLabel;

// The base of the form rows of a grouped table: a title at the row's left margin, as wide as
// asked and as tall as the row, and the row's value from valueLeft() on. The rows show no
// selection and no standard accessory.
class UITableViewFormCell : public GroupedTableViewCell {
    Q_OBJECT
public:
    static constexpr int kDefaultLeftMargin = 20;
    static constexpr int kDefaultTitleWidth = 70;

protected:
    UITableViewFormCell(Style style, const QString &reuseIdentifier, int leftMargin, int titleWidth, QWidget *parent);

    // The title: plain text, 16 px, left-aligned and centred vertically.
    [[nodiscard]] QLabel *titleLabel() const { return titleLabel_; }
    // Where the value starts: 10 points right of the title.
    [[nodiscard]] int valueLeft() const;
    void layoutSubviews() override;

private:
    int leftMargin_;
    int titleWidth_;
    QLabel *titleLabel_ = nullptr;
};
