#pragma once
#include "browse/destinations/HotTravelDestinationCellDelegate.h"
#include "model/TravelDestinationInfo.h"
#include "platform/ui/TableViewCell.h"

#include <QList>
#include <array>

class Button;
class HotTravelDestinationPlaceView;

// One row of the hot destinations: three tiles side by side, each showing the destination at
// 3 x row + its column, or hidden past the end of the list. A pressed tile's button goes to the
// delegate.
class HotTravelDestinationCell final : public TableViewCell {
    Q_OBJECT
public:
    static constexpr const char *kReuseIdentifier = "hotDest";
    static constexpr int kHeight = 125;

    HotTravelDestinationCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);
    ~HotTravelDestinationCell() override;

    void updateWithList(const QList<TravelDestinationInfo> &list, int row);
    void cityBtnPressed(Button *button);

    [[nodiscard]] HotTravelDestinationCellDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(HotTravelDestinationCellDelegate *delegate) { delegate_.reset(delegate); }
    [[nodiscard]] HotTravelDestinationPlaceView *leftPlaceView() const { return places_[0]; }
    [[nodiscard]] HotTravelDestinationPlaceView *midPlaceView() const { return places_[1]; }
    [[nodiscard]] HotTravelDestinationPlaceView *rightPlaceView() const { return places_[2]; }

private:
    std::array<HotTravelDestinationPlaceView *, 3> places_{};
    WeakDelegate<HotTravelDestinationCellDelegate> delegate_;
};
