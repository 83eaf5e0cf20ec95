/*
 * Shows the price line with four labels placed side by side. The constructor sets fonts, colours
 * and the fixed texts; updateWithPelmPrice then writes the amounts and positions everything, since
 * each label's width depends on its text. Vertical positions all derive from the height of the
 * large price font.
 */
#include "browse/detail/RouteDetailPriceView.h"

#include "platform/ui/UiStyle.h"
#include "uikit/UILabelStrikeThrough.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
constexpr int kPriceDrop = 4;        // the large price ends this far below the small labels
constexpr int kOriginPriceGap = 10;  // between "起" and the struck list price

void styleLabel(QLabel *label, int pixelSize, const QColor &color, const QString &objectName)
{
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(objectName);
    label->setFont(UiStyle::font(pixelSize));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

int textWidth(const QLabel *label)
{
    // Measures the label's current font and text, so both must be set before this is called. The
    // extra point is spare room beyond the measured width.
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) + 1;
}
}

RouteDetailPriceView::RouteDetailPriceView(QWidget *parent)
    : QWidget(parent), currencyLabel_(new QLabel(this)), pelmPriceLabel_(new QLabel(this)),
      priceExtentLabel_(new QLabel(this)), originPriceLabel_(new UILabelStrikeThrough(QRect(), this))
{
    styleLabel(currencyLabel_, UiStyle::kSecondarySize, UiStyle::text(), QStringLiteral("currencyLabel"));
    styleLabel(pelmPriceLabel_, 22, UiStyle::accent(), QStringLiteral("pelmPriceLabel"));
    styleLabel(priceExtentLabel_, UiStyle::kSecondarySize, UiStyle::text(), QStringLiteral("priceExtentLabel"));
    styleLabel(originPriceLabel_, UiStyle::kSecondarySize, UiStyle::oldPrice(), QStringLiteral("originPriceLabel"));
    currencyLabel_->setText(QStringLiteral("￥"));
    priceExtentLabel_->setText(QStringLiteral("起"));
    originPriceLabel_->setStrickThrough(true);
    originPriceLabel_->hide();
    // Needs the price font set above, because priceHeight measures it.
    resize(200, priceHeight());
}

RouteDetailPriceView::~RouteDetailPriceView() = default;

int RouteDetailPriceView::priceHeight() const { return QFontMetrics(pelmPriceLabel_->font()).height(); }

// With a price font 26 high the small labels start at 26 - 4 - 15 = 7 and end at 22, 4 points
// above the bottom of the large price.
int RouteDetailPriceView::smallLabelTop() const { return priceHeight() - kPriceDrop - kSmallLabelHeight; }

void RouteDetailPriceView::updateWithPelmPrice(double pelmPrice, double orignPrice)
{
    const int top = smallLabelTop();
    // Rounds to whole units: 1999.6 shows as "2000". The text is set before the widths are
    // measured below.
    pelmPriceLabel_->setText(QString::asprintf("%.0f", pelmPrice));

    int x = 0;
    currencyLabel_->setGeometry(x, top, textWidth(currencyLabel_), kSmallLabelHeight);
    x += currencyLabel_->width();
    pelmPriceLabel_->setGeometry(x, 0, textWidth(pelmPriceLabel_), priceHeight());
    x += pelmPriceLabel_->width();
    priceExtentLabel_->setGeometry(x, top, textWidth(priceExtentLabel_), kSmallLabelHeight);
    x += priceExtentLabel_->width();

    // Equal prices count as no reduction, so the struck price stays hidden.
    if (orignPrice > pelmPrice) {
        originPriceLabel_->setText(QString::asprintf("￥%.0f", orignPrice));
        originPriceLabel_->setGeometry(x + kOriginPriceGap, top, textWidth(originPriceLabel_), kSmallLabelHeight);
        originPriceLabel_->show();
    } else {
        // A reused view may still hold the list price of an earlier call, so the text is cleared
        // as well as hidden.
        originPriceLabel_->clear();
        originPriceLabel_->hide();
    }
    // Only the height follows the font; the width stays as it was last set.
    resize(width(), priceHeight());
}
