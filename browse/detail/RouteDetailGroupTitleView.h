#pragma once
#include "browse/detail/RouteDetailGroupTitleViewDelegate.h"
#include <QPointer>
#include <QWidget>

class Button;
class ImageView;
class QLabel;
class QVariantAnimation;

// The title bar of one route detail section (the table's section header): one button over the
// whole bar with the section's icon, title and an arrow that points right while the section is
// closed and down while it is open. The bar's background follows its position in the list.
class RouteDetailGroupTitleView final : public QWidget {
    Q_OBJECT
public:
    enum Position { PositionTop = 0, PositionMiddle = 1, PositionBottom = 2 };
    static constexpr int kHeight = 41;
    static constexpr qreal kClosedRotation = -90.0;
    static constexpr int kTurnMs = 180;

    RouteDetailGroupTitleView(int groupType, int position, QWidget *parent = nullptr);
    ~RouteDetailGroupTitleView() override;

    // Turns the arrow (animated) and, at the bottom position, swaps the background so that the
    // open body follows the bar.
    void updateExpandedStatusImg(bool expanded);

    [[nodiscard]] RouteDetailGroupTitleViewDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(RouteDetailGroupTitleViewDelegate *delegate) { delegate_.reset(delegate); }

    [[nodiscard]] int position() const { return position_; }
    [[nodiscard]] QLabel *titleLabel() const { return titleLabel_; }
    [[nodiscard]] Button *backgroundBtn() const { return backgroundBtn_; }
    [[nodiscard]] ImageView *iconView() const { return iconView_; }
    [[nodiscard]] ImageView *statusFlagImgLayer() const { return statusFlag_; }
    // The arrow's current turn in degrees: -90 closed, 0 open.
    [[nodiscard]] qreal statusFlagRotation() const { return rotation_; }
    // The picture names of the bar's background now (normal, pressed).
    [[nodiscard]] QString backgroundImageName() const { return backgroundName_; }

private:
    void setBackgroundImages(int position);
    void setRotation(qreal degrees);

    int position_;
    WeakDelegate<RouteDetailGroupTitleViewDelegate> delegate_;
    Button *backgroundBtn_;
    ImageView *iconView_;
    QLabel *titleLabel_;
    ImageView *statusFlag_;
    QImage statusFlagImage_;
    qreal rotation_ = kClosedRotation;
    QString backgroundName_;
    QPointer<QVariantAnimation> turn_;
};
