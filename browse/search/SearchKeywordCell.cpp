/*
 * Shows one keyword and reports its row number when the remove button is pressed. setKeyword sets
 * text, colour, button and row together, so a reused cell keeps nothing of its previous keyword,
 * and then lays the cell out again.
 */
#include "browse/search/SearchKeywordCell.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/Button.h"

#include <QLabel>
#include <algorithm>

SearchKeywordCell::SearchKeywordCell(QWidget *parent)
    : TableViewCell(Style::Default, QString::fromLatin1(kReuseIdentifier), parent)
{
    auto *selected = new ImageView;
    selected->setStretchableImage(
        StretchableImage::withLeftTopCaps(Images::named(QStringLiteral("common_tableviewcell_bg_selected")), 10, 10));
    setSelectedBackgroundView(selected);

    auto *remove = new Button(contentView());
    remove->setObjectName(QStringLiteral("removeHistoryButton"));
    remove->setImage(Images::named(QStringLiteral("common_remove_icon")));
    remove->hide();
    // row_ is read at the time of the press, so a reused cell reports the row it shows now.
    connect(remove, &Button::clicked, this, [this] { emit removePressed(row_); });
    removeButton_ = remove;
}

SearchKeywordCell::~SearchKeywordCell() = default;

void SearchKeywordCell::setKeyword(const SearchKeyword &keyword, int row)
{
    row_ = row;
    const bool fromHistory = keyword.type == SearchKeyword::FromHistory;
    QLabel *label = textLabel();
    label->setText(keyword.keyword);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, fromHistory ? QColor(Qt::darkGray) : QColor(Qt::black));
    p.setColor(QPalette::HighlightedText, Qt::black);
    label->setPalette(p);
    removeButton_->setVisible(fromHistory);
    // The label's width depends on whether the button is shown, so the layout is redone once that
    // is settled.
    layoutSubviews();
}

Button *SearchKeywordCell::removeButton() const
{
    return removeButton_ && !removeButton_->isHidden() ? removeButton_.data() : nullptr;
}

void SearchKeywordCell::layoutSubviews()
{
    // The base layout goes first, because the label is narrowed from the position it has
    // afterwards.
    TableViewCell::layoutSubviews();
    if (!removeButton_)
        return;
    // On a screen 320 wide the button starts at 240 and ends at 280. In a row 44 high its top is
    // at 2, and a label starting at 10 is cut to 230.
    const int x = DeviceProfile::current().screenWidth() - 80;
    removeButton_->setGeometry(x, (height() - kRemoveButtonSize) / 2, kRemoveButtonSize, kRemoveButtonSize);
    removeButton_->raise();
    // The text stops short of the button.
    if (!removeButton_->isHidden()) {
        QLabel *label = textLabel();
        label->resize(std::max(0, x - label->x()), label->height());
    }
}
