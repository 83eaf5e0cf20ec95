/*
 * Runs a two-tab screen: favourites kept on the device and favourites of the logged-in account,
 * each in its own table, with this controller as data source and delegate of both. The selected
 * state of the tab buttons is the record of which tab is open; visibleTable and listOf turn it, or
 * the table passed to a callback, into the right list. A tap on a row's button starts an upload or
 * download through FavoriteBusi, and upload results come back by route ID. uploading_ holds the
 * routes still waiting, and showing_ makes results that arrive while the screen is away be
 * dropped. Changes to a list are followed by a reload or overlay refresh and by updateEditButton,
 * which keeps the edit button in step with the rows.
 */
#include "user/favourites/FavoritesViewController.h"

#include "core/Config.h"
#include "core/ProgressHUDHelper.h"
#include "core/UserInfo.h"
#include "model/WandeloFavListLocal.h"
#include "model/WandeloInfo.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StretchableImage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/LoadMoreTableFooterView.h"
#include "uikit/NoticeStatus.h"
#include "uikit/PatternBackground.h"
#include "uikit/RouteDetailOpener.h"
#include "uikit/UIContentViewMgr.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UITableViewWithLoadMoreFoot.h"
#include "user/account/LoginViewController.h"
#include "user/favourites/FavListViewCell.h"
#include "user/favourites/OnlineFavoritesTab.h"

#include <QPalette>
#include <QResizeEvent>

namespace {
const QString kBackground = QStringLiteral("common_background_1");
const QString kEditTitle = QStringLiteral("编辑");
const QString kDoneTitle = QStringLiteral("完成");
const QString kLoginTitle = QStringLiteral("登录");
const QString kSyncText = QStringLiteral("登录后您可以将离线收藏同步到您的账号");
constexpr double kShortNotice = 0.7;
constexpr double kNoticeSeconds = 1.2;
constexpr double kSyncNoticeSeconds = 2.2;

StretchableImage tabBackground(const QString &name)
{
    return StretchableImage::withLeftTopCaps(Images::named(name), 10, 10);
}

void styleTable(TableView *table, const QString &name)
{
    table->setObjectName(name);
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    table->setBackgroundColor(Qt::transparent);
}
}

FavoritesViewController::FavoritesViewController(QWidget *parent) : ViewController(parent)
{
    // 0 means no removal is pending. Clearing it here keeps a route ID left from earlier from
    // taking a row out when this screen first appears.
    WandeloFavListLocal::Instance().setFavNeedToRemoveDelay(0);
}

FavoritesViewController::~FavoritesViewController() = default;

// ---------------------------------------------------------------------------------------------
// Views

