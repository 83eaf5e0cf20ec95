/*
 * Lays out a fixed row of child views once, in the constructor, and refills those same views for
 * each route, so a cell can be reused. updateWithRouteInfo stores the route before anything else,
 * because showThumbnail and showTitle read it from routeInfo_.
 */
#include "uikit/RouteListViewCell.h"

#include "core/BusiDataDefine.h"
#include "core/Config.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/UiStyle.h"
#include "uikit/ListRowParts.h"

#include <QLabel>

const QString RouteListViewCell::kReuseIdentifier = QStringLiteral("RouteListCell");

namespace {
const QString kPlaceholder = QStringLiteral("common_img_place_holder");
const QRect kThumbFrame(10, 12, 100, 75);
const QRect kTitleFrame(120, 10, 190, 44);
// The kind badge is drawn at its picture's own size, so its text reads as on the detail screen;
// the picture keeps 4 points of room above its band, which lies 2 points inside the thumbnail.
const QPoint kBadgeOrigin(kThumbFrame.x() + 2, kThumbFrame.y() + 2 - 4);
// Used both to create the title label and to fit its height, so the two agree on the limit.
constexpr int kTitleLines = 2;
}

RouteListViewCell::RouteListViewCell(QWidget *parent)
    : TableViewCell(Style::Default, kReuseIdentifier, parent)
{
    resize(320, kHeight);
    QWidget *content = contentView();
    using ListRowParts::label;

    routeThumbImg_ = ListRowParts::pictureView(content, QStringLiteral("routeThumbImg"));
    routeThumbImg_->setGeometry(kThumbFrame);

    routeType2Img_ = new ImageView(content);
    routeType2Img_->setObjectName(QStringLiteral("routeType2Img"));
    // The origin works out at (12, 10): 10 + 2 across and 12 + 2 - 4 down. The size stays empty
    // until updateWithRouteInfo knows the badge picture.
    routeType2Img_->setGeometry(QRect(kBadgeOrigin, QSize()));
    routeType2Img_->setContentMode(ImageView::ContentMode::Center);
    // The badge lies over the thumbnail; mouse events pass through it to whatever is underneath.
    routeType2Img_->setAttribute(Qt::WA_TransparentForMouseEvents);

    routeTitleLabel_ = ListRowParts::titleLabel(content, UiStyle::font(UiStyle::kBodySize, true), UiStyle::text(),
                                                QStringLiteral("routeTitleLabel"), kTitleLines);
    routeTitleLabel_->setGeometry(kTitleFrame);

    QLabel *hitsCaption = label(content, UiStyle::font(UiStyle::kSmallSize), UiStyle::hintText(), QString());
    hitsCaption->setText(QStringLiteral("浏览"));
    hitsCaption->setGeometry(120, 66, 26, 20);
    routeHitsLabel_ = label(content, UiStyle::font(UiStyle::kSmallSize), UiStyle::hintText(),
                            QStringLiteral("routeHitsLabel"));
    routeHitsLabel_->setGeometry(146, 66, 70, 20);

    // The sign's box ends at x = 230 and the price's begins at 231. Right alignment here and left
    // alignment there keep them together however many digits the price has.
    QLabel *currency = label(content, UiStyle::font(UiStyle::kSecondarySize), UiStyle::accent(), QString());
    currency->setText(QStringLiteral("¥"));
    currency->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    currency->setGeometry(216, 62, 14, 22);
    pelmPriceLabel_ = label(content, UiStyle::font(18, true), UiStyle::accent(), QStringLiteral("pelmPriceLabel"));
    pelmPriceLabel_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    pelmPriceLabel_->setGeometry(231, 60, 79, 26);
}

RouteListViewCell::~RouteListViewCell() = default;

void RouteListViewCell::setupView()
{
    ListRowParts::setRouteListBackgrounds(this);
}

void RouteListViewCell::updateWithRouteInfo(const WandeloInfo &routeInfo)
{
    routeInfo_ = routeInfo;
    showThumbnail();
    showTitle();
    routeHitsLabel_->setText(QString::number(routeInfo_.hits));

    const QString badge = BusiDataDefine::Instance().routeType2ImgName(routeInfo_.routeType2);
    // A kind without a badge name gives a null image of size 0 by 0, which clears the badge a
    // reused cell showed before.
    const QImage badgePicture = badge.isEmpty() ? QImage() : Images::named(badge);
    routeType2Img_->setImage(badgePicture);
    // Takes the picture's pixel ratio into account: 80 by 40 pixels at ratio 2 become 40 by 20
    // points.
    routeType2Img_->resize(badgePicture.deviceIndependentSize().toSize());

    // No decimals are shown and the value is rounded: 1299.6 reads 1300.
    pelmPriceLabel_->setText(QString::number(routeInfo_.pelmPrice, 'f', 0));
}

// Data-saving mode shows the placeholder and downloads nothing.
void RouteListViewCell::showThumbnail()
{
    ListRowParts::showPicture(routeThumbImg_, routeInfo_.thumbPicUrl, Images::named(kPlaceholder),
                              !Config::Instance().savingNetworkTraficMode());
}

// Up to two lines, the label as tall as the text needs.
void RouteListViewCell::showTitle()
{
    routeTitleLabel_->setText(routeInfo_.title);
    // The height starts from kTitleFrame's width, not from the current geometry, so a short title
    // after a long one is fitted afresh. The text has to be set first, since the label itself is
    // what gets measured.
    routeTitleLabel_->setGeometry(kTitleFrame.x(), kTitleFrame.y(), kTitleFrame.width(),
                                  ListRowParts::fittedTextHeight(routeTitleLabel_, kTitleFrame.width(), kTitleLines));
}
