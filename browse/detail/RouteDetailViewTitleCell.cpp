/*
 * Creates the parts of the cell once, at the screen's width, and refills them each time a detail
 * arrives. The title reports its own size, the picture band is placed from the title's height, the
 * summary from the band's lower edge, and the sum becomes the row height. An update therefore
 * works from top to bottom, and the height stays 0 until the first one.
 */
#include "browse/detail/RouteDetailViewTitleCell.h"

#include "browse/detail/RouteDetailSummaryInfoView.h"
#include "browse/detail/RouteDetailTitleView.h"
#include "core/BusiDataDefine.h"
#include "model/WandeloInfoDetail.h"
#include "platform/ImageCache.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "uikit/UIImageViewWithCustomFrame.h"

#include <QUrl>

namespace {
constexpr int kImageWidth = 177;
constexpr int kImageHeight = 117;
constexpr int kImageTop = 10;
constexpr int kImageMargin = 8;
constexpr int kBadgeWidth = 53;
constexpr int kBadgeHeight = 46;
constexpr int kBadgeLeftOffset = 3;  // from the picture's left edge
constexpr int kBadgeTop = 13;
constexpr int kBandOverlap = 10;     // the picture band starts this far above the title's bottom
}

RouteDetailViewTitleCell::RouteDetailViewTitleCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent), routeTitleView_(new RouteDetailTitleView(contentView())),
      routeImgBgView_(new ImageView(contentView())), routeImgView_(nullptr), routeType2ImgView_(nullptr),
      routeSummaryInfoView_(new RouteDetailSummaryInfoView(contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    const int width = DeviceProfile::current().screenWidth();
    routeTitleView_->setObjectName(QStringLiteral("routeTitleView"));
    routeImgBgView_->setObjectName(QStringLiteral("routeImgBgView"));
    routeImgBgView_->setImageNamed(QStringLiteral("route_detail_imgs_bg"));
    routeImgBgView_->setGeometry(0, 0, width, kImageBandHeight);

    // Centres the picture in the band: on a screen 320 wide, (320 - 177) / 2 gives 71, and the
    // badge then starts at 74.
    const int imageLeft = (width - kImageWidth) / 2;
    routeImgView_ = new UIImageViewWithCustomFrame(QRect(imageLeft, kImageTop, kImageWidth, kImageHeight),
                                                   Images::named(QStringLiteral("route_detail_img_place")),
                                                   QSize(kImageMargin, kImageMargin), routeImgBgView_);
    routeImgView_->setObjectName(QStringLiteral("routeImgView"));
    // Made after the picture and in the same band, so the badge is stacked above the picture's
    // corner.
    routeType2ImgView_ = new ImageView(routeImgBgView_);
    routeType2ImgView_->setObjectName(QStringLiteral("routeType2ImgView"));
    routeType2ImgView_->setContentMode(ImageView::ContentMode::AspectFit);
    routeType2ImgView_->setGeometry(imageLeft + kBadgeLeftOffset, kBadgeTop, kBadgeWidth, kBadgeHeight);
    routeSummaryInfoView_->setObjectName(QStringLiteral("routeSummaryInfoView"));
}

RouteDetailViewTitleCell::~RouteDetailViewTitleCell() = default;

void RouteDetailViewTitleCell::updateContentWithRouteDetailInfo(const WandeloInfoDetail &detail)
{
    const int width = DeviceProfile::current().screenWidth();
    // The title comes first because its height depends on the text and decides where everything
    // below it goes.
    const QSize titleSize = routeTitleView_->updateWithTitle(detail.routeTitle, detail.routeType2);
    routeTitleView_->setGeometry(0, 0, titleSize.width(), titleSize.height());

    ImageView *picture = routeImgView_->imageView();
    const QImage placeholder = Images::named(QStringLiteral("common_img_place_holder"));
    // Set again for each detail, so that the placeholder is centred even if an earlier picture
    // left the view in another mode.
    picture->setContentMode(ImageView::ContentMode::Center);
    ImageCache::Instance().setImageWithUrl(picture, QUrl(detail.routeThumbImg), placeholder,
                                           ImageCache::LowPriority | ImageCache::AspectFillOnArrival);

    routeSummaryInfoView_->updateWithRouteDetailInfo(detail);

    const QString badge = BusiDataDefine::Instance().routeType2ImgName(detail.routeType2);
    if (!badge.isEmpty())
        routeType2ImgView_->setImageNamed(badge);

    // With a title 40 high, the band starts at 30 and the summary at 167, which makes the cell 267
    // high. The + 1 is needed because QRect::bottom() is the last row inside the rectangle, not
    // the first one below it.
    routeImgBgView_->setGeometry(0, titleSize.height() - kBandOverlap, width, kImageBandHeight);
    routeSummaryInfoView_->setGeometry(0, routeImgBgView_->geometry().bottom() + 1, width, kSummaryHeight);
    routeTitleCellHeight_ = routeSummaryInfoView_->geometry().bottom() + 1;
    resize(width, routeTitleCellHeight_);
}