void FavoritesViewController::viewDidLoad()
{
    PatternBackground::fill(this, kBackground);
    setTitle(QStringLiteral("收藏夹"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("返回"), this, this, &FavoritesViewController::back);
    // The bar shows its right item whenever it takes it: the button is hidden inside a holder.
    auto *holder = new QWidget;
    Button *edit = UINavigationBarCustom::customNavigationCtrllerRightItemWithDefaultImage(nullptr, kEditTitle);
    // The holder takes the button's size before the button moves into it; a plain QWidget would
    // not get that size by itself.
    holder->resize(edit->size());
    edit->setParent(holder);
    edit->setObjectName(QStringLiteral("navBarEditBtn"));
    connect(edit, &Button::clicked, this, &FavoritesViewController::editBtnPressed);
    navBarEditBtn_ = edit;
    navigationItem().setRightBarItem(holder);

    localFavBtn_ = makeTabButton(QStringLiteral("离线收藏"), QStringLiteral("icon_fav_local"));
    localFavBtn_->setObjectName(QStringLiteral("localFavBtn"));
    // A tap on the tab that is already open does nothing, so it neither ends edit mode nor, on the
    // online tab, asks for a login or a page again.
    connect(localFavBtn_, &Button::clicked, this, [this] {
        if (!localFavBtn_->isSelected())
            showLocalTab();
    });
    onlineFavBtn_ = makeTabButton(QStringLiteral("网络收藏"), QStringLiteral("icon_fav_online"));
    onlineFavBtn_->setObjectName(QStringLiteral("onlineFavBtn"));
    connect(onlineFavBtn_, &Button::clicked, this, [this] {
        if (!onlineFavBtn_->isSelected())
            showOnlineTab();
    });
    localFavBtn_->setSelected(true);

    auto *local = new TableView(TableView::Style::Plain, view());
    styleTable(local, QStringLiteral("localFavListView"));
    localFavListView_ = local;

    auto *online = new UITableViewWithLoadMoreFoot(QRect(0, kTableTop, width(), std::max(0, height() - kTableTop)),
                                                   TableView::Style::Plain, view());
    styleTable(online, QStringLiteral("onlineFavListView"));
    onlineFavListView_ = online;
    // Must exist before the tables get their data source: listOf dereferences online_ as soon as
    // the online table asks for its rows.
    online_ = std::make_unique<OnlineFavoritesTab>(online, this, view(), this);

    for (TableView *table : {static_cast<TableView *>(local), static_cast<TableView *>(online)}) {
        table->setDataSource(this);
        table->setDelegate(this);
    }
    online_->updateFooter();
    layoutViews();
    showLocalTab();
}

// Pressed and selected share the same picture, background and title colour, so the open tab looks
// like a held button. The icon's second picture is found by name: icon_fav_local needs an
// icon_fav_local_highlight beside it.
Button *FavoritesViewController::makeTabButton(const QString &title, const QString &icon)
{
    auto *button = new Button(view());
    button->setFont(UiStyle::font(UiStyle::kBodySize));
    button->setTitle(title);
    button->setImage(Images::named(icon));
    const QImage highlighted = Images::named(icon + QStringLiteral("_highlight"));
    button->setImage(highlighted, Button::State::Highlighted);
    button->setImage(highlighted, Button::State::Selected);
    button->setBackgroundImage(tabBackground(QStringLiteral("common_tab_background")));
    const StretchableImage selected = tabBackground(QStringLiteral("common_tab_background_highlight"));
    button->setBackgroundImage(selected, Button::State::Highlighted);
    button->setBackgroundImage(selected, Button::State::Selected);
    button->setTitleColor(QColor::fromRgbF(0.2f, 0.2f, 0.2f));
    button->setTitleColor(Qt::white, Button::State::Highlighted);
    button->setTitleColor(Qt::white, Button::State::Selected);
    button->centerButtonAndImageWithSpacing(4);
    return button;
}

void FavoritesViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutViews();
}

// The views are checked because a resize can come before viewDidLoad has made them. The second tab
// takes the remainder, so an odd width leaves no gap: 375 gives 187 and 188. Both tables get the
// same rectangle, as one is hidden while the other shows.
void FavoritesViewController::layoutViews()
{
    const int half = width() / 2;
    if (localFavBtn_)
        localFavBtn_->setGeometry(0, 0, half, kTabHeight);
    if (onlineFavBtn_)
        onlineFavBtn_->setGeometry(half, 0, width() - half, kTabHeight);
    const QRect tables(0, kTableTop, width(), std::max(0, height() - kTableTop));
    if (localFavListView_)
        localFavListView_->setGeometry(tables);
    if (onlineFavListView_)
        onlineFavListView_->setGeometry(tables);
}

void FavoritesViewController::back()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

bool FavoritesViewController::onlineTabSelected() const { return onlineFavBtn_ && onlineFavBtn_->isSelected(); }

TableView *FavoritesViewController::visibleTable() const
{
    return onlineTabSelected() ? static_cast<TableView *>(onlineFavListView_.data()) : localFavListView_.data();
}

// Returns the live list, not a copy, so a reference taken here must not be used after rows are
// added or removed. A table other than the online one, or null, gets the device list.
const QList<WandeloFavPtr> &FavoritesViewController::listOf(const TableView *table) const
{
    if (table && table == onlineFavListView_.data())
        return online_->list().favList;
    return WandeloFavListLocal::Instance().favList();
}

// ---------------------------------------------------------------------------------------------
// Appearance and tabs

void FavoritesViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    showing_ = true;
    // Paired with the false in viewWillDisappear.
    FavoriteBusi::Instance().setInFavoriteOperatorView(true);
    // Has to run before the reload below, or the table would still show the removed row.
    applyDelayedRemoval();
    // Another screen may have added or removed favourites meanwhile.
    if (onlineTabSelected()) {
        onlineFavListView_->reloadData();
        // While nobody is logged in the overlay is left alone, so the login notice put up by
        // loginCancel stays.
        if (Config::Instance().logined())
            online_->refreshOverlay();
        online_->updateFooter();
    } else {
        localFavListView_->reloadData();
        refreshLocalOverlay();
    }
    updateEditButton();
}

void FavoritesViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    showing_ = false;
    // What is answered from now on is dropped: the rows show their buttons again on return.
    uploading_.clear();
    FavoriteBusi::Instance().setInFavoriteOperatorView(false);
}

// Takes the route noted in favNeedToRemoveDelay out of the online list, which is held in memory
// and would otherwise go on showing it. The first match ends the loop, so the index is not used
// after the removal. The note is reset to 0 in every case, so one removal is applied once.
void FavoritesViewController::applyDelayedRemoval()
{
    WandeloFavListLocal &local = WandeloFavListLocal::Instance();
    const int routeID = local.favNeedToRemoveDelay();
    if (routeID != 0) {
        QList<WandeloFavPtr> &rows = online_->list().favList;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i)->routeID == routeID) {
                rows.removeAt(i);
                break;
            }
        }
    }
    local.setFavNeedToRemoveDelay(0);
}

// The tab buttons are switched first because setEditing and updateEditButton find the visible
// table through them. The online table is by then no longer the visible one, so ending its edit
// mode leaves the button's title alone; updateEditButton then sets it for the local table.
void FavoritesViewController::showLocalTab()
{
    localFavBtn_->setSelected(true);
    onlineFavBtn_->setSelected(false);
    onlineFavListView_->hide();
    localFavListView_->show();
    setEditing(onlineFavListView_, false);
    refreshLocalOverlay();
    updateEditButton();
}

void FavoritesViewController::showOnlineTab()
{
    localFavBtn_->setSelected(false);
    onlineFavBtn_->setSelected(true);
    localFavListView_->hide();
    onlineFavListView_->show();
    setEditing(localFavListView_, false);
    updateEditButton();
    if (!Config::Instance().logined()) {
        // The tab stays open behind the login form; loginSuccess then fetches the first page, and
        // loginCancel puts a notice with a login button over the table.
        presentLoginForm(kLoginTagOnline);
        return;
    }
    online_->refreshOverlay();
    // After a first page has been fetched, coming back to the tab shows the list already held
    // instead of asking again.
    if (!online_->firstFetchSuccessed())
        requestFirstPage();
}

// Sets the notice both ways: NoticeNoFavorites for an empty list and NoticeNone once it has rows.
void FavoritesViewController::refreshLocalOverlay()
{
    const bool empty = WandeloFavListLocal::Instance().favList().isEmpty();
    UIContentViewMgr::updateContentViewWith(empty ? NoticeNoFavorites : NoticeNone, this, localFavListView_);
}

// The button edits the visible list; it is hidden while that list has no rows (or, online,
// while nobody is logged in).
void FavoritesViewController::updateEditButton()
{
    if (!navBarEditBtn_)
        return;
    TableView *table = visibleTable();
    bool shown = !listOf(table).isEmpty();
    if (table == onlineFavListView_.data())
        shown = shown && Config::Instance().logined();
    // Edit mode has to end with the button, since the button is the user's way out of it. After
    // the last row is deleted the list is empty, so the table leaves edit mode, the button hides
    // and its title is back to 编辑 for the next time.
    if (!shown)
        setEditing(table, false);
    navBarEditBtn_->setVisible(shown);
    navBarEditBtn_->setTitle(table && table->isEditing() ? kDoneTitle : kEditTitle);
}

void FavoritesViewController::editBtnPressed()
{
    TableView *table = visibleTable();
    setEditing(table, !table->isEditing());
}

// Does nothing for a null table or an unchanged mode. The title follows the visible table alone,
// so the hidden table can be taken out of edit mode without touching it.
void FavoritesViewController::setEditing(TableView *table, bool editing)
{
    if (!table || table->isEditing() == editing)
        return;
    table->setEditing(editing, false);
    if (table == visibleTable() && navBarEditBtn_)
        navBarEditBtn_->setTitle(editing ? kDoneTitle : kEditTitle);
}

