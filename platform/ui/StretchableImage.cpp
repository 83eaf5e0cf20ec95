/*
 * Draws a picture as a grid of three by three tiles, so that the corners keep their size while the
 * middle stretches. Caps and size are kept in points; drawing turns them into source pixels and
 * fits them to the target first.
 */
#include "platform/ui/StretchableImage.h"

#include "platform/ui/Images.h"

#include <QPainter>
#include <QRect>
#include <algorithm>

// The arguments run top, left, bottom, right, but QMargins takes left, top, right, bottom.
// Negative caps count as 0.
StretchableImage::StretchableImage(const QImage &image, int capTop, int capLeft, int capBottom, int capRight)
    : image_(image), caps_(std::max(0, capLeft), std::max(0, capTop), std::max(0, capRight), std::max(0, capBottom))
{
}

StretchableImage StretchableImage::withLeftTopCaps(const QImage &image, int leftCap, int topCap)
{
    const QSize s = image.deviceIndependentSize().toSize();
    // A picture 20 points wide with a left cap of 9 gets a right cap of 10, leaving one point to
    // stretch. A left cap of 0 means no caps on that axis, so the whole width stretches.
    const int right = leftCap > 0 ? std::max(0, s.width() - leftCap - 1) : 0;
    const int bottom = topCap > 0 ? std::max(0, s.height() - topCap - 1) : 0;
    return StretchableImage(image, topCap, leftCap, bottom, right);
}

StretchableImage StretchableImage::named(const QString &name, int capTop, int capLeft, int capBottom, int capRight)
{
    return StretchableImage(Images::named(name), capTop, capLeft, capBottom, capRight);
}

QSize StretchableImage::size() const { return image_.deviceIndependentSize().toSize(); }

void StretchableImage::draw(QPainter &painter, const QRect &target) const
{
    if (image_.isNull() || target.isEmpty())
        return;
    const qreal dpr = image_.devicePixelRatio();
    const QSizeF pts = image_.deviceIndependentSize();
    // Caps may not take more than the picture or the target has.
    qreal l = std::min<qreal>(caps_.left(), pts.width()), r = std::min<qreal>(caps_.right(), pts.width() - l);
    qreal t = std::min<qreal>(caps_.top(), pts.height()), b = std::min<qreal>(caps_.bottom(), pts.height() - t);
    qreal tl = l, tr = r, tt = t, tb = b;
    // Only the target side shrinks; the source caps stay whole. Caps of 10 and 10 in a target 10
    // wide give k = 0.5, so both are squeezed into 5 and the middle column vanishes.
    if (tl + tr > target.width()) {
        const qreal k = target.width() / (tl + tr);
        tl *= k, tr *= k;
    }
    if (tt + tb > target.height()) {
        const qreal k = target.height() / (tt + tb);
        tt *= k, tb *= k;
    }
    const qreal sx[4] = {0, l, pts.width() - r, pts.width()};
    const qreal sy[4] = {0, t, pts.height() - b, pts.height()};
    // The far edge is left plus width, because QRect::right() lies one less than that.
    const qreal dx[4] = {qreal(target.left()), target.left() + tl, target.left() + target.width() - tr,
                         qreal(target.left() + target.width())};
    const qreal dy[4] = {qreal(target.top()), target.top() + tt, target.top() + target.height() - tb,
                         qreal(target.top() + target.height())};
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Source rectangles are in the image's pixels, hence the factor: at a ratio of 2, a 10
            // point cap covers 20 pixels.
            const QRectF src(sx[col] * dpr, sy[row] * dpr, (sx[col + 1] - sx[col]) * dpr, (sy[row + 1] - sy[row]) * dpr);
            const QRectF dst(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
            if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0)
                continue;
            painter.drawImage(dst, image_, src);
        }
    }
    painter.restore();
}
