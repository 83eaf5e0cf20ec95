#include "browse/agencies/TravelAgencyListViewCell.h"

#include "platform/ImageCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/UiStyle.h"
#include "uikit/KitResources.h"

#include <QLabel>
#include <QUrl>

const QString TravelAgencyListViewCell::kReuseIdentifier = QStringLiteral("travelAgency");

namespace {
const QRect kPictureFrame(12, 12, 92, 69);
constexpr int kTextLeft = 116;
constexpr int kTextWidth = 192;

QLabel *makeLabel(QWidget *parent, const QFont &font, const QColor &color, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

ImageView *cellBackground(const QString &name)
{
    auto *view = new ImageView;
    view->setStretchableImage(StretchableImage::withLeftTopCaps(Images::named(name), 10, 10));
    return view;
}
}

TravelAgencyListViewCell::TravelAgencyListViewCell(QWidget *parent)
    : TableViewCell(Style::Default, kReuseIdentifier, parent)
{
    KitResources::init();
    resize(320, kHeight);
    QWidget *content = contentView();
    tAgencyImgView_ = new ImageView(content);
    tAgencyImgView_->setObjectName(QStringLiteral("tAgencyImgView"));
    tAgencyImgView_->setGeometry(kPictureFrame);
    tAgencyImgView_->setContentMode(ImageView::ContentMode::Center);
    tAgencyImgView_->setAutoFillBackground(true);
    QPalette p = tAgencyImgView_->palette();
    p.setColor(QPalette::Window, UiStyle::placeholder());
    tAgencyImgView_->setPalette(p);
    tAgencyImgView_->setAttribute(Qt::WA_TransparentForMouseEvents);

    tAgencyNameLabel_ = makeLabel(content, UiStyle::font(UiStyle::kBodySize, true), UiStyle::text(),
                                  QStringLiteral("tAgencyNameLabel"));
    tAgencyNameLabel_->setWordWrap(true);
    tAgencyNameLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tAgencyNameLabel_->setGeometry(kTextLeft, 12, kTextWidth, 40);
    tAgencyContractNameLabel_ = makeLabel(content, UiStyle::font(UiStyle::kSecondarySize), UiStyle::secondaryText(),
                                          QStringLiteral("tAgencyContractNameLabel"));
    tAgencyContractNameLabel_->setGeometry(kTextLeft, 50, kTextWidth, 16);
    tAgencyContractTelLabel_ = makeLabel(content, UiStyle::font(UiStyle::kSecondarySize), UiStyle::secondaryText(),
                                         QStringLiteral("tAgencyContractTelLabel"));
    tAgencyContractTelLabel_->setGeometry(kTextLeft, 68, kTextWidth, 16);
}

TravelAgencyListViewCell::~TravelAgencyListViewCell() = default;

void TravelAgencyListViewCell::setupView()
{
    setBackgroundView(cellBackground(QStringLiteral("routelist_cell_bg")));
    setSelectedBackgroundView(cellBackground(QStringLiteral("routelist_cell_bg_highlight")));
}

void TravelAgencyListViewCell::updateWithAgency(const TravelAgencySummaryInfo &agency, bool onlyCachedPictures)
{
    tAgencyNameLabel_->setText(agency.tAgencyName);
    tAgencyContractNameLabel_->setText(QStringLiteral("联系人：%1").arg(agency.tAgencyContactName));
    tAgencyContractTelLabel_->setText(QStringLiteral("联系电话：%1").arg(agency.tAgencyContactTel));
    tAgencyImgView_->setContentMode(ImageView::ContentMode::Center);
    const QUrl url(agency.tAgencyImgUrl);
    const QImage placeholder = Images::named(QStringLiteral("common_img_place_holder"));
    if (onlyCachedPictures || agency.tAgencyImgUrl.isEmpty() || !url.isValid()) {
        ImageCache::Instance().cancelCurrentImageLoad(tAgencyImgView_);
        tAgencyImgView_->setImage(onlyCachedPictures ? Images::named(QStringLiteral("travel_agency_place_holder")) : placeholder);
        return;
    }
    ImageCache::Instance().setImageWithUrl(tAgencyImgView_, url, placeholder,
                                           ImageCache::LowPriority | ImageCache::AspectFillOnArrival);
}

void TravelAgencyListViewCell::clear()
{
    ImageCache::Instance().cancelCurrentImageLoad(tAgencyImgView_);
    tAgencyImgView_->setImage(QImage());
    tAgencyNameLabel_->clear();
    tAgencyContractNameLabel_->clear();
    tAgencyContractTelLabel_->clear();
}
