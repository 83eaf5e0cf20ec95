// Shots of the travel agencies against the stand-in service on loopback: the search form with
// its region picker open, a list of agencies with their pictures, an agency's detail.
#include "ScreenshotContext.h"
#include "ScreenshotRegistry.h"

#include "StandInService.h"
#include "browse/agencies/TravelAgencyListViewCell.h"
#include "browse/agencies/TravelAgencyListViewController.h"
#include "browse/agencies/TravelAgencySearchViewController.h"
#include "browse/agencies/TravelAgencyViewController.h"
#include "model/CityInfo.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/PickerInput.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "support/ScreenRig.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UITableViewPickCell.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"

#include <QLineEdit>
#include <QtTest>

namespace {

CityInfoPtr beijing() { return std::make_shared<CityInfo>(QStringLiteral("北京"), 110100, 110000, 1); }

}

WANDELO_SCREENSHOT("agency_search_region_picker", [](ScreenshotContext &c) {
    NavigationController *nav = c.showStack();
    auto *form = new TravelAgencySearchViewController(beijing());
    nav->pushViewController(form, false);
    c.settle();
    // Raises the picker without a tap. The settle() before it ends the push, the one after it lets
    // the picker finish coming up.
    form->cityPickerCell()->becomeFirstResponder();
    c.settle();
    PickerInput *input = form->cityPickerCell()->inputAccessoryView();
    c.check(input && input->isShown(), QStringLiteral("the region picker is up"));
});

WANDELO_SCREENSHOT("agency_list", [](ScreenshotContext &c) {
    NavigationController *nav = c.showStack();
    auto *list = new TravelAgencyListViewController(std::make_shared<CityInfo>(QStringLiteral("北京"), 110000, 0, 0), QString());
    nav->pushViewController(list, false);
    // Both halves count: the progress notice can go away without a list having been made, so the
    // pointer is tested as well.
    c.check(waitWithoutProgress(list) && list->travelAgencyListView(), QStringLiteral("the first page arrives"));
    // The failure is recorded by now; the code below needs the list and would follow a null
    // pointer.
    if (!list->travelAgencyListView())
        return;
    // A row counts as having its picture once its image view is in AspectFill mode. A single row
    // in another mode keeps the wait going, for at most 5 seconds; with no rows in view the loop
    // falls through and the wait succeeds at once. The cast is unchecked, so the list may hold no
    // other type of cell.
    const bool pictures = QTest::qWaitFor(
        [list] {
            for (TableViewCell *cell : list->travelAgencyListView()->visibleCells())
                if (static_cast<TravelAgencyListViewCell *>(cell)->tAgencyImgView()->contentMode()
                    != ImageView::ContentMode::AspectFill)
                    return false;
            return true;
        },
        5000);
    c.check(pictures, QStringLiteral("the rows show their pictures"));
    c.settle();
});

WANDELO_SCREENSHOT("agency_detail", [](ScreenshotContext &c) {
    NavigationController *nav = c.showStack();
    TravelAgencySummaryInfo summary;
    // Only the id is filled in: it names the record to fetch, and the shot then waits for that
    // record to arrive from the service.
    summary.tAgencyId = 3001;
    auto *detail = new TravelAgencyViewController(summary);
    nav->pushViewController(detail, false);
    c.check(waitWithoutProgress(detail) && detail->contentView(), QStringLiteral("the record arrives"));
    c.settle();
});
