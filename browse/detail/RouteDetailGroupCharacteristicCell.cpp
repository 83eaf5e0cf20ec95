/*
 * Puts the features text into the panel as one wrapped label and sizes the panel to it, with the
 * same margin above and below. An empty text has height 0, which leaves a panel of just the two
 * margins.
 */
#include "browse/detail/RouteDetailGroupCharacteristicCell.h"

#include "model/WandeloInfoDetail.h"
#include "platform/ui/UiStyle.h"

RouteDetailGroupCharacteristicCell::RouteDetailGroupCharacteristicCell(const WandeloInfoDetail &detail,
                                                                       QWidget *parent)
    : RouteDetailGroupInfoCell(parent)
{
    setupContentViewWithRouteDetail(detail);
}

RouteDetailGroupCharacteristicCell::~RouteDetailGroupCharacteristicCell() = default;

void RouteDetailGroupCharacteristicCell::setupContentViewWithRouteDetail(const WandeloInfoDetail &detail)
{
    const int height = addTextLabel(detail.routeSpecial, UiStyle::font(14), UiStyle::text(), kHeadingLeft, kTop,
                                    panelWidth() - 2 * kHeadingLeft);
    setPanelHeight(height + 2 * kTop);
}
