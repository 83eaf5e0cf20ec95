/*
 * Draws a section's title bar and reports taps on it. One button spans the bar and carries the
 * icon, title and arrow, which let mouse events through so that a tap on them still presses the
 * button. The tap only goes to the delegate: the bar does not change its own look until
 * updateExpandedStatusImg is called with the new state. That call animates the arrow by redrawing
 * its picture at each angle, and may change the background.
 */
#include "browse/detail/RouteDetailGroupTitleView.h"

#include "browse/detail/RouteDetailGroupTitleViewDelegate.h"
#include "model/WandeloInfoDetail.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"

#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int kButtonInset = 10;
constexpr int kIconSize = 19;
constexpr int kIconLeft = 10;
constexpr int kTitleLeft = 38;
constexpr int kTitleWidth = 200;
constexpr int kFlagSize = 15;
constexpr int kFlagFromRight = 36;
constexpr int kCaps = 10;

struct GroupLook {
    const char *title;
    const char *icon;
};

GroupLook lookOf(int groupType)
{
    switch (groupType) {
    case WandeloInfoDetail::GroupSpecial:
        return {"线路特色：", "icon_route_detail_group_special"};
    case WandeloInfoDetail::GroupSchedule:
        return {"参考行程：", "icon_route_detail_group_schedule"};
    case WandeloInfoDetail::GroupPriceDetail:
        return {"费用说明：", "icon_route_detail_group_price_detail"};
    case WandeloInfoDetail::GroupBookGuide:
        return {"预定指南：", "icon_route_detail_group_book_guide"};
    case WandeloInfoDetail::GroupTravelAgency:
        return {"旅行社信息：", "icon_route_detail_group_travel_agency"};
    default:
        // Empty strings rather than null, so the constructor can test the icon's first character
        // and convert the title without a null check.
        return {"", ""};
    }
}

QString backgroundNameFor(int position)
{
    switch (position) {
    case RouteDetailGroupTitleView::PositionTop:
        return QStringLiteral("route_detail_group_cell_title_top_bg");
    case RouteDetailGroupTitleView::PositionBottom:
        return QStringLiteral("route_detail_group_cell_title_bottom_bg");
    default:
        return QStringLiteral("route_detail_group_cell_title_bg");
    }
}

// The arrow picture turned about its centre, at the picture's own size and scale.
QImage turned(const QImage &image, qreal degrees)
{
    // A null picture has no size to paint on, so it is passed back as it is.
    if (image.isNull())
        return image;
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that painting uses logical points: a picture of 30 x 30
    // pixels at ratio 2 is drawn as 15 x 15, turning about 7.5, 7.5.
    out.setDevicePixelRatio(image.devicePixelRatio());
    // A new QImage holds undefined pixels, and the turned picture need not cover them all.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF size = image.deviceIndependentSize();
    // The painter applies these to the picture in reverse order: its centre moves to the origin,
    // it turns there, then it moves back. Positive degrees turn clockwise on screen, so -90 takes
    // an arrow pointing down to one pointing right.
    painter.translate(size.width() / 2, size.height() / 2);
    painter.rotate(degrees);
    painter.translate(-size.width() / 2, -size.height() / 2);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
    return out;
}
}

