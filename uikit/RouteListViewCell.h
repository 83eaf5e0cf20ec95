#pragma once
#include "model/WandeloInfo.h"
#include "platform/ui/TableViewCell.h"

class ImageView;
class QLabel;

// One row of a route list (also of the theme route lists): the route's thumbnail, title,
// number of views, site price and the badge of its route kind, 100 points high. The
// constructor lays the row out (positions, fonts, colours); setupView gives it its
// backgrounds, once; updateWithRouteInfo shows a route.
class RouteListViewCell final : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 100;
    static const QString kReuseIdentifier;  // "RouteListCell"

    explicit RouteListViewCell(QWidget *parent = nullptr);
    ~RouteListViewCell() override;

    void setupView();
    void updateWithRouteInfo(const WandeloInfo &routeInfo);

    [[nodiscard]] const WandeloInfo &routeInfo() const { return routeInfo_; }
    [[nodiscard]] ImageView *routeThumbImg() const { return routeThumbImg_; }
    [[nodiscard]] QLabel *routeTitleLabel() const { return routeTitleLabel_; }
    [[nodiscard]] QLabel *routeHitsLabel() const { return routeHitsLabel_; }
    [[nodiscard]] QLabel *pelmPriceLabel() const { return pelmPriceLabel_; }
    [[nodiscard]] ImageView *routeType2Img() const { return routeType2Img_; }

private:
    void showThumbnail();
    void showTitle();

    WandeloInfo routeInfo_;
    ImageView *routeThumbImg_;
    QLabel *routeTitleLabel_;
    QLabel *routeHitsLabel_;
    QLabel *pelmPriceLabel_;
    ImageView *routeType2Img_;
};
