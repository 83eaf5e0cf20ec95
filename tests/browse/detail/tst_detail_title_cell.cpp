// The title cell of the route detail screen: the summary rows for prices, transport and
// departure dates (rows without a value hidden with their title), the price line's parts, the
// layout that follows the title's height, the title background, and the kind badge.
#include "DetailScreenFixtures.h"
#include "browse/detail/RouteDetailPriceView.h"
#include "browse/detail/RouteDetailSummaryInfoView.h"
#include "browse/detail/RouteDetailTitleView.h"
#include "browse/detail/RouteDetailViewTitleCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/UiStyle.h"
#include "support/TestContext.h"
#include "uikit/KitResources.h"
#include "uikit/UIImageViewWithCustomFrame.h"
#include "uikit/UILabelStrikeThrough.h"

#include <QLabel>
#include <QtTest>

using namespace DetailScreenFixtures;

namespace {

// The price line as the user reads it: its visible parts left to right, the struck list price
// set apart by a blank.
QString priceLine(RouteDetailPriceView *price)
{
    // isVisibleTo() tells whether the view would show once its parent does. The cells of this test
    // are built but never put on screen, so plain isVisible() would be false for every part.
    if (!price->isVisibleTo(price->parentWidget()))
        return QString();
    // The parts are joined without blanks: "￥", "1280" and "起" read as "￥1280起", and a visible
    // list price adds " ￥1580".
    QString line = price->currencyLabel()->text() + price->pelmPriceLabel()->text() + price->priceExtentLabel()->text();
    if (price->originPriceLabel()->isVisibleTo(price))
        line += QLatin1Char(' ') + price->originPriceLabel()->text();
    return line;
}

// A hidden label and a visible one with empty text both give an empty string, so an empty expected
// value in the data accepts either.
QString shownText(QLabel *label)
{
    return label->isVisibleTo(label->parentWidget()) ? label->text() : QString();
}

// The titles are reached by object name. A name that matches no child gives null, and the callers
// use the result unchecked.
QLabel *titleLabel(RouteDetailSummaryInfoView *summary, const char *name)
{
    return summary->findChild<QLabel *>(QLatin1String(name));
}

}

class TstDetailTitleCell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void summaryRows_data();
    void summaryRows();
    void priceLineLayout();
    void layoutFollowsTheTitle();
    void badge();

private:
    std::unique_ptr<TestContext> ctx_;
};

void TstDetailTitleCell::initTestCase()
{
    UiStyle::apply(*qApp);
    KitResources::init();
    ctx_ = std::make_unique<TestContext>();
}

// Each row overrides five fields of the full detail, followed by the three texts that must be read
// back from the rows on screen.
void TstDetailTitleCell::summaryRows_data()
{
    QTest::addColumn<double>("pelm");
    QTest::addColumn<double>("org");
    QTest::addColumn<int>("departDay");
    QTest::addColumn<int>("aheadDays");
    QTest::addColumn<QString>("traffic");
    QTest::addColumn<QString>("price");  // empty: the row and its title are hidden
    QTest::addColumn<QString>("dates");
    const QString plane = QStringLiteral("飞机去，飞机回");
    // The struck list price is expected only where it is above the site price. The equal and lower
    // rows below leave it out.
    QTest::newRow("list price higher") << 1280.0 << 1580.0 << 1 << 3 << plane << QStringLiteral("￥1280起 ￥1580")
                                       << QStringLiteral("天天发团，请提前3天报名");
    // With 0 days ahead the booking clause is dropped together with its comma, which leaves only
    // the kind of departure.
    QTest::newRow("equal prices") << 1280.0 << 1280.0 << 1 << 0 << plane << QStringLiteral("￥1280起")
                                  << QStringLiteral("天天发团");
    QTest::newRow("list price lower") << 1280.0 << 999.0 << 2 << 5 << plane << QStringLiteral("￥1280起")
                                      << QStringLiteral("指定日期发团，请提前5天报名");
    // The price pair needs rounding in both directions: 1279.6 goes up to 1280 and 1580.4 down to
    // 1580. Cutting the decimals off would give 1279.
    QTest::newRow("decimals rounded") << 1279.6 << 1580.4 << 2 << 0 << plane << QStringLiteral("￥1280起 ￥1580")
                                      << QStringLiteral("指定日期发团");
    // The list price of 1580 and the 3 days ahead are set on purpose: neither may bring its row
    // back when the site price or the date kind is missing.
    QTest::newRow("no site price, no transport, no date kind")
        << 0.0 << 1580.0 << 0 << 3 << QString() << QString() << QString();
    QTest::newRow("unknown date kind") << 99.0 << 0.0 << 3 << 3 << plane << QStringLiteral("￥99起") << QString();
}

