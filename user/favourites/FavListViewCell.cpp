/*
 * Lays out and fills one favourite's row on a white card, and decides which action its button
 * offers. updateWithWandeloFav takes in a favourite, sets the texts and pictures, stores the
 * result of operationFor in operation_ and then lays the row out again, because the title height
 * and the badge's visibility depend on the new content. operation_ and the edit mode together
 * decide whether the button shows. showOperationRunning changes just the button's look, so it has
 * to come after the fill, and the next fill undoes it.
 */
#include "user/favourites/FavListViewCell.h"

#include "core/BusiDataDefine.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/ListRowParts.h"

#include <QLabel>
#include <QPainter>

const QString FavListViewCell::kReuseIdentifier = QStringLiteral("RouteFavListCell");

namespace {
const QString kPlaceholder = QStringLiteral("common_img_place_holder");
constexpr int kCardMargin = 8;
constexpr int kCardTop = 6;
// 136 - 2 * 6 = 124: the gaps above and below the card are part of the row's height.
constexpr int kCardHeight = FavListViewCell::kHeight - 2 * kCardTop;
constexpr int kInnerMargin = 10;
const QSize kThumbSize(120, 90);
constexpr int kTextGap = 10;
constexpr int kTitleLines = 2;
const QSize kOperateSize(52, 34);
constexpr int kCompactBelow = 240;  // card width

// The white card a row sits on, with a hairline border.
class RowCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(UiStyle::separator(), 1));
        p.setBrush(UiStyle::cell());
        // The half-point inset keeps the whole 1-point pen inside the widget; on the bare rect the
        // outer half of the line would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};
}

// The upload test comes first, so a user who is not logged in gets Upload whatever the status, and
// Download needs a login. For a logged-in user StatusLocal gives Upload, StatusOnline gives
// Download, and StatusUploaded gives None if the favourite is related to uid but Upload if it is
// not, as after a change of account. StatusOnlineAndLocal gives None.
FavListViewCell::Operation FavListViewCell::operationFor(const WandeloFav &fav, bool loggedIn, int uid)
{
    const bool uploadCandidate = fav.favStatus == WandeloFav::StatusLocal || !loggedIn ||
                                 (fav.favStatus == WandeloFav::StatusUploaded && !fav.isUIDRelated(uid));
    if (uploadCandidate)
        return Operation::Upload;
    return fav.favStatus == WandeloFav::StatusOnline ? Operation::Download : Operation::None;
}

FavListViewCell::FavListViewCell(QWidget *parent) : TableViewCell(Style::Default, kReuseIdentifier, parent)
{
    resize(320, kHeight);
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();
    using ListRowParts::label;

    card_ = new RowCard(content);
    // Created first, the card lies under the other views; mouse events pass through it so that a
    // tap still reaches the row.
    card_->setAttribute(Qt::WA_TransparentForMouseEvents);

    thumbImgView_ = ListRowParts::pictureView(content, QStringLiteral("thumbImgView"));

    routeType2Img_ = new ImageView(content);
    routeType2Img_->setObjectName(QStringLiteral("routeType2Img"));
    routeType2Img_->setContentMode(ImageView::ContentMode::AspectFit);
    routeType2Img_->setAttribute(Qt::WA_TransparentForMouseEvents);

    favTitleLabel_ = ListRowParts::titleLabel(content, UiStyle::font(UiStyle::kBodySize, true), UiStyle::text(),
                                              QStringLiteral("favTitleLabel"), kTitleLines);
    departCityLabel_ = label(content, UiStyle::font(UiStyle::kSmallSize), UiStyle::secondaryText(),
                             QStringLiteral("departCityLabel"));
    hitsLabel_ = label(content, UiStyle::font(UiStyle::kSmallSize), UiStyle::hintText(), QStringLiteral("hitsLabel"));
    currencyLabel_ = label(content, UiStyle::font(UiStyle::kSecondarySize), UiStyle::accent(), QString());
    currencyLabel_->setText(QStringLiteral("¥"));
    currencyLabel_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    priceLabel_ = label(content, UiStyle::font(18, true), UiStyle::accent(), QStringLiteral("priceLabel"));
    priceLabel_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    favOperateBtn_ = new Button(content);
    favOperateBtn_->setObjectName(QStringLiteral("favOperateBtn"));
    favOperateBtn_->setFont(UiStyle::font(UiStyle::kSmallSize, true));
    favOperateBtn_->setTitleColor(UiStyle::primary());
    favOperateBtn_->setTitleColor(UiStyle::primaryPressed(), Button::State::Highlighted);
    // Comes last because layoutSubviews uses the child views without null checks.
    layoutSubviews();
}

FavListViewCell::~FavListViewCell() = default;

