/*
 * Shows the account menu as a three-row table with one login or logout button in its footer, and
 * routes a tap either straight to a screen or through the login form. The login flag in Config
 * decides which, and it also picks the button's caption and pictures whenever the footer is
 * rebuilt. An entry chosen while logged out travels as a tag: it goes to the login form, comes
 * back through loginSuccess(), waits in navigateToTagViewAfterLogin_ and is opened by
 * viewDidAppear() once the form is gone. Logging out resets the local state without waiting for
 * the service, while the network session is cleared when the request starts, fails before
 * starting, or is abandoned by the destructor.
 */
#include "user/account/AccountMgrViewContrller.h"

#include "core/AccountCalls.h"
#include "core/Config.h"
#include "core/ProgressHUDHelper.h"

#include "core/UserInfo.h"
#include "platform/AppContext.h"
#include "platform/Log.h"
#include "platform/ui/GroupedTableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/UINavigationBarCustom.h"
#include "user/account/AccountMenuHandOver.h"
#include "user/account/ChangePasswordViewController.h"
#include "user/account/LoginViewController.h"
#include "user/account/UserInfoViewController.h"

#include <QLabel>

namespace {
constexpr int kRowHeight = 44;
constexpr int kFooterHeight = 60;
constexpr int kCaps = 10;
const QString kCellIdentifier = QStringLiteral("AcctMgrCell");

struct MenuRow {
    const char *text;
    const char *icon;
    const char *selectedBackground;
};
// The order matters: a tapped row's index is used directly as an Entry value, so row 1 here must
// stay the one openEntry() knows as EntryOrders. The backgrounds follow the position too, with the
// top and bottom pictures on the first and last rows.
constexpr MenuRow kRows[] = {
    {"个人资料", "account_userinfo_icon", "common_tableviewcell_bg_top_selected"},
    {"订单管理", "account_order_icon", "common_tableviewcell_bg_selected"},
    {"修改密码", "account_change_psw_icon", "common_tableviewcell_bg_bottom_selected"},
};
constexpr int kRowCount = int(std::size(kRows));
}

AccountMgrViewContrller::AccountMgrViewContrller(QWidget *parent) : AccountFormViewController(parent) {}

AccountMgrViewContrller::~AccountMgrViewContrller()
{
    // A logout still waiting for its token goes no further; the device forgets the session now.
    if (logoutReq_ && !logoutReq_.get()->isStarted())
        AppContext::instance().network().clearSession();
}


void AccountMgrViewContrller::viewDidLoad()
{
    AccountFormViewController::viewDidLoad();
    setTitle(QStringLiteral("我的账户"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("首页"), this, this, [this] { back(); });
    setup();
    rebuildFooter();
    // Opened logged out, the menu asks for a login with EntryNone as the tag. That value makes
    // loginCancel() leave the menu, and makes a successful login open nothing further.
    if (!Config::Instance().logined()) {
        if (NavigationController *navigation = navigationController())
            navigation->setNavigationBarHidden(false, true);
        showLoginViewWithDelegateOrNo(true, EntryNone);
    }
}

void AccountMgrViewContrller::setup() { navigateToTagViewAfterLogin_ = EntryNone; }

// Replaces the footer instead of altering it, so caption and pictures are derived from the login
// flag in one place. Callers must have set the flag before they get here.
void AccountMgrViewContrller::rebuildFooter()
{
    const bool logined = Config::Instance().logined();
    // Deferred deletion also matters during logout(): that call comes from the clicked signal of a
    // button inside this very footer, and the button has to outlive its own signal.
    if (footer_)
        footer_->deleteLater();  // the table may still hold it until it asks again
    footer_ = makeFooter(kFooterHeight);
    // The button is centred: on a screen 320 wide, x is (320 - 300) / 2 = 10. Its 18 above plus 42
    // of height fill the 60 of kFooterHeight exactly.
    loginBtn_ = makeButton(footer_, QRect((width() - 300) / 2, 18, 300, 42),
                           logined ? QStringLiteral("注 销") : QStringLiteral("登 录"),
                           logined ? QStringLiteral("common_btn_orange") : QStringLiteral("common_btn_green"),
                           logined ? QStringLiteral("common_btn_orange_highlight") : QStringLiteral("common_btn_green_highlight"));
    connect(loginBtn_, &Button::clicked, this, &AccountMgrViewContrller::loginBtnTapped);
    // The reload makes the table ask viewForFooterInSection() again and so pick up the new footer.
    tableView()->reloadData();
}

void AccountMgrViewContrller::viewDidAppear(bool animated)
{
    AccountFormViewController::viewDidAppear(animated);
    // The login state may have changed while the login form covered the menu, so the button is
    // rebuilt on each appearance.
    rebuildFooter();
    // The tag is taken and reset before the entry opens. If it stayed set, coming back from the
    // opened screen would appear here again and push the same screen once more.
    const int entry = navigateToTagViewAfterLogin_;
    navigateToTagViewAfterLogin_ = EntryNone;
    openEntry(entry);
}

int AccountMgrViewContrller::numberOfRowsInSection(TableView *, int) { return kRowCount; }

TableViewCell *AccountMgrViewContrller::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<GroupedTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    // What is the same for all rows is set once, when the cell is made. Everything after this
    // block is set on each call, because a reused cell may have served another row.
    if (!cell) {
        cell = new GroupedTableViewCell(TableViewCell::Style::Default, kCellIdentifier);
        cell->setAccessoryType(TableViewCell::AccessoryType::None);
        cell->setBackgroundColor(Qt::white);
        cell->textLabel()->setFont(UiStyle::font(16));
        QPalette palette = cell->textLabel()->palette();
        palette.setColor(QPalette::HighlightedText, Qt::black);
        cell->textLabel()->setPalette(palette);
        cell->setAccessoryView(new ImageView(Images::named(QStringLiteral("account_accesory_icon"))));
    }
    cell->prepareForTableView(tableView, indexPath);
    const MenuRow &row = kRows[indexPath.row];
    cell->textLabel()->setText(QString::fromUtf8(row.text));
    cell->imageView()->setImage(Images::named(QString::fromLatin1(row.icon)));
    auto *selected = new ImageView;
    selected->setStretchableImage(
        StretchableImage::withLeftTopCaps(Images::named(QString::fromLatin1(row.selectedBackground)), kCaps, kCaps));
    cell->setSelectedBackgroundView(selected);
    return cell;
}

