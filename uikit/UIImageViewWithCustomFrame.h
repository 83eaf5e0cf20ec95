#pragma once
#include <QImage>
#include <QSize>
#include <QWidget>

class ImageView;

// A frame picture over the whole view with the real picture inset inside it by a margin
// (route thumbnails). Callers load the picture into imageView(); both views clip.
//
//   auto *thumb = new UIImageViewWithCustomFrame(QRect(71, 10, 177, 117),
//                                                Images::named("route_detail_img_place"), QSize(8, 8), band);
//   ImageCache::Instance().setImageWithUrl(thumb->imageView(), url);
class UIImageViewWithCustomFrame final : public QWidget {
    Q_OBJECT
public:
    UIImageViewWithCustomFrame(const QRect &frame, const QImage &placeImage, const QSize &margin,
                               QWidget *parent = nullptr);
    ~UIImageViewWithCustomFrame() override;

    [[nodiscard]] ImageView *placeView() const { return placeView_; }
    [[nodiscard]] ImageView *imageView() const { return imageView_; }
    // Replaces a view (the old one is deleted); the new one is placed where the old one was.
    void setPlaceView(ImageView *view);
    void setImageView(ImageView *view);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();
    ImageView *placeView_;
    ImageView *imageView_;
    QSize margin_;
};
