#pragma once
#include "core/RequestSlot.h"
#include "core/ServiceCall.h"
#include "platform/HttpRequest.h"
#include "user/account/AccountFormViewController.h"

#include <memory>

class Button;
class UITableViewPropertyCell;

// The form of sign-up and of password reset, which are twins: a mobile number, the button that
// has an SMS code sent to it ("getcode"), the code and a new password (reset: twice), and the
// submit button. A submit that succeeds goes back to the login form 1.2 s later. What differs
// between the two is in the Variant the screen gives and in its reply tables.
class SmsCodeFormViewController : public AccountFormViewController, public HttpRequestDelegate {
    Q_OBJECT
public:
    enum RequestTag { TagGetCode = 1, TagSubmit = 2 };
    static constexpr double kNoticeSeconds = 1.2;
    static constexpr double kRefusedInputSeconds = 1.0;
    static constexpr int kBackToLoginMs = 1200;

    // What tells the two screens apart.
    struct Variant {
        QString title;
        int idType = 0;              // "idtype" of "getcode"
        bool confirmation = false;   // a second password row
        int buttonHeight = 42;
        QString submitTitle;
        QString getCodeAlertTitle;   // the alert of a "getcode" code outside the table
        ServiceCall submitCall = ServiceCall::Register;
        QString submitProgress;
        QString submitAlertTitle;    // the alert of a submit code outside the table
    };

    ~SmsCodeFormViewController() override;

    [[nodiscard]] UITableViewPropertyCell *mobileInputCell() const { return mobileInputCell_; }
    [[nodiscard]] UITableViewPropertyCell *authCodeInputCell() const { return authCodeInputCell_; }
    [[nodiscard]] UITableViewPropertyCell *passwordInputCell() const { return passwordInputCell_; }
    // The confirmation row; null on the sign-up form.
    [[nodiscard]] UITableViewPropertyCell *passwordInputCell2() const { return passwordInputCell2_; }
    [[nodiscard]] Button *getCodeButton() const { return getCodeButton_; }
    [[nodiscard]] Button *submitButton() const { return submitButton_; }

    void getAuthcodeBtnTap(Button *button);
    void submitBtnTap();
    void startGetAuthcodeRequest();
    void startSubmitRequest();
    // Pops this screen when it is still on top of its stack.
    void backToLogin();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForFooterInSection(TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(TableView *tableView, int section) override;

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

    // The notice of a "getcode" code; null for a code outside the table.
    [[nodiscard]] static QString getCodeNotice(int code);

protected:
    explicit SmsCodeFormViewController(Variant variant, QWidget *parent = nullptr);

    void viewDidLoad() override;
    // The notice of a submit code (null: outside the table) and whether it is the success.
    [[nodiscard]] virtual QString submitNotice(int code) const = 0;
    [[nodiscard]] virtual bool isSubmitSuccess(int code) const = 0;
    // Hooks for the usage events of a screen: a code was asked for, the form is submitted.
    virtual void codeRequested() {}
    virtual void submitting() {}

private:
    void setup();
    void dealGetAuthcodeRequestRespond(HttpRequest *request);
    void dealSubmitRequestRespond(HttpRequest *request);
    [[nodiscard]] bool mobileIsValid() const;

    Variant variant_;
    UITableViewPropertyCell *mobileInputCell_ = nullptr;
    UITableViewPropertyCell *authCodeInputCell_ = nullptr;
    UITableViewPropertyCell *passwordInputCell_ = nullptr;
    UITableViewPropertyCell *passwordInputCell2_ = nullptr;
    QWidget *codeFooter_ = nullptr;
    QWidget *submitFooter_ = nullptr;
    Button *getCodeButton_ = nullptr;
    Button *submitButton_ = nullptr;
    RequestSlot getCodeReq_;
    RequestSlot submitReq_;
};
