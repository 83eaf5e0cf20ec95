#pragma once
#include "platform/ui/ImageView.h"

// The picture of a hot-destination tile: an image view with rounded corners over the light
// grey of a placeholder.
class HotTravelDestinationImageView final : public ImageView {
    Q_OBJECT
public:
    static constexpr qreal kCornerRadius = 6;

    explicit HotTravelDestinationImageView(QWidget *parent = nullptr);
    ~HotTravelDestinationImageView() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
