#pragma once
#include <QSize>
#include <QWidget>

class ImageView;
class QLabel;

// The title band of a route's detail: the route title over the stretchable background
// "route_detail_title_bg". The band grows with the title.
class RouteDetailTitleView final : public QWidget {
    Q_OBJECT
public:
    explicit RouteDetailTitleView(QWidget *parent = nullptr);
    ~RouteDetailTitleView() override;

    // Sets the title (the kind code is not used) and returns the band's new size.
    QSize updateWithTitle(const QString &title, int routeType);

    [[nodiscard]] QLabel *routeTitleLabel() const { return routeTitleLabel_; }
    [[nodiscard]] ImageView *bgImgView() const { return bgImgView_; }

private:
    ImageView *bgImgView_;
    QLabel *routeTitleLabel_;
};
