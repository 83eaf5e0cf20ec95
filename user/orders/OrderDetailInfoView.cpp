/*
 * Shows one order's details: route picture and title on top, six caption and value rows below. The
 * constructor creates the widgets once, layoutViews places them from the current width, and
 * updateWithOrderDetailInfo fills in the texts and lays out again. Captions and values are paired
 * by position, so their orders have to agree.
 */
#include "user/orders/OrderDetailInfoView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/UiStyle.h"
#include "uikit/ListRowParts.h"
#include "user/orders/OrderScreenKit.h"

#include <QLabel>

namespace {
constexpr int kLeft = 10;
constexpr int kCaptionWidth = 64;
constexpr int kRowHeight = 20;
// The picture ends at 10 + 60 = 70, so the rows start 12 below it.
constexpr int kFirstRow = 82;
// Must keep the order and number of the values list in layoutViews, which pairs the two by index.
const QStringList kCaptions{QStringLiteral("价格"), QStringLiteral("人数"), QStringLiteral("总价"), QStringLiteral("出发日期"),
                            QStringLiteral("出发城市"), QStringLiteral("下单时间")};
}

OrderDetailInfoView::OrderDetailInfoView(QWidget *parent) : QWidget(parent)
{
    using OrderScreenKit::label;
    routeThumImgView_ = new ImageView(this);
    routeThumImgView_->setObjectName(QStringLiteral("routeThumImgView"));
    // Without this Qt does not paint the palette's Window colour, and the placeholder tone set
    // below would not show.
    routeThumImgView_->setAutoFillBackground(true);
    QPalette p = routeThumImgView_->palette();
    p.setColor(QPalette::Window, UiStyle::placeholder());
    routeThumImgView_->setPalette(p);
    routeTitleLabel_ = label(this, UiStyle::font(UiStyle::kBodySize, true), UiStyle::text(), QStringLiteral("routeTitleLabel"));
    routeTitleLabel_->setWordWrap(true);
    routeTitleLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (const QString &caption : kCaptions) {
        QLabel *c = label(this, UiStyle::font(14), UiStyle::hintText());
        c->setText(caption);
        captions_.append(c);
    }
    orgPriceLabel_ = label(this, UiStyle::font(14), UiStyle::text(), QStringLiteral("orgPriceLabel"));
    peopleLabel_ = label(this, UiStyle::font(14), UiStyle::text(), QStringLiteral("peopleLabel"));
    sumPrice_ = label(this, UiStyle::font(14, true), OrderScreenKit::orange(), QStringLiteral("sumPrice"));
    departDate_ = label(this, UiStyle::font(14), UiStyle::text(), QStringLiteral("departDate"));
    departCityLabel_ = label(this, UiStyle::font(14), UiStyle::text(), QStringLiteral("departCityLabel"));
    orderCreateTime_ = label(this, UiStyle::font(14), UiStyle::text(), QStringLiteral("orderCreateTime"));
    // Created last, so it lies above the picture and the title and takes the clicks on both.
    routDetailBtn_ = new Button(this);
    routDetailBtn_->setObjectName(QStringLiteral("routDetailBtn"));
    resize(298, kHeight);
}

void OrderDetailInfoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void OrderDetailInfoView::layoutViews()
{
    routeThumImgView_->setGeometry(kLeft, 10, 80, 60);
    const int titleLeft = kLeft + 90;
    const int titleWidth = std::max(0, width() - titleLeft - 10);
    // The height stays between 20 and 60: a title needing 72 is cut at 60, level with the picture,
    // and one needing 17 gets 20. A view 298 wide leaves the title 298 - 100 - 10 = 188.
    routeTitleLabel_->setGeometry(titleLeft, 10, titleWidth, std::min(60, std::max(kRowHeight, routeTitleLabel_->heightForWidth(titleWidth))));
    routDetailBtn_->setGeometry(kLeft, 10, std::max(0, width() - 2 * kLeft), 60);
    const QList<QLabel *> values{orgPriceLabel_, peopleLabel_, sumPrice_, departDate_, departCityLabel_, orderCreateTime_};
    for (int i = 0; i < values.size(); ++i) {
        // Rows are 23 apart: 82, 105, 128 and so on to 197 for the sixth.
        const int y = kFirstRow + i * (kRowHeight + 3);
        captions_[i]->setGeometry(kLeft, y, kCaptionWidth, kRowHeight);
        values[i]->setGeometry(kLeft + kCaptionWidth, y, std::max(0, width() - kLeft - kCaptionWidth - 10), kRowHeight);
    }
}

void OrderDetailInfoView::updateWithOrderDetailInfo(const OrderInfoDetail &detail)
{
    // A missing part is replaced by a default-constructed one, so the code below can read its
    // fields without testing each time.
    const OrderInfoDetailOrderInfo order = detail.orderInfo.value_or(OrderInfoDetailOrderInfo());
    const OrderInfoDetailRouteInfo route = detail.routeInfo.value_or(OrderInfoDetailRouteInfo());
    const auto number = [](double v) { return QString::number(v, 'f', 0); };

    ListRowParts::showPicture(routeThumImgView_, route.routeImgUrl, Images::named(QStringLiteral("common_img_place_holder")), true);
    routeTitleLabel_->setText(route.routeTitle);
    // A child price of 0 drops the child part: 1280 and 640 give "成人1280元，儿童640元", 1280 and 0 give
    // "成人1280元". The head count below works the same way.
    orgPriceLabel_->setText(order.childPrice > 0 ? QStringLiteral("成人%1元，儿童%2元").arg(number(order.adultPrice), number(order.childPrice))
                                                 : QStringLiteral("成人%1元").arg(number(order.adultPrice)));
    peopleLabel_->setText(order.childCount > 0 ? QStringLiteral("%1成人   %2儿童").arg(order.adultCount).arg(order.childCount)
                                               : QStringLiteral("%1成人").arg(order.adultCount));
    sumPrice_->setText(number(order.sumPrice) + QStringLiteral("元"));
    departDate_->setText(order.departDate);
    departCityLabel_->setText(route.departCity);
    // Tests the optional itself, since a default addTime would otherwise be formatted as if it
    // were a real moment.
    orderCreateTime_->setText(detail.orderInfo ? OrderScreenKit::momentText(order.addTime, QStringLiteral("yyyy-MM-dd HH:mm")) : QString());
    // The title's height depends on its text, so a new title needs a new layout even when the
    // width is unchanged.
    layoutViews();
}