// ---------------------------------------------------------------------------------------------
// Online favourites

void FavoritesViewController::requestFirstPage()
{
    // Called for its effect, the result is dropped: online_ is made in viewDidLoad, so the view
    // has to be loaded before the next line.
    view();
    online_->requestFirstPage();
}

// A failed fetch ends edit mode if the online tab is open; setEditing also puts the button's title
// back.
void FavoritesViewController::onlineFirstPageFailed()
{
    if (onlineTabSelected())
        setEditing(onlineFavListView_, false);
}

void FavoritesViewController::onlineFirstPageAnswered()
{
    // An answer that arrives while the local tab is open needs nothing here, since showOnlineTab
    // updates the button itself.
    if (onlineTabSelected())
        updateEditButton();
}

// ---------------------------------------------------------------------------------------------
// Notice overlay and login

void FavoritesViewController::contentViewMgrUpdateView()
{
    localFavListView_->reloadData();
    if (online_)
        online_->finishLoadingMore();
}

// The notice's button is known by its title: loginCancel gives it kLoginTitle, and a button with
// another title means fetch the first page again. Both places must go on using the same constant,
// or the login button would start a fetch instead.
void FavoritesViewController::contentViewButtonPressed(QAbstractButton *button)
{
    auto *b = qobject_cast<Button *>(button);
    if (b && b->title() == kLoginTitle)
        presentLoginForm(kLoginTagOnline);
    else
        requestFirstPage();
}

// The tag comes back in loginSuccess or loginCancel and tells which action asked for the login:
// kLoginTagOnline for the online tab, kLoginTagUpload for a row's upload button.
void FavoritesViewController::presentLoginForm(int tag)
{
    LoginViewController::presentLoginForm(this, this, tag, QStringLiteral("请登录后操作"));
}

void FavoritesViewController::loginSuccess(int userTag)
{
    // Set before the request and before rows are filled again, because the overlay, the edit
    // button and operationFor go by this flag.
    Config::Instance().setLogined(true);
    if (userTag == kLoginTagOnline)
        requestFirstPage();
    else
        ProgressHUDHelper::showNotice(QStringLiteral("登录成功"), kShortNotice);
}

// The online tab has nothing to show without a login, so it gets a lasting notice with a login
// button. A cancelled upload leaves the device list usable, so a notice of 2.2 seconds is enough.
void FavoritesViewController::loginCancel(int userTag)
{
    if (userTag == kLoginTagOnline)
        UIContentViewMgr::updateContentViewWith(NoticeUnknownError, this, onlineFavListView_, kSyncText, kLoginTitle);
    else
        ProgressHUDHelper::showNotice(kSyncText, kSyncNoticeSeconds);
}

// ---------------------------------------------------------------------------------------------
// Rows

int FavoritesViewController::numberOfRowsInSection(TableView *tableView, int)
{
    return int(listOf(tableView).size());
}

std::optional<int> FavoritesViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return FavListViewCell::kHeight;
}

TableViewCell *FavoritesViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The cast holds because the cells made here under this identifier are FavListViewCell
    // objects.
    auto *cell = static_cast<FavListViewCell *>(tableView->dequeueReusableCellWithIdentifier(FavListViewCell::kReuseIdentifier));
    if (!cell) {
        cell = new FavListViewCell;
        // Connected once, when the cell is made; connecting on each reuse would run operatePressed
        // several times for one tap. The lambda keeps the cell and not a row number, because a
        // reused cell shows other favourites later and operatePressed asks it for the current one.
        connect(cell->favOperateBtn(), &Button::clicked, this, [this, cell] { operatePressed(cell); });
    }
    const QList<WandeloFavPtr> &rows = listOf(tableView);
    // A row outside the list still gets a cell, just not filled for it.
    if (indexPath.row < 0 || indexPath.row >= rows.size())
        return cell;
    const WandeloFavPtr &fav = rows.at(indexPath.row);
    cell->updateWithWandeloFav(fav, Config::Instance().logined(), UserInfo::Instance().uid);
    // Comes after the fill, which puts the icon back. The lookup is by route ID because row
    // numbers shift when rows are deleted. This keeps 上传中 on a row that scrolls away and returns
    // while its upload runs.
    if (cell->operation() == FavListViewCell::Operation::Upload && uploading_.contains(fav->routeID))
        cell->showOperationRunning(QStringLiteral("上传中"));
    return cell;
}

