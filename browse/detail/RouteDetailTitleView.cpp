/*
 * Shows a route title over a background picture and fits the band's height to the wrapped text.
 * The constructor fixes the width from the screen and leaves room for an empty title. Each
 * updateWithTitle call then measures the label, resizes the band and, for shorter titles, moves
 * the background to the new bottom edge.
 */
#include "browse/detail/RouteDetailTitleView.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/UiStyle.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
constexpr int kLabelLeft = 12;
constexpr int kLabelTop = 10;
constexpr int kBottomMargin = 15;
constexpr int kBackgroundTopCap = 17;
// Titles of fewer lines than this keep the background at the band's bottom.
constexpr int kLinesThatMoveBackground = 5;
}

// The label is created after the picture, so it is stacked above it.
RouteDetailTitleView::RouteDetailTitleView(QWidget *parent)
    : QWidget(parent), bgImgView_(new ImageView(this)), routeTitleLabel_(new QLabel(this))
{
    const int width = DeviceProfile::current().screenWidth();
    const QImage background = Images::named(QStringLiteral("route_detail_title_bg"));
    bgImgView_->setObjectName(QStringLiteral("routeTitleBgImgView"));
    bgImgView_->setStretchableImage(StretchableImage::withLeftTopCaps(background, 0, kBackgroundTopCap));
    // The size is in points, so an 80-pixel picture with a pixel ratio of 2 counts as 40. Without
    // a picture 40 is used.
    const int backgroundHeight = background.isNull() ? 40 : int(background.deviceIndependentSize().height());
    bgImgView_->setGeometry(0, 0, width, backgroundHeight);

    routeTitleLabel_->setObjectName(QStringLiteral("routeTitleLabel"));
    routeTitleLabel_->setTextFormat(Qt::PlainText);
    routeTitleLabel_->setWordWrap(true);
    routeTitleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    routeTitleLabel_->setFont(UiStyle::font(UiStyle::kTitleSize));
    routeTitleLabel_->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = routeTitleLabel_->palette();
    p.setColor(QPalette::WindowText, UiStyle::text());
    routeTitleLabel_->setPalette(p);
    routeTitleLabel_->setGeometry(kLabelLeft, kLabelTop, width - 2 * kLabelLeft, 0);
    resize(width, kLabelTop + kBottomMargin);
}

RouteDetailTitleView::~RouteDetailTitleView() = default;

QSize RouteDetailTitleView::updateWithTitle(const QString &title, int)
{
    const int labelWidth = routeTitleLabel_->width();
    routeTitleLabel_->setText(title);
    const int labelHeight = title.isEmpty() ? 0 : routeTitleLabel_->heightForWidth(labelWidth);
    routeTitleLabel_->resize(labelWidth, labelHeight);
    // QRect's bottom() is top + height - 1, hence the + 1. A label 40 high at top 10 has its
    // bottom at 49, and the band becomes 49 + 1 + 15 = 65 high.
    resize(width(), routeTitleLabel_->geometry().bottom() + 1 + kBottomMargin);

    const int oneLineWidth = QFontMetrics(routeTitleLabel_->font()).horizontalAdvance(title);
    // An estimate from the unwrapped width, rounded down: with a label 296 wide, a title of 700
    // points counts as 2 lines. From 5 * 296 = 1480 points on, the picture stays where it was.
    const int lines = labelWidth > 0 ? std::max(1, oneLineWidth / labelWidth) : 1;
    if (lines < kLinesThatMoveBackground)
        bgImgView_->move(0, height() - bgImgView_->height());
    return size();
}
