/*
 * Couples a picture and a button with the destination they stand for. Filling the tile stores the
 * destination, sets the title and requests the picture; clearing undoes the first two and cancels
 * the request, so the tile can be filled again for another row.
 */
#include "browse/destinations/HotTravelDestinationPlaceView.h"

#include "browse/destinations/HotTravelDestinationImageView.h"
#include "platform/ImageCache.h"
#include "platform/ui/Images.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"

#include <QUrl>

// The button is created after the picture and therefore stacks above it, which lets it cover the
// whole tile and take the presses.
HotTravelDestinationPlaceView::HotTravelDestinationPlaceView(QWidget *parent)
    : QWidget(parent), cityImgView_(new HotTravelDestinationImageView(this)), cityBtn_(new Button(this))
{
    resize(kWidth, kHeight);
    cityImgView_->setObjectName(QStringLiteral("cityImgView"));
    cityImgView_->setGeometry(0, 0, kWidth, kPictureHeight);
    cityImgView_->setAttribute(Qt::WA_TransparentForMouseEvents);

    cityBtn_->setObjectName(QStringLiteral("cityBtn"));
    cityBtn_->setGeometry(0, 0, kWidth, kHeight);
    cityBtn_->setFont(UiStyle::font(UiStyle::kBodySize));
    cityBtn_->setTitleColor(UiStyle::text());
    cityBtn_->setTitleColor(UiStyle::primary(), Button::State::Highlighted);
    // The title sits in the strip the picture leaves free at the bottom, 117 - 92 = 25 high.
    cityBtn_->setContentVerticalAlignment(Button::VerticalAlignment::Bottom);
    cityBtn_->setContentEdgeInsets(Button::insets(0, 0, 2, 0));
}

HotTravelDestinationPlaceView::~HotTravelDestinationPlaceView() = default;

void HotTravelDestinationPlaceView::updateWithTravelDestinationInfo(const TravelDestinationInfo &info)
{
    destination_ = info;
    cityBtn_->setTitle(info.destinationName);
    ImageCache::Instance().setImageWithUrl(cityImgView_, QUrl(info.destinationImgUrl),
                                           Images::named(QStringLiteral("common_img_place_holder")),
                                           ImageCache::LowPriority | ImageCache::AspectFillOnArrival);
}

void HotTravelDestinationPlaceView::clear()
{
    // An empty destination is how a press handler recognises a tile with nothing to open.
    destination_.reset();
    cityBtn_->setTitle(QString());
    ImageCache::Instance().cancelCurrentImageLoad(cityImgView_);
}