// The row is deselected in either mode, but a tap in edit mode does not open the route.
void FavoritesViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const QList<WandeloFavPtr> &rows = listOf(tableView);
    if (!tableView->isEditing() && indexPath.row >= 0 && indexPath.row < rows.size())
        openRoute(rows.at(indexPath.row));
}

bool FavoritesViewController::canEditRowAtIndexPath(TableView *, const IndexPath &) { return true; }

void FavoritesViewController::commitEditingStyle(TableView *tableView, TableViewCellEditingStyle style,
                                                 const IndexPath &indexPath)
{
    if (style != TableViewCellEditingStyle::Delete)
        return;
    if (tableView == localFavListView_.data())
        deleteLocalRow(indexPath.row);
    else if (tableView == onlineFavListView_.data())
        deleteOnlineRow(indexPath.row);
}

void FavoritesViewController::deleteLocalRow(int row)
{
    WandeloFavListLocal &local = WandeloFavListLocal::Instance();
    if (row < 0 || row >= local.favList().size())
        return;
    // Read before the removal, after which the same index stands for the next row or for none.
    const int routeID = local.favList().at(row)->routeID;
    // The online entry of the same route loses its device copy, so its status goes back to
    // StatusOnline and operationFor offers the download again to a logged-in user.
    for (const WandeloFavPtr &online : std::as_const(online_->list().favList))
        if (online->routeID == routeID)
            online->favStatus = WandeloFav::StatusOnline;
    local.removeFavByIndex(row);
    // A row for this route added again later must not start out as 上传中.
    uploading_.remove(routeID);
    localFavListView_->reloadData();
    if (local.favList().isEmpty())
        UIContentViewMgr::updateContentViewWith(NoticeNoFavorites, this, localFavListView_);
    updateEditButton();
}

void FavoritesViewController::deleteOnlineRow(int row)
{
    QList<WandeloFavPtr> &rows = online_->list().favList;
    if (row < 0 || row >= rows.size())
        return;
    // The pointer is copied so that it stays valid once the list entry is gone.
    const WandeloFavPtr fav = rows.at(row);
    // The row leaves the list at once, whatever this call returns; false just adds a log entry.
    if (!FavoriteBusi::Instance().removeOnlineFavorite(fav->favID, this))
        Log::write(QStringLiteral("收藏没有收藏编号，无法从网络收藏中删除: route %1").arg(fav->routeID));
    // The device copy is marked as not uploaded, so the two lists agree that the route is no
    // longer in the account.
    WandeloFavListLocal::Instance().markFavoriteAsUnUploadByRouteID(fav->routeID, UserInfo::Instance().uid);
    rows.removeAt(row);
    // An empty list with nextPage above 0 means there are more favourites to fetch, so the first
    // page is requested again rather than treating the list as empty.
    if (rows.isEmpty() && online_->list().nextPage > 0) {
        onlineFavListView_->reloadData();
        requestFirstPage();
    } else {
        online_->refreshOverlay();
    }
    updateEditButton();
}

// Hands over just the ID, agency, title and kind that the favourite knows.
void FavoritesViewController::openRoute(const WandeloFavPtr &fav)
{
    if (!fav)
        return;
    WandeloInfo route;
    route.routeID = fav->routeID;
    route.travelAgencyID = fav->tAgencyID;
    route.title = fav->routeTitle;
    route.routeType2 = fav->routeType2;
    if (!RouteDetailOpener::Instance().push(this, route, true))
        Log::write(QStringLiteral("route detail not available"));
}

