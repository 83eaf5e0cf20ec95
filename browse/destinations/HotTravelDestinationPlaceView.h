#pragma once
#include "model/TravelDestinationInfo.h"

#include <QWidget>
#include <optional>

class Button;
class HotTravelDestinationImageView;

// One tile of the hot destinations, 95 x 117: the destination's picture with its name below,
// and a button covering the tile that carries the destination.
class HotTravelDestinationPlaceView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 95;
    static constexpr int kHeight = 117;
    static constexpr int kPictureHeight = 92;

    explicit HotTravelDestinationPlaceView(QWidget *parent = nullptr);
    ~HotTravelDestinationPlaceView() override;

    void updateWithTravelDestinationInfo(const TravelDestinationInfo &info);
    // Forgets the destination and stops loading its picture.
    void clear();

    [[nodiscard]] Button *cityBtn() const { return cityBtn_; }
    [[nodiscard]] HotTravelDestinationImageView *cityImgView() const { return cityImgView_; }
    // The destination the tile carries, if any.
    [[nodiscard]] const std::optional<TravelDestinationInfo> &destination() const { return destination_; }

private:
    HotTravelDestinationImageView *cityImgView_;
    Button *cityBtn_;
    std::optional<TravelDestinationInfo> destination_;
};
