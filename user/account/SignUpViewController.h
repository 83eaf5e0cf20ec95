#pragma once
#include "user/account/SmsCodeFormViewController.h"

// Sign-up with a mobile number, an SMS code and a password ("regist"); code 14 is the success.
class SignUpViewController final : public SmsCodeFormViewController {
    Q_OBJECT
public:
    static constexpr int kSignedUp = 14;

    explicit SignUpViewController(QWidget *parent = nullptr);

    void signupBtnTap() { submitBtnTap(); }
    // The notice of a "regist" code; null for a code outside the table.
    [[nodiscard]] static QString notice(int code);

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    [[nodiscard]] QString submitNotice(int code) const override { return notice(code); }
    [[nodiscard]] bool isSubmitSuccess(int code) const override { return code == kSignedUp; }
    void codeRequested() override;
    void submitting() override;
};
