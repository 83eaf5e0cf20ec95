#pragma once
#include "platform/ui/StretchableImage.h"

#include <QImage>
#include <QWidget>

// Shows a picture in its rectangle by a content mode: stretched to fill, fitted inside keeping
// its aspect ratio, or filling the rectangle keeping its aspect ratio (cut at the sides),
// centred at its own size; or a stretchable picture over the whole rectangle. The placeholder
// shows while there is no picture. What falls outside the rectangle is clipped.
class ImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const QImage &image, QWidget *parent = nullptr);
    ~ImageView() override;

    [[nodiscard]] QImage image() const { return image_; }
    void setImage(const QImage &image);
    void setPixmap(const QPixmap &pixmap);
    void setImageNamed(const QString &name);  // Images::named
    void setStretchableImage(const StretchableImage &image);
    [[nodiscard]] const StretchableImage &stretchableImage() const { return stretchable_; }
    [[nodiscard]] QImage placeholder() const { return placeholder_; }
    void setPlaceholder(const QImage &image);

    [[nodiscard]] ContentMode contentMode() const { return mode_; }
    void setContentMode(ContentMode mode);

    // The size of the picture in points (the placeholder's without a picture).
    [[nodiscard]] QSize sizeHint() const override;
    void sizeToFit();  // resizes to sizeHint

    // Where a picture of a size goes in a rectangle by a mode; exposed for layout code.
    [[nodiscard]] static QRectF placement(const QSizeF &imageSize, const QRectF &bounds, ContentMode mode);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
    QImage placeholder_;
    StretchableImage stretchable_;
    ContentMode mode_ = ContentMode::ScaleToFill;
};