void FavoritesViewController::operatePressed(FavListViewCell *cell)
{
    // A copy, because downloaded reloads the table, and the cell may then be filled with another
    // favourite while this one is still in use.
    const WandeloFavPtr fav = cell->fav();
    if (!fav)
        return;
    const bool loggedIn = Config::Instance().logined();
    // Worked out anew instead of taken from the cell: the login or the favourite's status may have
    // changed since the row was filled.
    switch (FavListViewCell::operationFor(*fav, loggedIn, UserInfo::Instance().uid)) {
    case FavListViewCell::Operation::Upload:
        // Counted before the login check, so taps that lead to the login form are included.
        Analytics::Instance().event(QStringLiteral("favorite"), QStringLiteral("上传"));
        if (!loggedIn) {
            presentLoginForm(kLoginTagUpload);
            return;
        }
        // The order matters: a route already under way is stopped before a second request is made.
        // If addOnlineFavorite returns false, the route is not entered in uploading_ and the
        // button keeps its icon.
        if (uploading_.contains(fav->routeID) || !FavoriteBusi::Instance().addOnlineFavorite(fav->routeID, this))
            return;
        uploading_.insert(fav->routeID);
        cell->showOperationRunning(QStringLiteral("上传中"));
        break;
    case FavListViewCell::Operation::Download:
        Analytics::Instance().event(QStringLiteral("favorite"), QStringLiteral("下载"));
        FavoriteBusi::Instance().downloadOnlineFavorite(fav, this);
        cell->showOperationRunning(QStringLiteral("下载中"));
        // Runs right after the download is started, so its reload soon replaces the 下载中 text.
        downloaded(fav);
        break;
    case FavListViewCell::Operation::None:
        break;
    }
}

// The row is on the device at once; its detail follows in the background.
void FavoritesViewController::downloaded(const WandeloFavPtr &fav)
{
    // With this status operationFor gives None for a logged-in user, so the reload below hides the
    // button and the route cannot be downloaded twice from this row.
    fav->favStatus = WandeloFav::StatusOnlineAndLocal;
    WandeloFavListLocal::Instance().saveToLocal();
    ProgressHUDHelper::showNotice(QStringLiteral("已下载至离线收藏"), kShortNotice);
    onlineFavListView_->reloadData();
}

// ---------------------------------------------------------------------------------------------
// Results of uploads

void FavoritesViewController::routeFavoriteUploadedWithFavID(int routeID, int favID)
{
    if (!showing_)
        return;
    if (const WandeloFavPtr fav = WandeloFavListLocal::Instance().favoriteByRouteID(routeID))
        fav->favID = favID;
}

// Marks the device copy as uploaded for the current user before the reload, so that the row is
// filled from the new status and its button hides. Taking the route out of uploading_ must also
// come first, or a row that still offers the upload would show 上传中 again.
void FavoritesViewController::routeFavoriteUploadSuccessed(int routeID)
{
    if (!showing_)
        return;
    uploading_.remove(routeID);
    WandeloFavListLocal &local = WandeloFavListLocal::Instance();
    local.markFavoriteAsUploadedByRouteID(routeID, UserInfo::Instance().uid);
    localFavListView_->reloadData();
    ProgressHUDHelper::showNotice(QStringLiteral("已保存至网络收藏"), kShortNotice);
    QList<WandeloFavPtr> &rows = online_->list().favList;
    // Avoids a second row for a route the online list already holds. The device favourite may have
    // been deleted while the upload ran; favoriteByRouteID then has nothing to give and no row is
    // added.
    const bool listed = std::any_of(rows.cbegin(), rows.cend(), [routeID](const WandeloFavPtr &row) { return row->routeID == routeID; });
    if (const WandeloFavPtr fav = local.favoriteByRouteID(routeID); fav && !listed)
        rows.prepend(fav);
    onlineFavListView_->reloadData();
    // With the local tab open this can wait: showOnlineTab refreshes the overlay and the button
    // when the user goes there.
    if (onlineTabSelected()) {
        online_->refreshOverlay();
        updateEditButton();
    }
}

void FavoritesViewController::routeFavoriteUploadFailed(int routeID)
{
    if (!showing_)
        return;
    // Out of uploading_ before the reload, so the row gets its upload icon back and the user can
    // try again.
    uploading_.remove(routeID);
    localFavListView_->reloadData();
    ProgressHUDHelper::showNotice(QStringLiteral("上传失败，请稍后重试"), kNoticeSeconds);
}