void TstDetailTitleCell::summaryRows()
{
    QFETCH(double, pelm);
    QFETCH(double, org);
    QFETCH(int, departDay);
    QFETCH(int, aheadDays);
    QFETCH(QString, traffic);
    QFETCH(QString, price);
    QFETCH(QString, dates);
    // Detail and cell are new for each data row, so nothing that an earlier row showed or hid can
    // carry over.
    WandeloInfoDetail detail = fullDetail();
    detail.routePELMPrice = pelm;
    detail.routeOrgPrice = org;
    detail.routeDepartDay = departDay;
    detail.routeForwardBookDays = aheadDays;
    detail.routeTraffic = traffic;
    RouteDetailViewTitleCell cell;
    cell.updateContentWithRouteDetailInfo(detail);
    RouteDetailSummaryInfoView *summary = cell.routeSummaryInfoView();
    QCOMPARE(priceLine(summary->routePriceView()), price);
    // A title must appear and vanish with its value, so its expected text is derived from the
    // value's column instead of having one of its own.
    QCOMPARE(shownText(titleLabel(summary, "routePELMPriceTitleLabel")),
             price.isEmpty() ? QString() : QStringLiteral("Pelm价："));
    QCOMPARE(shownText(summary->routeTraficInfoLabel()), traffic);
    QCOMPARE(shownText(titleLabel(summary, "routeTraficTitleLabel")),
             traffic.isEmpty() ? QString() : QStringLiteral("交通："));
    QCOMPARE(shownText(summary->routeDateSummaryInfoLabel()), dates);
    QCOMPARE(shownText(titleLabel(summary, "routeDateSummaryTitleLabel")),
             dates.isEmpty() ? QString() : QStringLiteral("团期："));
    // Hidden rows leave their gap: the dates row stays in the third row.
    QCOMPARE(summary->routeDateSummaryInfoLabel()->y(), 65);
    QVERIFY(summary->routePriceView()->originPriceLabel()->strickThrough());
}

// "￥" and "起" share one line with the titles; the large price rises above it and ends 4
// points below it; the colons of the three titles line up; values end 12 before the edge.
void TstDetailTitleCell::priceLineLayout()
{
    RouteDetailViewTitleCell cell;
    cell.updateContentWithRouteDetailInfo(fullDetail());
    RouteDetailSummaryInfoView *summary = cell.routeSummaryInfoView();
    RouteDetailPriceView *price = summary->routePriceView();
    QLabel *title = titleLabel(summary, "routePELMPriceTitleLabel");
    // The labels sit inside the price view while the titles belong to the summary. Their positions
    // are mapped to the summary's coordinates so that both can be compared.
    const QRect currency(price->mapTo(summary, price->currencyLabel()->pos()), price->currencyLabel()->size());
    const QRect big(price->mapTo(summary, price->pelmPriceLabel()->pos()), price->pelmPriceLabel()->size());
    const QRect extent(price->mapTo(summary, price->priceExtentLabel()->pos()), price->priceExtentLabel()->size());
    const QRect struck(price->mapTo(summary, price->originPriceLabel()->pos()), price->originPriceLabel()->size());
    QCOMPARE(currency.top(), title->y());
    QCOMPARE(extent.top(), title->y());
    // QRect::bottom() is the last row inside the rectangle. Both sides count the same way, so the
    // difference is exactly 4 points.
    QCOMPARE(big.bottom(), currency.bottom() + 4);
    QVERIFY(big.top() < currency.top());
    QCOMPARE(currency.left(), title->geometry().right() + 1);
    QVERIFY(currency.right() < big.left() && big.right() < extent.left());
    // right() + 1 is the first column after "起"; ten free columns follow before the struck price
    // starts.
    QCOMPARE(struck.left(), extent.right() + 1 + 10);
    for (const char *name : {"routeTraficTitleLabel", "routeDateSummaryTitleLabel"}) {
        QCOMPARE(titleLabel(summary, name)->geometry().right(), title->geometry().right());
        QVERIFY(titleLabel(summary, name)->alignment() & Qt::AlignRight);
    }
    // In a width of 320 with a margin of 12, the last column of the value is 320 - 12 - 1 = 307.
    QCOMPARE(summary->routeTraficInfoLabel()->geometry().right(), 320 - 12 - 1);
}

