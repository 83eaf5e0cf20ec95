/*
 * Paints the picture through a rounded clip. The placeholder colour goes down first, so it shows
 * wherever the picture is transparent or leaves the view uncovered.
 */
#include "browse/destinations/HotTravelDestinationImageView.h"

#include "platform/ui/UiStyle.h"

#include <QPainter>
#include <QPainterPath>

HotTravelDestinationImageView::HotTravelDestinationImageView(QWidget *parent) : ImageView(parent) {}

HotTravelDestinationImageView::~HotTravelDestinationImageView() = default;

void HotTravelDestinationImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.setClipPath(rounded);
    painter.fillRect(rect(), UiStyle::placeholder());
    // The view's own picture wins over its placeholder image; when both are null, the plain colour
    // is all that appears.
    const QImage shown = image().isNull() ? placeholder() : image();
    if (!shown.isNull())
        painter.drawImage(placement(shown.deviceIndependentSize(), QRectF(rect()), contentMode()), shown);
}
