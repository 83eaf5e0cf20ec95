/*
 * Stacks the guide's paragraphs down the panel with a running y: each helper returns the height it
 * used, and the final y gives the panel its height.
 */
#include "browse/detail/RouteDetailGroupBookGuideCell.h"

#include "model/WandeloInfoDetail.h"
#include "platform/ui/UiStyle.h"

namespace {
constexpr int kSmallGap = 4;
constexpr int kTextGap = 15;
constexpr int kBottomMargin = 10;
}

RouteDetailGroupBookGuideCell::RouteDetailGroupBookGuideCell(const WandeloInfoDetail &detail, QWidget *parent)
    : RouteDetailGroupInfoCell(parent)
{
    // Called from this constructor because a virtual call made in the base constructor would not
    // reach this override.
    setupContentViewWithRouteDetail(detail);
}

RouteDetailGroupBookGuideCell::~RouteDetailGroupBookGuideCell() = default;

void RouteDetailGroupBookGuideCell::setupContentViewWithRouteDetail(const WandeloInfoDetail &detail)
{
    // Empties the panel first, so a repeated setup doesn't stack new labels over old ones.
    removePanelContent();
    if (detail.routeBookGuide.isEmpty())
        return;
    int y = kTop;
    for (const RouteBookGuide &paragraph : detail.routeBookGuide) {
        if (!paragraph.guideTitle.isEmpty()) {
            // A title 20 high moves y on by 20 + 4 + 1 + 4 = 29, separator included.
            y += addTextLabel(paragraph.guideTitle, UiStyle::font(16, true), UiStyle::text(), kHeadingLeft, y,
                              panelWidth() - 2 * kHeadingLeft);
            y += kSmallGap;
            y += addSeparator(y);
            y += kSmallGap;
        }
        if (!paragraph.guideDescribe.isEmpty()) {
            y += addTextLabel(paragraph.guideDescribe, UiStyle::font(14), UiStyle::text(), kTextLeft, y,
                              panelWidth() - 2 * kTextLeft);
            y += kTextGap;
        }
    }
    setPanelHeight(y + kBottomMargin);
}
