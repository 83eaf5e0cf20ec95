#pragma once
#include "core/RequestSlot.h"
#include "platform/HttpRequest.h"
#include "user/account/AccountFormViewController.h"

#include <memory>

class Button;
class UITableViewPropertyCell;

// Changes the logged-in user's password: the old one, the new one and its confirmation, sent
// with the user's name ("editpwd"). The screen stays open after every reply and only empties
// the fields the reply names, so that the user can try again or go back.
class ChangePasswordViewController final : public AccountFormViewController, public HttpRequestDelegate {
    Q_OBJECT
public:
    static constexpr double kNoticeSeconds = 1.0;

    explicit ChangePasswordViewController(QWidget *parent = nullptr);
    ~ChangePasswordViewController() override;

    [[nodiscard]] UITableViewPropertyCell *oldPswInputCell() const { return oldPswInputCell_; }
    [[nodiscard]] UITableViewPropertyCell *newPswInputCell() const { return newPswInputCell_; }
    [[nodiscard]] UITableViewPropertyCell *newPswInputCell2() const { return newPswInputCell2_; }
    [[nodiscard]] Button *changeButton() const { return changeButton_; }

    // The name sent as "username": the user's, or, while it is not known yet, the name of the
    // last successful login.
    [[nodiscard]] static QString userNameToSend();

    void changePswBtnTap();
    void startChangePWSRequest();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForFooterInSection(TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(TableView *tableView, int section) override;

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

protected:
    void viewDidLoad() override;

private:
    void setup();

    UITableViewPropertyCell *oldPswInputCell_ = nullptr;
    UITableViewPropertyCell *newPswInputCell_ = nullptr;
    UITableViewPropertyCell *newPswInputCell2_ = nullptr;
    QWidget *footer_ = nullptr;
    Button *changeButton_ = nullptr;
    RequestSlot changePSWReq_;
};
