/*
 * Stacks one block per price entry down the panel: name, separator, explanation. A running y adds
 * up the heights the helpers return, and its final value becomes the panel height.
 */
#include "browse/detail/RouteDetailGroupPriceDetailCell.h"

#include "model/WandeloInfoDetail.h"
#include "platform/ui/UiStyle.h"

namespace {
constexpr int kSmallGap = 4;
constexpr int kTextGap = 15;
}

RouteDetailGroupPriceDetailCell::RouteDetailGroupPriceDetailCell(const WandeloInfoDetail &detail, QWidget *parent)
    : RouteDetailGroupInfoCell(parent)
{
    // Called here because a virtual call from the base constructor would not reach this override.
    setupContentViewWithRouteDetail(detail);
}

RouteDetailGroupPriceDetailCell::~RouteDetailGroupPriceDetailCell() = default;

void RouteDetailGroupPriceDetailCell::setupContentViewWithRouteDetail(const WandeloInfoDetail &detail)
{
    removePanelContent();
    if (detail.routePriceDetail.isEmpty())
        return;
    int y = kTop;
    for (const RoutePriceDetail &price : detail.routePriceDetail) {
        y += addTextLabel(price.routeType2Name, UiStyle::font(16, true), UiStyle::text(), kHeadingLeft, y,
                          panelWidth() - 2 * kHeadingLeft);
        y += kSmallGap;
        y += addSeparator(y);
        y += kSmallGap;
        y += addTextLabel(price.routePriceDetail, UiStyle::font(14), UiStyle::text(), kTextLeft, y,
                          panelWidth() - 2 * kTextLeft);
        // With a name 20 high and a text 40 high, the first block ends at 10 + 20 + 4 + 1 + 4 + 40
        // + 15 = 94.
        y += kTextGap;
    }
    setPanelHeight(y);
}
