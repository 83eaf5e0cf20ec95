#pragma once
#include "browse/detail/RouteDetailGroupMgrDelegate.h"
#include "browse/detail/RouteDetailGroupTitleViewDelegate.h"

#include <QPointer>
#include <memory>

class QWidget;
class RouteDetailGroupInfoCell;
class RouteDetailGroupTitleView;
class WandeloInfoDetail;

// Runs one expandable section of the route detail screen: owns its title bar (the section
// header) and its body cell (the section's row), opens and closes it when the bar is tapped and
// tells its delegate, which then lays out the new row height. Sections start closed. The views
// are kept on a hidden shelf while the table does not show them; a manager that goes leaves the
// views the table still shows to the table.
class RouteDetailGroupMgr final : public RouteDetailGroupTitleViewDelegate {
public:
    // The section code (WandeloInfoDetail::GroupType); codes without a body (the title, 0) get
    // only a bare title bar. Position: RouteDetailGroupTitleView::Position.
    RouteDetailGroupMgr(const WandeloInfoDetail &detail, int groupType, int position);
    ~RouteDetailGroupMgr() override;
    RouteDetailGroupMgr(const RouteDetailGroupMgr &) = delete;
    RouteDetailGroupMgr &operator=(const RouteDetailGroupMgr &) = delete;

    [[nodiscard]] int groupType() const { return groupType_; }
    [[nodiscard]] RouteDetailGroupMgrDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(RouteDetailGroupMgrDelegate *delegate) { delegate_.reset(delegate); }

    [[nodiscard]] RouteDetailGroupTitleView *groupTitleView() const { return groupTitleView_; }
    [[nodiscard]] RouteDetailGroupInfoCell *groupInfoView() const { return groupInfoView_; }
    [[nodiscard]] bool groupExpanded() const { return groupExpanded_; }
    // The body row's height: the panel's bottom while open, 0 while closed.
    [[nodiscard]] int currentGroupInfoViewHeight() const { return currentGroupInfoViewHeight_; }

    void groupTitleBgBtnPressed() override;

private:
    int groupType_;
    WeakDelegate<RouteDetailGroupMgrDelegate> delegate_;
    std::unique_ptr<QWidget> shelf_;
    QPointer<RouteDetailGroupTitleView> groupTitleView_;
    QPointer<RouteDetailGroupInfoCell> groupInfoView_;
    bool groupExpanded_ = false;
    int currentGroupInfoViewHeight_ = 0;
};