void TstDetailTitleCell::layoutFollowsTheTitle()
{
    RouteDetailViewTitleCell cell;
    WandeloInfoDetail detail = fullDetail();
    cell.updateContentWithRouteDetailInfo(detail);
    RouteDetailTitleView *title = cell.routeTitleView();
    const int shortHeight = title->height();
    // A failing QCOMPARE leaves only this lambda. The failure is recorded, but the calling test
    // goes on with its next step.
    auto checkLayout = [&] {
        QCOMPARE(title->routeTitleLabel()->geometry().topLeft(), QPoint(12, 10));
        QCOMPARE(title->height(), title->routeTitleLabel()->geometry().bottom() + 1 + 15);
        // The picture area overlaps the last 10 points of the title and is 137 high, so it ends at
        // the title's height + 127. The summary starts there, and its 100 points give the cell's
        // height + 227.
        QCOMPARE(cell.routeImgBgView()->geometry(), QRect(0, title->height() - 10, 320, 137));
        QCOMPARE(cell.routeSummaryInfoView()->geometry(), QRect(0, title->height() + 127, 320, 100));
        QCOMPARE(cell.routeTitleCellHeight(), title->height() + 227);
    };
    checkLayout();
    // A short title keeps the background's bottom on the band's bottom.
    ImageView *background = title->bgImgView();
    QCOMPARE(background->geometry().bottom() + 1, title->height());
    const int shortBackgroundTop = background->y();

    detail.routeTitle = QStringLiteral("厦门鼓浪屿+土楼+南普陀寺+曾厝垵文创村+环岛路骑行纯玩双飞2日游（含接送机）");
    cell.updateContentWithRouteDetailInfo(detail);
    checkLayout();
    QVERIFY(title->height() > shortHeight);
    QCOMPARE(background->geometry().bottom() + 1, title->height());

    // Five lines or more: the background stays where it was.
    detail.routeTitle = detail.routeTitle.repeated(3);
    // Taken before the update, while the background still stands where the middle title put it.
    const int before = background->y();
    cell.updateContentWithRouteDetailInfo(detail);
    checkLayout();
    QCOMPARE(background->y(), before);
    // Shows that the middle title did move the background; without this, the comparison above
    // would also pass for a background that never moves.
    QVERIFY(before != shortBackgroundTop);
}

void TstDetailTitleCell::badge()
{
    RouteDetailViewTitleCell cell;
    WandeloInfoDetail detail = fullDetail();
    detail.routeType2 = 9;  // a kind without a badge
    cell.updateContentWithRouteDetailInfo(detail);
    QVERIFY(cell.routeType2ImgView()->image().isNull());
    // The picture frame starts at x = (320 - 177) / 2 = 71 in whole numbers and at y = 10. The
    // badge sits 3 points in from both, at 74 and 13.
    QCOMPARE(cell.routeType2ImgView()->geometry(), QRect((320 - 177) / 2 + 3, 13, 53, 46));

    detail.routeType2 = 2;
    cell.updateContentWithRouteDetailInfo(detail);
    const QImage chunwan = Images::named(QStringLiteral("flag_routetype_chunwan"));
    // Two null images compare equal, so a picture missing from the resources would let the next
    // comparison pass with no badge at all.
    QVERIFY(!chunwan.isNull());
    QCOMPARE(cell.routeType2ImgView()->image(), chunwan);

    detail.routeType2 = 9;  // the badge shown stays
    cell.updateContentWithRouteDetailInfo(detail);
    // The same kind 9 gave no image on the new cell above. What it shows depends on the updates
    // before it, so this check needs the same cell.
    QCOMPARE(cell.routeType2ImgView()->image(), chunwan);

    // Until a picture arrives the framed view shows the placeholder, centred.
    ImageView *picture = cell.routeImgView()->imageView();
    QCOMPARE(picture->contentMode(), ImageView::ContentMode::Center);
    QCOMPARE(cell.routeImgView()->geometry(), QRect((320 - 177) / 2, 10, 177, 117));
}

QTEST_MAIN(TstDetailTitleCell)
#include "tst_detail_title_cell.moc"
