#pragma once
#include "platform/ui/TableViewCell.h"

class ImageView;
class RouteDetailSummaryInfoView;
class RouteDetailTitleView;
class UIImageViewWithCustomFrame;
class WandeloInfoDetail;

// The first row of the route detail screen: the title band, the picture band with the route's
// picture and kind badge, and the summary block (prices, transport, departure dates). It works
// out its own height, which the screen uses as the row height.
class RouteDetailViewTitleCell final : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kImageBandHeight = 137;
    static constexpr int kSummaryHeight = 100;

    explicit RouteDetailViewTitleCell(Style style = Style::Default, const QString &reuseIdentifier = QString(),
                                      QWidget *parent = nullptr);
    ~RouteDetailViewTitleCell() override;

    // Fills every part from the detail and lays them out; the picture is loaded in the background.
    void updateContentWithRouteDetailInfo(const WandeloInfoDetail &detail);
    [[nodiscard]] int routeTitleCellHeight() const { return routeTitleCellHeight_; }

    [[nodiscard]] RouteDetailTitleView *routeTitleView() const { return routeTitleView_; }
    [[nodiscard]] ImageView *routeImgBgView() const { return routeImgBgView_; }
    [[nodiscard]] UIImageViewWithCustomFrame *routeImgView() const { return routeImgView_; }
    [[nodiscard]] ImageView *routeType2ImgView() const { return routeType2ImgView_; }
    [[nodiscard]] RouteDetailSummaryInfoView *routeSummaryInfoView() const { return routeSummaryInfoView_; }

private:
    RouteDetailTitleView *routeTitleView_;
    ImageView *routeImgBgView_;
    UIImageViewWithCustomFrame *routeImgView_;
    ImageView *routeType2ImgView_;
    RouteDetailSummaryInfoView *routeSummaryInfoView_;
    int routeTitleCellHeight_ = 0;
};
