#pragma once
#include <QImage>
#include <QMargins>

class QPainter;
class QRect;

// A picture that stretches only its middle: the caps (top, left, bottom, right, in points) keep
// their size at every edge and corner, the rest is stretched to fill (nine-slice). When the
// target is smaller than the caps, the caps shrink in proportion.
class StretchableImage final {
public:
    StretchableImage() = default;
    StretchableImage(const QImage &image, int capTop, int capLeft, int capBottom, int capRight);
    // The phone platform's form: a left and a top cap; the stretched part is the one point right
    // of the left cap and below the top cap (right cap = width - left - 1, likewise the bottom).
    [[nodiscard]] static StretchableImage withLeftTopCaps(const QImage &image, int leftCap, int topCap);
    [[nodiscard]] static StretchableImage named(const QString &name, int capTop, int capLeft, int capBottom, int capRight);

    [[nodiscard]] bool isNull() const { return image_.isNull(); }
    [[nodiscard]] const QImage &image() const { return image_; }
    [[nodiscard]] QMargins caps() const { return caps_; }  // left, top, right, bottom
    [[nodiscard]] QSize size() const;                     // the picture's size in points

    void draw(QPainter &painter, const QRect &target) const;

private:
    QImage image_;
    QMargins caps_;
};