// For a content view 320 wide the card spans x 8 to 312 and the thumbnail x 18 to 138; the texts
// start at 148 and are 302 - 148 = 154 wide. The + 1 terms are needed because QRect::right() and
// bottom() give the last point inside, not the edge after it.
void FavListViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const int w = contentView()->width();
    const QRect card(kCardMargin, kCardTop, std::max(0, w - 2 * kCardMargin), kCardHeight);
    card_->setGeometry(card);
    const QRect thumb(card.left() + kInnerMargin, card.top() + (card.height() - kThumbSize.height()) / 2,
                      kThumbSize.width(), kThumbSize.height());
    thumbImgView_->setGeometry(thumb);
    routeType2Img_->setGeometry(QRect(thumb.topLeft(), routeType2Img_->sizeHint().boundedTo(thumb.size())));
    // Narrowed by a delete button, the row keeps its texts and leaves out the picture.
    const bool compact = card.width() < kCompactBelow;
    // Hidden once the content view is narrower than 240 + 2 * 8 = 256; the texts then start at x
    // 18 instead of 148.
    thumbImgView_->setVisible(!compact);
    routeType2Img_->setVisible(!compact && !routeType2Img_->image().isNull());

    const int x = compact ? card.left() + kInnerMargin : thumb.right() + 1 + kTextGap;
    const int right = card.right() + 1 - kInnerMargin;
    const int textWidth = std::max(0, right - x);
    const int titleHeight = ListRowParts::fittedTextHeight(favTitleLabel_, textWidth, kTitleLines);
    favTitleLabel_->setGeometry(x, card.top() + 8, textWidth, titleHeight);
    departCityLabel_->setGeometry(x, card.top() + 54, textWidth, 18);
    hitsLabel_->setGeometry(x, card.top() + 72, textWidth, 18);

    const QRect operate(right - kOperateSize.width() + 6, card.bottom() + 1 - kOperateSize.height() - 4,
                        kOperateSize.width(), kOperateSize.height());
    favOperateBtn_->setGeometry(operate);
    currencyLabel_->setGeometry(x, card.top() + 92, 12, 22);
    // At a width of 320 the button starts at x 256, so the price gets 256 - 148 - 12 = 96 and
    // cannot run under it.
    priceLabel_->setGeometry(x + 12, card.top() + 88, std::max(0, operate.left() - x - 12), 26);
}

void FavListViewCell::updateWithWandeloFav(const WandeloFavPtr &fav, bool loggedIn, int uid)
{
    fav_ = fav;
    // Without a favourite the row keeps what it showed. The check must stay ahead of
    // showThumbnail, which dereferences fav_.
    if (!fav_)
        return;
    showThumbnail();
    favTitleLabel_->setText(fav_->routeTitle);
    departCityLabel_->setText(fav_->departingCity.isEmpty() ? QString()
                                                            : QStringLiteral("%1出发").arg(fav_->departingCity));
    hitsLabel_->setText(QStringLiteral("浏览 %1").arg(fav_->hits));
    // Rounded to whole units: 1299.6 shows as 1300.
    priceLabel_->setText(QString::asprintf("%.0f", fav_->routePrice));
    const QString badge = BusiDataDefine::Instance().routeType2ImgName(fav_->routeType2);
    // A null image makes layoutSubviews hide the badge, so a reused cell does not keep the one of
    // its previous favourite.
    routeType2Img_->setImage(badge.isEmpty() ? QImage() : Images::named(badge));
    operation_ = operationFor(*fav_, loggedIn, uid);
    showOperation();
    layoutSubviews();
}

void FavListViewCell::showOperation()
{
    // Clears a text left by showOperationRunning, which would otherwise stay on the refilled cell.
    favOperateBtn_->setTitle(QString());
    favOperateBtn_->setEnabled(true);
    switch (operation_) {
    case Operation::Upload:
        favOperateBtn_->setImage(Images::named(QStringLiteral("icon_upload")));
        favOperateBtn_->setImage(Images::named(QStringLiteral("icon_upload_highlight")), Button::State::Highlighted);
        break;
    case Operation::Download:
        favOperateBtn_->setImage(Images::named(QStringLiteral("icon_download")));
        favOperateBtn_->setImage(Images::named(QStringLiteral("icon_download_highlight")), Button::State::Highlighted);
        break;
    case Operation::None:
        break;
    }
    favOperateBtn_->setVisible(operation_ != Operation::None && !isEditing());
}

void FavListViewCell::setEditing(bool editing, bool animated)
{
    TableViewCell::setEditing(editing, animated);
    favOperateBtn_->setVisible(operation_ != Operation::None && !editing);
}

void FavListViewCell::showOperationRunning(const QString &text)
{
    // Both states are cleared, or the highlighted icon would come back while the button is
    // pressed. operation_ stays as it was.
    favOperateBtn_->setImage(QImage());
    favOperateBtn_->setImage(QImage(), Button::State::Highlighted);
    favOperateBtn_->setTitle(text);
}

void FavListViewCell::showThumbnail()
{
    ListRowParts::showPicture(thumbImgView_, fav_->thumbImg, Images::named(kPlaceholder), true);
}
