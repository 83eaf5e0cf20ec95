/*
 * Nests the image view inside the place view and recomputes both geometries whenever the widget is
 * resized or either view is replaced.
 */
#include "uikit/UIImageViewWithCustomFrame.h"

#include "platform/ui/ImageView.h"

UIImageViewWithCustomFrame::UIImageViewWithCustomFrame(const QRect &frame, const QImage &placeImage,
                                                       const QSize &margin, QWidget *parent)
    : QWidget(parent), placeView_(new ImageView(placeImage, this)), imageView_(new ImageView(placeView_)),
      margin_(margin)
{
    setGeometry(frame);
    layoutViews();
}

UIImageViewWithCustomFrame::~UIImageViewWithCustomFrame() = default;

void UIImageViewWithCustomFrame::setPlaceView(ImageView *view)
{
    if (!view || view == placeView_)
        return;
    view->setParent(this);
    // Moved before the old place view is deleted, since Qt deletes children with their parent.
    imageView_->setParent(view);
    delete placeView_;
    placeView_ = view;
    // setParent leaves a widget hidden until it is shown.
    view->show();
    layoutViews();
}

void UIImageViewWithCustomFrame::setImageView(ImageView *view)
{
    if (!view || view == imageView_)
        return;
    view->setParent(placeView_);
    delete imageView_;
    imageView_ = view;
    view->show();
    layoutViews();
}

void UIImageViewWithCustomFrame::layoutViews()
{
    placeView_->setGeometry(rect());
    // A 177 by 117 view with margin 8 gives the image 161 by 101 at (8, 8).
    imageView_->setGeometry(margin_.width(), margin_.height(), width() - 2 * margin_.width(),
                            height() - 2 * margin_.height());
}

void UIImageViewWithCustomFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}
