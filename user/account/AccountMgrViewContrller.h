#pragma once
#include "core/RequestSlot.h"
#include "platform/HttpRequest.h"
#include "user/account/AccountFormViewController.h"
#include "user/account/LoginDelegate.h"

#include <memory>

class Button;
class GroupedTableViewCell;

// The account menu the main page pushes: the profile, the orders and the password change, and
// one button that logs in or out. Every entry needs a login: logged out, the menu opens the login
// form first and the chosen entry once the login has succeeded (opened logged out, it asks for a
// login at once and goes back to the main page when that is cancelled). Logging out happens on
// the device at once; the service is told with "logout", which leaves with the session it ends.
class AccountMgrViewContrller final : public AccountFormViewController,
                                      public HttpRequestDelegate,
                                      public LoginDelegate {
    Q_OBJECT
public:
    enum Entry { EntryNone = -1, EntryUserInfo = 0, EntryOrders = 1, EntryChangePassword = 2 };
    static constexpr double kNoticeSeconds = 1.2;

    explicit AccountMgrViewContrller(QWidget *parent = nullptr);
    ~AccountMgrViewContrller() override;

    [[nodiscard]] Button *loginBtn() const { return loginBtn_; }
    [[nodiscard]] int navigateToTagViewAfterLogin() const { return navigateToTagViewAfterLogin_; }
    [[nodiscard]] HttpRequest *logoutReq() const { return logoutReq_.get(); }

    void navigateToUserInfo();
    void navigateToOrderManager();
    void navigateToChangePassword();
    void loginBtnTapped();
    void logout();
    void showLoginViewWithDelegateOrNo(bool withDelegate, int tag);

    void loginCancel(int userTag) override;
    void loginSuccess(int userTag) override;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForFooterInSection(TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setup();
    void openEntry(int entry);
    void rebuildFooter();

    Button *loginBtn_ = nullptr;
    QWidget *footer_ = nullptr;
    int navigateToTagViewAfterLogin_ = EntryNone;
    RequestSlot logoutReq_;
};
