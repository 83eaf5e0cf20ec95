/*
 * Switches one section between open and closed. The constructor puts the title bar and the
 * matching body on a hidden shelf and makes the manager the bar's delegate. Each tap on the bar
 * then flips the state, turns the arrow, works out the row height again and, last, informs the
 * manager's own delegate.
 */
#include "browse/detail/RouteDetailGroupMgr.h"

#include "browse/detail/RouteDetailGroupBookGuideCell.h"
#include "browse/detail/RouteDetailGroupCharacteristicCell.h"
#include "browse/detail/RouteDetailGroupMgrDelegate.h"
#include "browse/detail/RouteDetailGroupPriceDetailCell.h"
#include "browse/detail/RouteDetailGroupScheduleCell.h"
#include "browse/detail/RouteDetailGroupTitleView.h"
#include "browse/detail/RouteDetailGroupTravelAgencyCell.h"
#include "model/WandeloInfoDetail.h"

#include <QWidget>

namespace {
RouteDetailGroupInfoCell *makeBody(const WandeloInfoDetail &detail, int groupType, QWidget *parent)
{
    switch (groupType) {
    case WandeloInfoDetail::GroupSpecial:
        return new RouteDetailGroupCharacteristicCell(detail, parent);
    case WandeloInfoDetail::GroupSchedule:
        return new RouteDetailGroupScheduleCell(detail, parent);
    case WandeloInfoDetail::GroupPriceDetail:
        return new RouteDetailGroupPriceDetailCell(detail, parent);
    case WandeloInfoDetail::GroupBookGuide:
        return new RouteDetailGroupBookGuideCell(detail, parent);
    case WandeloInfoDetail::GroupTravelAgency:
        return new RouteDetailGroupTravelAgencyCell(detail, parent);
    default:
        return nullptr;
    }
}
}

RouteDetailGroupMgr::RouteDetailGroupMgr(const WandeloInfoDetail &detail, int groupType, int position)
    : groupType_(groupType), shelf_(std::make_unique<QWidget>())
{
    groupTitleView_ = new RouteDetailGroupTitleView(groupType, position, shelf_.get());
    groupTitleView_->setDelegate(this);
    groupTitleView_->hide();
    groupInfoView_ = makeBody(detail, groupType, shelf_.get());
    if (groupInfoView_)
        groupInfoView_->hide();
}

// Defined here, where QWidget is a complete type, because unique_ptr needs that to delete the
// shelf. Views still parented to the shelf go with it.
RouteDetailGroupMgr::~RouteDetailGroupMgr() = default;

void RouteDetailGroupMgr::groupTitleBgBtnPressed()
{
    groupExpanded_ = !groupExpanded_;
    if (groupTitleView_)
        groupTitleView_->updateExpandedStatusImg(groupExpanded_);
    currentGroupInfoViewHeight_ = 0;
    if (groupExpanded_ && groupInfoView_) {
        // A panel at y -1 and 120 high gives a row of 119. The floor of 0 keeps an empty panel at
        // y -1 from giving a negative height.
        const QRect panel = groupInfoView_->contentPlaceView()->geometry();
        currentGroupInfoViewHeight_ = std::max(0, panel.y() + panel.height());
    }
    // State and height are already updated, so the delegate can read both during this call.
    if (delegate_)
        delegate_->groupExpandedStatusChanged(groupType_);
}
