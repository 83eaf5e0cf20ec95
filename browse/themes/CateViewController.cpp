/*
 * Shows the stored theme categories as table rows and leads from a tapped row, through a folder
 * panel, to a theme page. The rows are read from the ThemeTripBusi singleton at the moment the
 * table asks, so a refresh needs a reload but no copying. The service's answers arrive as delegate
 * calls, which hide the progress view and go on to UIContentViewMgr; the reload itself sits in
 * contentViewMgrUpdateView(). The tapped category is copied into currentCate_, and tile taps are
 * resolved against that copy.
 */
#include "browse/themes/CateViewController.h"

#include "browse/themes/CateTableCell.h"
#include "browse/themes/SubCateViewController.h"
#include "browse/themes/ThemeTripViewController.h"
#include "core/ProgressHUDHelper.h"
#include "platform/Analytics.h"
#include "platform/ui/FoldingTableView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StretchableImage.h"
#include "uikit/NoticeStatus.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UINavigationBarCustom.h"

#include <QResizeEvent>

namespace {
const QString kPageName = QStringLiteral("theme_trip_index");
}

CateViewController::CateViewController(QWidget *parent) : ViewController(parent)
{
    setPageName(kPageName);
}

CateViewController::~CateViewController() = default;

// Returns a reference into the service's list, so use it at once and don't keep it across a
// refresh. Before a list is stored, the static empty list stands in, which gives the table zero
// rows.
const QList<ThemeCategory> &CateViewController::categories()
{
    static const QList<ThemeCategory> none;
    const auto &list = ThemeTripBusi::Instance().themeCategoryList();
    return list ? list->categoryList : none;
}

void CateViewController::viewDidLoad()
{
    ThemeTripBusi &busi = ThemeTripBusi::Instance();
    // The delegate is set before the check, so an answer given during that call already reaches
    // this screen. The result is kept until the table stands, where it decides whether the
    // progress view is shown.
    busi.setDelegate(this);
    const bool fetching = busi.checkThenFetchThemeCategoryIfNeed();
    setTitle(QStringLiteral("主题游"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this, [this] {
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
    });

    tableView_ = new FoldingTableView(view());
    tableView_->setObjectName(QStringLiteral("cateTable"));
    tableView_->setGeometry(view()->rect());
    tableView_->setBackgroundColor(Qt::transparent);
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    auto *background = new ImageView;
    background->setStretchableImage(
        StretchableImage(Images::named(QStringLiteral("common_background_elephant")), 200, 0, 0, 0));
    tableView_->setBackgroundView(background);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setFoldingDelegate(this);
    tableView_->lower();
    tableView_->show();

    if (fetching)
        ProgressHUDHelper::showHUDViewForView(view());
}

void CateViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (tableView_)
        tableView_->setGeometry(QRect(QPoint(0, 0), event->size()));
}

// Service.

void CateViewController::showCategories()
{
    ProgressHUDHelper::hideHUD();
    // Told before the table is made (while the screen opens): the table reads the stored
    // categories when it is made.
    if (!tableView_)
        return;
    if (tableView_->isFolderOpen())
        tableView_->closeFolder(false);
    UIContentViewMgr::updateContentViewWith(NoticeNone, this, view());
}

void CateViewController::newThemeTripCategoryAvailable() { showCategories(); }

void CateViewController::dontNeedToUpdateCategory() { showCategories(); }

void CateViewController::fetchThemeTripCategoryFailed()
{
    ProgressHUDHelper::hideHUD();
    if (tableView_)
        UIContentViewMgr::updateContentViewWith(NoticeNetworkFailure, this, view());
}

// Uses the table without a check: the notice updates in this file are made only when tableView_ is
// set.
void CateViewController::contentViewMgrUpdateView() { tableView_->reloadData(); }

void CateViewController::contentViewButtonPressed(QAbstractButton *)
{
    ThemeTripBusi::Instance().setDelegate(this);
    ThemeTripBusi::Instance().checkThenFetchThemeCategoryIfNeed();
}

// Table.

int CateViewController::numberOfRowsInSection(TableView *, int) { return int(categories().size()); }

std::optional<int> CateViewController::heightForRowAtIndexPath(TableView *, const IndexPath &) { return CateTableCell::kHeight; }

TableViewCell *CateViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The cast holds because the cells under this identifier are made here, as CateTableCell.
    auto *cell = static_cast<CateTableCell *>(tableView->dequeueReusableCellWithIdentifier(CateTableCell::kReuseIdentifier));
    if (!cell)
        cell = new CateTableCell;
    if (indexPath.row < categories().size())
        cell->updateWithCategory(categories().at(indexPath.row));
    return cell;
}

void CateViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row >= categories().size())
        return;
    // A copy, not a reference: the service may replace its list while the panel is open, and the
    // panel's tile indexes must still match the category it was built from.
    currentCate_ = categories().at(indexPath.row);
    auto *panel = new SubCateViewController(currentCate_->subCategoryList, [this](int index) { subCateBtnAction(index); });
    // Called for its effect: the panel's viewDidLoad() gives the view its size, which has to be
    // settled before the folder opens on it.
    panel->view();
    // Scrolling stays off while the panel is open; folderDidClose() turns it on again.
    tableView_->setScrollEnabled(false);
    tableView_->openFolderAtIndexPath(indexPath, panel);
}

std::optional<int> CateViewController::pointerXForFolderAtIndexPath(FoldingTableView *, const IndexPath &)
{
    return kPointerX;
}

void CateViewController::folderDidClose(FoldingTableView *, const IndexPath &) { tableView_->setScrollEnabled(true); }

void CateViewController::subCateBtnAction(int index)
{
    // Being public, this can be called before a row was tapped, hence the check of currentCate_
    // ahead of the list size.
    if (!currentCate_ || index < 0 || index >= currentCate_->subCategoryList.size())
        return;
    const ThemeSubCategory &sub = currentCate_->subCategoryList.at(index);
    const QString name = sub.themeTitle;
    // The theme page gets the sub-category's title but the parent category's keyword.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(new ThemeTripViewController(ThemeTripObject(name, currentCate_->keyword)), true);
    // The sub-category's name is the service's text, not typed by the user.
    Analytics::Instance().endEvent(QStringLiteral("theme_trip"), name);
}
