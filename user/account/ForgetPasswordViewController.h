#pragma once
#include "user/account/SmsCodeFormViewController.h"

// A new password for a registered mobile number with an SMS code ("resetpwd"); code 8 is the
// success.
class ForgetPasswordViewController final : public SmsCodeFormViewController {
    Q_OBJECT
public:
    static constexpr int kReset = 8;

    explicit ForgetPasswordViewController(QWidget *parent = nullptr);

    void commitNewPswBtnTap() { submitBtnTap(); }
    // The notice of a "resetpwd" code; null for a code outside the table.
    [[nodiscard]] static QString notice(int code);

protected:
    [[nodiscard]] QString submitNotice(int code) const override { return notice(code); }
    [[nodiscard]] bool isSubmitSuccess(int code) const override { return code == kReset; }
};
