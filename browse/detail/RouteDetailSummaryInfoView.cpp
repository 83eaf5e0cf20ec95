/*
 * Builds three fixed rows of title and value, and fills them from a route detail. The constructor
 * creates the child widgets and places them once; each later update sets texts and visibility per
 * row and then runs the same placement again. Row positions are constants, so a hidden row leaves
 * its gap and the rows below it do not move up.
 */
#include "browse/detail/RouteDetailSummaryInfoView.h"

#include "browse/detail/RouteDetailPriceView.h"
#include "model/WandeloInfoDetail.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UiStyle.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
constexpr int kLeft = 12;
constexpr int kRight = 12;  // values end this far before the screen's right edge
constexpr int kRowHeight = 15;
// Rows are 25 apart and 15 high, so the last one ends at 65 + 15 = 80, inside the view's height of
// 94.
constexpr int kRowTops[3] = {15, 40, 65};
constexpr int kPriceViewWidth = 200;

QLabel *makeLabel(QWidget *parent, const QColor &color, const QString &objectName, const QString &text = QString())
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(objectName);
    label->setFont(UiStyle::font(UiStyle::kBodySize));
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    label->setText(text);
    return label;
}
}

RouteDetailSummaryInfoView::RouteDetailSummaryInfoView(QWidget *parent)
    : QWidget(parent),
      routePELMPriceTitleLabel_(makeLabel(this, UiStyle::secondaryText(), QStringLiteral("routePELMPriceTitleLabel"),
                                          QStringLiteral("Pelm价："))),
      routeTraficTitleLabel_(makeLabel(this, UiStyle::secondaryText(), QStringLiteral("routeTraficTitleLabel"),
                                       QStringLiteral("交通："))),
      routeDateSummaryTitleLabel_(makeLabel(this, UiStyle::secondaryText(),
                                            QStringLiteral("routeDateSummaryTitleLabel"), QStringLiteral("团期："))),
      routePriceView_(new RouteDetailPriceView(this)),
      routeTraficInfoLabel_(makeLabel(this, UiStyle::text(), QStringLiteral("routeTraficInfoLabel"))),
      routeDateSummaryInfoLabel_(makeLabel(this, UiStyle::text(), QStringLiteral("routeDateSummaryInfoLabel")))
{
    routePriceView_->setObjectName(QStringLiteral("routePriceView"));
    routeTraficTitleLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    routeDateSummaryTitleLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(DeviceProfile::current().screenWidth(), kHeight);
    layoutRows();
}

RouteDetailSummaryInfoView::~RouteDetailSummaryInfoView() = default;

// Sizes all three title labels to the width of the price title, so that title has to stay the
// widest of the three. With a text advance of 50 on a screen 320 wide, titles are 51 wide, values
// start at 12 + 51 = 63 and are 320 - 12 - 63 = 245 wide, ending at 308.
void RouteDetailSummaryInfoView::layoutRows()
{
    const QFontMetrics fm(routePELMPriceTitleLabel_->font());
    const int titleWidth = fm.horizontalAdvance(routePELMPriceTitleLabel_->text()) + 1;
    const int valueLeft = kLeft + titleWidth;
    const int valueWidth = DeviceProfile::current().screenWidth() - kRight - valueLeft;

    routePELMPriceTitleLabel_->setGeometry(kLeft, kRowTops[0], titleWidth, kRowHeight);
    routeTraficTitleLabel_->setGeometry(kLeft, kRowTops[1], titleWidth, kRowHeight);
    routeDateSummaryTitleLabel_->setGeometry(kLeft, kRowTops[2], titleWidth, kRowHeight);
    // The price view is shifted up by the offset of its small label, so that this label, not the
    // view's top edge, meets the row: with an offset of 5 the view sits at 10 and the label at 15.
    routePriceView_->setGeometry(valueLeft, kRowTops[0] - routePriceView_->smallLabelTop(), kPriceViewWidth,
                                 routePriceView_->height());
    routeTraficInfoLabel_->setGeometry(valueLeft, kRowTops[1], valueWidth, kRowHeight);
    routeDateSummaryInfoLabel_->setGeometry(valueLeft, kRowTops[2], valueWidth, kRowHeight);
}

void RouteDetailSummaryInfoView::updateWithRouteDetailInfo(const WandeloInfoDetail &detail)
{
    // A price of 0 or less leaves the price view's old content in place, but hides it.
    const bool hasPrice = detail.routePELMPrice > 0;
    if (hasPrice)
        routePriceView_->updateWithPelmPrice(detail.routePELMPrice, detail.routeOrgPrice);
    routePriceView_->setVisible(hasPrice);
    routePELMPriceTitleLabel_->setVisible(hasPrice);

    const bool hasTraffic = !detail.routeTraffic.isEmpty();
    routeTraficInfoLabel_->setText(hasTraffic ? detail.routeTraffic : QString());
    routeTraficInfoLabel_->setVisible(hasTraffic);
    routeTraficTitleLabel_->setVisible(hasTraffic);

    QString dates;
    // A lead time below 1 drops the booking hint. Depart day 1 with 3 days gives "天天发团，请提前3天报名"; a
    // depart day other than 1 or 2 leaves the text empty, which hides the row.
    const bool ahead = detail.routeForwardBookDays >= 1;
    if (detail.routeDepartDay == 1)
        dates = ahead ? QStringLiteral("天天发团，请提前%1天报名").arg(detail.routeForwardBookDays)
                      : QStringLiteral("天天发团");
    else if (detail.routeDepartDay == 2)
        dates = ahead ? QStringLiteral("指定日期发团，请提前%1天报名").arg(detail.routeForwardBookDays)
                      : QStringLiteral("指定日期发团");
    routeDateSummaryInfoLabel_->setText(dates);
    routeDateSummaryInfoLabel_->setVisible(!dates.isEmpty());
    routeDateSummaryTitleLabel_->setVisible(!dates.isEmpty());
    layoutRows();
}
