/*
 * Paints one of three sources: a stretchable picture, else the plain image, else the placeholder.
 * The first two replace each other when set, while the placeholder stays stored beneath them.
 * sizeHint and paintEvent choose in the same order, so the size asked for matches what is drawn.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/Images.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

ImageView::ImageView(QWidget *parent) : QWidget(parent) {}

ImageView::ImageView(const QImage &image, QWidget *parent) : ImageView(parent)
{
    setImage(image);
    sizeToFit();
}

ImageView::~ImageView() = default;

void ImageView::setImage(const QImage &image)
{
    image_ = image;
    // A stretchable picture left in place would win over the new image in sizeHint and paintEvent.
    stretchable_ = StretchableImage();
    updateGeometry();
    update();
}

void ImageView::setPixmap(const QPixmap &pixmap) { setImage(pixmap.toImage()); }

void ImageView::setImageNamed(const QString &name) { setImage(Images::named(name)); }

void ImageView::setStretchableImage(const StretchableImage &image)
{
    stretchable_ = image;
    image_ = QImage();
    updateGeometry();
    update();
}

void ImageView::setPlaceholder(const QImage &image)
{
    placeholder_ = image;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    mode_ = mode;
    update();
}

QSize ImageView::sizeHint() const
{
    if (!stretchable_.isNull())
        return stretchable_.size();
    const QImage &shown = image_.isNull() ? placeholder_ : image_;
    // Points, not pixels: 200x100 pixels at ratio 2 give 100x50.
    return shown.isNull() ? QSize(0, 0) : shown.deviceIndependentSize().toSize();
}

void ImageView::sizeToFit() { resize(sizeHint()); }

QRectF ImageView::placement(const QSizeF &imageSize, const QRectF &bounds, ContentMode mode)
{
    // Also keeps the divisions below from having a zero divisor.
    if (imageSize.isEmpty() || bounds.isEmpty())
        return bounds;
    switch (mode) {
    case ContentMode::ScaleToFill:
        return bounds;
    case ContentMode::AspectFit:
    case ContentMode::AspectFill: {
        // A 100x50 picture in 200x200 has factors 2 and 4: AspectFit takes 2 and gives 200x100 at
        // y 50, AspectFill takes 4 and gives 400x200 at x -100.
        const qreal sx = bounds.width() / imageSize.width(), sy = bounds.height() / imageSize.height();
        const qreal scale = mode == ContentMode::AspectFit ? std::min(sx, sy) : std::max(sx, sy);
        const QSizeF size = imageSize * scale;
        return {bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2, size.width(),
                size.height()};
    }
    case ContentMode::Center:
        // The origin turns negative when the picture is larger than the bounds.
        return {bounds.center().x() - imageSize.width() / 2, bounds.center().y() - imageSize.height() / 2,
                imageSize.width(), imageSize.height()};
    }
    return bounds;
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    if (!stretchable_.isNull()) {
        stretchable_.draw(painter, rect());
        return;
    }
    const QImage &shown = image_.isNull() ? placeholder_ : image_;
    if (shown.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(placement(shown.deviceIndependentSize(), QRectF(rect()), mode_), shown);
}