std::optional<int> AccountMgrViewContrller::heightForRowAtIndexPath(TableView *, const IndexPath &) { return kRowHeight; }

std::optional<int> AccountMgrViewContrller::heightForFooterInSection(TableView *, int) { return kFooterHeight; }

QWidget *AccountMgrViewContrller::viewForFooterInSection(TableView *, int) { return footer_; }

void AccountMgrViewContrller::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section != 0)
        return;
    // Logged out, a tap on row 1 passes tag 1 to the form; loginSuccess(1) stores it and
    // viewDidAppear() then opens the orders. Logged in, the same tap opens them directly.
    if (Config::Instance().logined())
        openEntry(indexPath.row);
    else
        showLoginViewWithDelegateOrNo(true, indexPath.row);
}

void AccountMgrViewContrller::openEntry(int entry)
{
    switch (entry) {
    case EntryUserInfo: navigateToUserInfo(); break;
    case EntryOrders: navigateToOrderManager(); break;
    case EntryChangePassword: navigateToChangePassword(); break;
    // EntryNone lands here, which is the ordinary case of the menu appearing with no entry
    // pending.
    default: break;
    }
}

void AccountMgrViewContrller::navigateToUserInfo() { navigationController()->pushViewController(new UserInfoViewController, true); }

void AccountMgrViewContrller::navigateToOrderManager()
{
    ViewController *orders = AccountMenuHandOver::Instance().makeOrderList();
    // Without an order list the menu simply stays where it is, and the log holds the trace.
    if (!orders) {
        Log::write(QStringLiteral("order list not available"));
        return;
    }
    navigationController()->pushViewController(orders, true);
}

void AccountMgrViewContrller::navigateToChangePassword()
{
    navigationController()->pushViewController(new ChangePasswordViewController, true);
}

void AccountMgrViewContrller::loginBtnTapped()
{
    if (Config::Instance().logined())
        logout();
    else
        showLoginViewWithDelegateOrNo(false, EntryNone);
}

// Ends the login on the device whatever the service answers. The started handler has to be
// connected before the request is moved into the slot, as the local pointer is given up there.
void AccountMgrViewContrller::logout()
{
    auto request = AccountCalls::logout();
    // The request carries the session it ends: the cookies go once it has left.
    connect(request.get(), &HttpRequest::started, request.get(), [] { AppContext::instance().network().clearSession(); });
    logoutReq_.start(std::move(request), this);

    // The flag changes before rebuildFooter(), which reads it to turn the button back into the
    // login one.
    Config::Instance().setLogined(false);
    UserInfo::Instance().logOutUserInfo();
    rebuildFooter();
    ProgressHUDHelper::showNotice(QStringLiteral("注销成功"), kNoticeSeconds);
}

void AccountMgrViewContrller::showLoginViewWithDelegateOrNo(bool withDelegate, int tag)
{
    // Without a delegate the tag becomes 0, the same number as EntryUserInfo. It has no effect
    // then, since there is no one to report it to.
    LoginViewController::presentLoginForm(this, withDelegate ? this : nullptr, withDelegate ? tag : 0);
}

// Called while the login form is still open, so the tag is only remembered here. Pushing the
// screen is left to viewDidAppear().
void AccountMgrViewContrller::loginSuccess(int userTag)
{
    Config::Instance().setLogined(true);
    navigateToTagViewAfterLogin_ = userTag;
}

void AccountMgrViewContrller::loginCancel(int userTag)
{
    // Only the login asked for on opening carries EntryNone with a delegate. Cancelling a login
    // that a row tap asked for, with tag 0 to 2, keeps the menu open.
    if (userTag == EntryNone)
        back();
}

// The reply is not read; the shared progress overlay may be another screen's.
void AccountMgrViewContrller::requestFinished(HttpRequest *) {}

// The login flag and the user data were already reset by logout(), so a failure does not bring the
// login back. For a request that did start, the started handler has dealt with the session.
void AccountMgrViewContrller::requestFailed(HttpRequest *request)
{
    // A logout that never left still ends the session on the device.
    if (!request->isStarted())
        AppContext::instance().network().clearSession();
    ProgressHUDHelper::showNetError();
    Log::write(QStringLiteral("RequestFailed: tag=%1  error=%2").arg(request->tag()).arg(request->errorText()));
}
