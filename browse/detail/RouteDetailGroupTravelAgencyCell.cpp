/*
 * Fills the panel with the agency's name as a heading, then walks a fixed table of contact rows
 * and adds those that have something to show. Without an agency the panel is left cleared and its
 * height is not set here.
 */
#include "browse/detail/RouteDetailGroupTravelAgencyCell.h"

#include "model/WandeloInfoDetail.h"
#include "platform/ui/UiStyle.h"

namespace {
constexpr int kGap = 5;
constexpr int kBottomMargin = 10;
constexpr qreal kCornerRadius = 3;

// One contact row: shown for a present value, or for any value that is not empty.
struct AgencyRow {
    const char *name;
    QString TravelAgencySummaryInfo::*field;
    // True drops the row only for a null value; false drops it for an empty one too.
    bool showWhenEmpty;
};

// The order here is the order on screen. Each entry points to a member of the agency, so a new row
// needs no change to the loop.
const AgencyRow kRows[] = {
    {"地址：", &TravelAgencySummaryInfo::tAgencyAddr, false},
    {"电话：", &TravelAgencySummaryInfo::tAgencyContactTel, true},
    {"传真：", &TravelAgencySummaryInfo::tAgencyFax, true},
    {"联系人：", &TravelAgencySummaryInfo::tAgencyContactName, false},
    {"Email：", &TravelAgencySummaryInfo::tAgencyEmail, false},
};
}

RouteDetailGroupTravelAgencyCell::RouteDetailGroupTravelAgencyCell(const WandeloInfoDetail &detail, QWidget *parent)
    : RouteDetailGroupInfoCell(parent)
{
    setupContentViewWithRouteDetail(detail);
}

RouteDetailGroupTravelAgencyCell::~RouteDetailGroupTravelAgencyCell() = default;

void RouteDetailGroupTravelAgencyCell::setupContentViewWithRouteDetail(const WandeloInfoDetail &detail)
{
    removePanelContent();
    if (!detail.travelAgency)
        return;
    const TravelAgencySummaryInfo &agency = *detail.travelAgency;
    setPanelCornerRadius(kCornerRadius);
    int y = kTop;
    if (!agency.tAgencyName.isEmpty()) {
        y += addTextLabel(agency.tAgencyName, UiStyle::font(14, true), UiStyle::text(), kHeadingLeft, y,
                          panelWidth() - 2 * kHeadingLeft);
        y += kGap;
        y += addSeparator(y);
        y += kGap;
    }
    for (const AgencyRow &row : kRows) {
        const QString &value = agency.*row.field;
        // An empty but non-null fax still shows "传真：" alone, while an empty address is dropped. A
        // null QString also counts as empty, so null values never show.
        if (row.showWhenEmpty ? value.isNull() : value.isEmpty())
            continue;
        const QString name = QString::fromUtf8(row.name);
        y += addKeywordLabel(name + value, UiStyle::font(14), UiStyle::text(), {{name, UiStyle::secondaryText()}},
                             kTextLeft, y, panelWidth() - 2 * kTextLeft);
        y += kGap;
    }
    // y already includes the gap after the last row, so 5 + 10 = 15 points stay free below it.
    setPanelHeight(y + kBottomMargin);
}