RouteDetailGroupTitleView::RouteDetailGroupTitleView(int groupType, int position, QWidget *parent)
    : QWidget(parent), position_(position), backgroundBtn_(new Button(this)), iconView_(new ImageView(backgroundBtn_)),
      titleLabel_(new QLabel(backgroundBtn_)), statusFlag_(new ImageView(backgroundBtn_))
{
    const int width = DeviceProfile::current().screenWidth();
    resize(width, kHeight);
    const GroupLook look = lookOf(groupType);

    backgroundBtn_->setObjectName(QStringLiteral("groupTitleBgBtn"));
    // The children below are placed in the button's coordinates, not the bar's. On a screen 320
    // wide the button is 300 wide, so the arrow starts at 300 - 36 = 264.
    backgroundBtn_->setGeometry(kButtonInset, 0, width - 2 * kButtonInset, kHeight);
    backgroundBtn_->setContentHorizontalAlignment(Button::HorizontalAlignment::Left);
    backgroundBtn_->setTitleColor(UiStyle::text());
    setBackgroundImages(position);
    connect(backgroundBtn_, &Button::clicked, this, [this] {
        if (delegate_)
            delegate_->groupTitleBgBtnPressed();
    });

    iconView_->setObjectName(QStringLiteral("groupIconView"));
    if (*look.icon)
        iconView_->setImageNamed(QString::fromUtf8(look.icon));
    iconView_->setContentMode(ImageView::ContentMode::AspectFit);
    iconView_->setGeometry(kIconLeft, (kHeight - kIconSize) / 2, kIconSize, kIconSize);
    iconView_->setAttribute(Qt::WA_TransparentForMouseEvents);

    titleLabel_->setObjectName(QStringLiteral("groupTitleLabel"));
    titleLabel_->setTextFormat(Qt::PlainText);
    titleLabel_->setFont(UiStyle::font(16));
    titleLabel_->setAttribute(Qt::WA_TranslucentBackground);
    titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette p = titleLabel_->palette();
    p.setColor(QPalette::WindowText, UiStyle::text());
    titleLabel_->setPalette(p);
    titleLabel_->setText(QString::fromUtf8(look.title));
    titleLabel_->setGeometry(kTitleLeft, 0, kTitleWidth, kHeight);

    statusFlag_->setObjectName(QStringLiteral("groupStatusFlag"));
    // Must be loaded before setRotation, which draws from it. It is kept unturned as the source
    // for every later angle.
    statusFlagImage_ = Images::named(QStringLiteral("route_detail_group_cell_status_flag"));
    statusFlag_->setContentMode(ImageView::ContentMode::AspectFit);
    statusFlag_->setGeometry(backgroundBtn_->width() - kFlagFromRight, (kHeight - kFlagSize) / 2, kFlagSize, kFlagSize);
    statusFlag_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setRotation(kClosedRotation);
}

RouteDetailGroupTitleView::~RouteDetailGroupTitleView() = default;

void RouteDetailGroupTitleView::setBackgroundImages(int position)
{
    backgroundName_ = backgroundNameFor(position);
    // The caps keep the outer 10 points at the left and top from being stretched. The pressed
    // picture has the same name plus "_highlight", so each background needs both.
    backgroundBtn_->setBackgroundImage(StretchableImage::withLeftTopCaps(Images::named(backgroundName_), kCaps, kCaps));
    backgroundBtn_->setBackgroundImage(
        StretchableImage::withLeftTopCaps(Images::named(backgroundName_ + QStringLiteral("_highlight")), kCaps, kCaps),
        Button::State::Highlighted);
}

void RouteDetailGroupTitleView::setRotation(qreal degrees)
{
    rotation_ = degrees;
    // Turns the stored original rather than the picture on show, so the smoothing of one frame is
    // not carried into the next.
    statusFlag_->setImage(turned(statusFlagImage_, degrees));
}

void RouteDetailGroupTitleView::updateExpandedStatusImg(bool expanded)
{
    // A second tap may come while the arrow is still turning; two running animations would both
    // set the angle. The QPointer clears itself once a finished animation has been deleted.
    if (turn_)
        turn_->stop();
    auto *turn = new QVariantAnimation(this);
    turn->setDuration(kTurnMs);
    // Starts from the current angle, so a turn reversed at -30 runs from -30 back to -90 without a
    // jump.
    turn->setStartValue(rotation_);
    turn->setEndValue(expanded ? 0.0 : kClosedRotation);
    connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setRotation(v.toReal()); });
    turn_ = turn;
    turn->start(QAbstractAnimation::DeleteWhenStopped);

    // Only the last bar changes: while open, its body is below it, so it takes the middle look.
    // position_ itself stays PositionBottom, which is how closing finds its way back.
    if (position_ == PositionBottom)
        setBackgroundImages(expanded ? PositionMiddle : PositionBottom);
}
