#pragma once
#include "browse/search/SearchKeyword.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class Button;

// One row of the search box's lists: the text being typed in black, or a keyword searched
// before in dark grey with a button that removes it from the history.
class SearchKeywordCell final : public TableViewCell {
    Q_OBJECT
public:
    static constexpr const char *kReuseIdentifier = "searchbarDelegate";
    static constexpr int kRemoveButtonSize = 40;

    explicit SearchKeywordCell(QWidget *parent = nullptr);
    ~SearchKeywordCell() override;

    // Shows the row; `row` is what the remove button reports.
    void setKeyword(const SearchKeyword &keyword, int row);
    [[nodiscard]] int row() const { return row_; }
    // The remove button of a history row; null for the typed text.
    [[nodiscard]] Button *removeButton() const;

signals:
    void removePressed(int row);

protected:
    void layoutSubviews() override;

private:
    QPointer<Button> removeButton_;
    int row_ = -1;
};
