/*
 * Creates its three tiles once and refills them each time the table hands the cell another row.
 * Presses travel from a tile's button through cityBtnPressed to the delegate, if one is set.
 */
#include "browse/destinations/HotTravelDestinationCell.h"

#include "browse/destinations/HotTravelDestinationCellDelegate.h"
#include "browse/destinations/HotTravelDestinationPlaceView.h"
#include "platform/ui/Button.h"

namespace {
// Tiles are 95 wide, so these offsets leave gaps of 10: 8 + 95 + 10 = 113, and 113 + 95 + 10 =
// 218.
constexpr int kTileLeft[] = {8, 113, 218};
constexpr int kTileTop = 5;
}

HotTravelDestinationCell::HotTravelDestinationCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    for (int i = 0; i < 3; ++i) {
        auto *place = new HotTravelDestinationPlaceView(contentView());
        place->setObjectName(QStringLiteral("hotDestTile%1").arg(i));
        place->move(kTileLeft[i], kTileTop);
        place->hide();
        Button *button = place->cityBtn();
        connect(button, &Button::clicked, this, [this, button] { cityBtnPressed(button); });
        places_[size_t(i)] = place;
    }
}

HotTravelDestinationCell::~HotTravelDestinationCell() = default;

void HotTravelDestinationCell::updateWithList(const QList<TravelDestinationInfo> &list, int row)
{
    for (int i = 0; i < 3; ++i) {
        HotTravelDestinationPlaceView *place = places_[size_t(i)];
        // Row 2 covers indices 6, 7 and 8; with 8 destinations, the third tile is past the end and
        // gets hidden.
        const qsizetype index = qsizetype(row) * 3 + i;
        if (row >= 0 && index < list.size()) {
            place->updateWithTravelDestinationInfo(list.at(index));
            place->show();
        } else {
            // Clearing matters on reuse: a tile that was only hidden would keep the destination of
            // its former row.
            place->clear();
            place->hide();
        }
    }
}

void HotTravelDestinationCell::cityBtnPressed(Button *button)
{
    if (delegate_)
        delegate_->hotTravelDestinationCityPressed(button);
}
