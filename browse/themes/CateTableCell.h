#pragma once
#include "model/ThemeCategory.h"
#include "platform/ui/TableViewCell.h"

class ImageView;
class QLabel;

// One row of the themed-trip categories, 85 points high: the category's picture, its name and
// the names of its first four sub-categories.
class CateTableCell final : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 85;
    static const QString kReuseIdentifier;  // "cate_cell"

    explicit CateTableCell(QWidget *parent = nullptr);
    ~CateTableCell() override;

    void updateWithCategory(const ThemeCategory &category);
    // "a/b/c/d": the names of the first four sub-categories.
    [[nodiscard]] static QString subtitleFor(const ThemeCategory &category);

    [[nodiscard]] ImageView *logo() const { return logo_; }
    [[nodiscard]] QLabel *title() const { return title_; }
    [[nodiscard]] QLabel *subTtile() const { return subTtile_; }

private:
    ImageView *logo_;
    QLabel *title_;
    QLabel *subTtile_;
};
