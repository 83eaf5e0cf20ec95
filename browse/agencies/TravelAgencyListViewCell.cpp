/*
 * Lays out one agency row at fixed positions and fills it from an agency summary. The constructor
 * builds the picture and the three labels once; whoever creates the cell then asks for the
 * backgrounds. After that the same widgets are refilled or emptied as the table reuses the cell,
 * so every refill overwrites what the last agency left.
 */
#include "browse/agencies/TravelAgencyListViewCell.h"

#include "platform/ImageCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/UiStyle.h"
#include "uikit/ListRowParts.h"

#include <QLabel>

// The constructor hands this name to the base class and the list controller dequeues by it, so
// both must use this one constant for cells to be reused.
const QString TravelAgencyListViewCell::kReuseIdentifier = QStringLiteral("travelAgency");

namespace {
// The picture ends at x = 12 + 92 = 104 and the text starts 12 further on, at 116; 116 + 192 = 308
// leaves 12 free in a row 320 wide.
const QRect kPictureFrame(12, 12, 92, 69);
constexpr int kTextLeft = 116;
constexpr int kTextWidth = 192;
}

TravelAgencyListViewCell::TravelAgencyListViewCell(QWidget *parent)
    : TableViewCell(Style::Default, kReuseIdentifier, parent)
{
    resize(320, kHeight);
    QWidget *content = contentView();
    using ListRowParts::label;
    tAgencyImgView_ = ListRowParts::pictureView(content, QStringLiteral("tAgencyImgView"));
    tAgencyImgView_->setGeometry(kPictureFrame);
    tAgencyImgView_->setContentMode(ImageView::ContentMode::Center);

    tAgencyNameLabel_ = label(content, UiStyle::font(UiStyle::kBodySize, true), UiStyle::text(),
                              QStringLiteral("tAgencyNameLabel"));
    tAgencyNameLabel_->setWordWrap(true);
    tAgencyNameLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tAgencyNameLabel_->setGeometry(kTextLeft, 12, kTextWidth, 40);
    tAgencyContractNameLabel_ = label(content, UiStyle::font(UiStyle::kSecondarySize), UiStyle::secondaryText(),
                                      QStringLiteral("tAgencyContractNameLabel"));
    tAgencyContractNameLabel_->setGeometry(kTextLeft, 50, kTextWidth, 16);
    tAgencyContractTelLabel_ = label(content, UiStyle::font(UiStyle::kSecondarySize), UiStyle::secondaryText(),
                                     QStringLiteral("tAgencyContractTelLabel"));
    tAgencyContractTelLabel_->setGeometry(kTextLeft, 68, kTextWidth, 16);
}

TravelAgencyListViewCell::~TravelAgencyListViewCell() = default;

void TravelAgencyListViewCell::setupView()
{
    ListRowParts::setRouteListBackgrounds(this);
}

void TravelAgencyListViewCell::updateWithAgency(const TravelAgencySummaryInfo &agency, bool onlyCachedPictures)
{
    tAgencyNameLabel_->setText(agency.tAgencyName);
    tAgencyContractNameLabel_->setText(QStringLiteral("联系人：%1").arg(agency.tAgencyContactName));
    tAgencyContractTelLabel_->setText(QStringLiteral("联系电话：%1").arg(agency.tAgencyContactTel));
    const QString placeholder = onlyCachedPictures ? QStringLiteral("travel_agency_place_holder")
                                                   : QStringLiteral("common_img_place_holder");
    // The last argument is false in data-saving mode, where the placeholder chosen above stands in
    // for a download.
    ListRowParts::showPicture(tAgencyImgView_, agency.tAgencyImgUrl, Images::named(placeholder), !onlyCachedPictures);
}

void TravelAgencyListViewCell::clear()
{
    // Cancelled before the picture is emptied, so that a load begun for the previous agency does
    // not fill the blank row.
    ImageCache::Instance().cancelCurrentImageLoad(tAgencyImgView_);
    tAgencyImgView_->setImage(QImage());
    tAgencyNameLabel_->clear();
    tAgencyContractNameLabel_->clear();
    tAgencyContractTelLabel_->clear();
}
