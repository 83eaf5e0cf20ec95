#include "user/account/SmsCodeFormViewController.h"

#include "core/AlertViewHelper.h"
#include "core/AccountCalls.h"

#include "core/ProgressHUDHelper.h"
#include "core/RegularUtils.h"
#include "core/ReplyText.h"
#include "core/RespondDataHelper.h"
#include "platform/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Button.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UITableViewPropertyCell.h"

#include <QLineEdit>
#include <QTimer>

namespace {
constexpr int kLeftMargin = 30;
constexpr int kTitleWidth = 70;
constexpr int kMobileLength = 11;
constexpr int kCodeLength = 6;
constexpr int kMinPassword = 6;
constexpr int kCodeFooterHeight = 60;
constexpr int kSubmitFooterHeight = 100;

// A null cell reads as empty text, since passwordInputCell2_ stays null when the variant has no
// confirmation.
QString textOf(const UITableViewPropertyCell *cell) { return cell ? cell->propertyValueField()->text() : QString(); }
}

SmsCodeFormViewController::SmsCodeFormViewController(Variant variant, QWidget *parent)
    : AccountFormViewController(parent), variant_(std::move(variant))
{
}

SmsCodeFormViewController::~SmsCodeFormViewController() = default;

void SmsCodeFormViewController::viewDidLoad()
{
    AccountFormViewController::viewDidLoad();
    setup();
}

void SmsCodeFormViewController::setup()
{
    setTitle(variant_.title);
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("登录"), this, this, [this] { back(); });

    mobileInputCell_ = makeInputCell(kLeftMargin, kTitleWidth, QStringLiteral("手机号码"), QStringLiteral("请输入11位手机号码"));
    mobileInputCell_->propertyValueField()->setInputMethodHints(Qt::ImhDigitsOnly);
    authCodeInputCell_ = makeInputCell(kLeftMargin, kTitleWidth, QStringLiteral("验证码"), QStringLiteral("6位验证码"));
    authCodeInputCell_->propertyValueField()->setInputMethodHints(Qt::ImhDigitsOnly);
    passwordInputCell_ = makeInputCell(kLeftMargin, kTitleWidth, QStringLiteral("密码"), QStringLiteral("6-16位，区分大小写"), true);
    // Built only for a variant with confirmation. numberOfRowsInSection and the submit checks test
    // the same flag before they count on this cell.
    if (variant_.confirmation)
        passwordInputCell2_ =
            makeInputCell(kLeftMargin, kTitleWidth, QStringLiteral("确认密码"), QStringLiteral("请重复输入密码"), true);

    // The button rectangles are worked out from the width at load time: at 320 the code button is
    // 280 wide and the submit button 300.
    const int w = width();
    codeFooter_ = makeFooter(kCodeFooterHeight);
    getCodeButton_ = makeButton(codeFooter_, QRect(20, 10, w - 40, variant_.buttonHeight), QStringLiteral("获取短信验证码"),
                                QStringLiteral("common_btn_orange"), QStringLiteral("common_btn_orange_highlight"));
    connect(getCodeButton_, &Button::clicked, this, [this] { getAuthcodeBtnTap(getCodeButton_); });
    submitFooter_ = makeFooter(kSubmitFooterHeight);
    submitButton_ = makeButton(submitFooter_, QRect(10, 10, w - 20, variant_.buttonHeight), variant_.submitTitle,
                               QStringLiteral("common_btn_green"), QStringLiteral("common_btn_green_highlight"));
    connect(submitButton_, &Button::clicked, this, &SmsCodeFormViewController::submitBtnTap);
    // Comes last because the table callbacks hand out the cells and footers made above.
    tableView()->reloadData();
}

int SmsCodeFormViewController::numberOfSectionsInTableView(TableView *) { return 2; }

int SmsCodeFormViewController::numberOfRowsInSection(TableView *, int section)
{
    if (section == 0)
        return 1;
    // Section 1 holds the code and the password, plus the confirmation if the variant has one.
    // This count is what keeps row 2 from being asked for while its cell is null.
    return variant_.confirmation ? 3 : 2;
}

TableViewCell *SmsCodeFormViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    UITableViewPropertyCell *cell = mobileInputCell_;
    // Section 0 keeps the mobile cell chosen above. In section 1, row 0 is the code, row 1 the
    // password and any later row the confirmation, which is dereferenced just below and so must
    // exist.
    if (indexPath.section == 1)
        cell = indexPath.row == 0 ? authCodeInputCell_ : indexPath.row == 1 ? passwordInputCell_ : passwordInputCell2_;
    cell->prepareForTableView(tableView, indexPath);
    return cell;
}

std::optional<int> SmsCodeFormViewController::heightForFooterInSection(TableView *, int section)
{
    return section == 0 ? kCodeFooterHeight : kSubmitFooterHeight;
}

QWidget *SmsCodeFormViewController::viewForFooterInSection(TableView *, int section)
{
    return section == 0 ? codeFooter_ : submitFooter_;
}

bool SmsCodeFormViewController::mobileIsValid() const
{
    const QString mobile = textOf(mobileInputCell_);
    // Both tests must hold: ten digits fail on the length, and eleven characters that are not a
    // number fail on the second test.
    return mobile.size() == kMobileLength && RegularUtils::isNumberString(mobile);
}

void SmsCodeFormViewController::getAuthcodeBtnTap(Button *button)
{
    // The number is checked before the hook runs, so a refused tap sends nothing, logs no usage
    // event and leaves the button's colours alone.
    if (!mobileIsValid()) {
        ProgressHUDHelper::showNotice(QStringLiteral("请输入正确的手机号"), kRefusedInputSeconds);
        return;
    }
    codeRequested();
    endEditing();
    startGetAuthcodeRequest();
    // Grey once a code has been asked for; it stays usable, each tap asks again.
    setButtonPictures(button, QStringLiteral("common_btn_white"), QStringLiteral("common_btn_white_highlight"));
    button->setTitleColor(QColor(145, 145, 145));
}

void SmsCodeFormViewController::submitBtnTap()
{
    const QString password = textOf(passwordInputCell_);
    QString refusal;
    // The chain follows the order of the rows and stops at the first rule broken, so the user gets
    // one notice at a time. With a valid number, a six-character code and the password "abc12",
    // the notice is "密码至少为6位". The confirmation is compared last, once the password itself is long
    // enough.
    if (!mobileIsValid())
        refusal = QStringLiteral("请输入正确的手机号");
    else if (textOf(authCodeInputCell_).size() != kCodeLength)
        refusal = QStringLiteral("请输入正确的验证码");
    else if (password.size() < kMinPassword)
        refusal = QStringLiteral("密码至少为6位");
    else if (variant_.confirmation && textOf(passwordInputCell2_).isEmpty())
        refusal = QStringLiteral("请输入确认密码");
    else if (variant_.confirmation && textOf(passwordInputCell2_) != password)
        refusal = QStringLiteral("输入的两次密码不一致");
    // An empty refusal means that every check passed; each branch above sets a text.
    if (!refusal.isEmpty()) {
        ProgressHUDHelper::showNotice(refusal, kRefusedInputSeconds);
        return;
    }
    submitting();
    endEditing();
    startSubmitRequest();
}

void SmsCodeFormViewController::startGetAuthcodeRequest()
{
    getCodeReq_.start(AccountCalls::verificationCode(variant_.idType, textOf(mobileInputCell_)), this, TagGetCode);
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("正在获取验证码..."));
}

void SmsCodeFormViewController::startSubmitRequest()
{
    const std::optional<QString> confirmation =
        variant_.confirmation ? std::optional<QString>(textOf(passwordInputCell2_)) : std::nullopt;
    submitReq_.start(AccountCalls::withVerificationCode(variant_.submitCall, textOf(mobileInputCell_),
                                                        textOf(passwordInputCell_), confirmation,
                                                        textOf(authCodeInputCell_)),
                     this, TagSubmit);
    ProgressHUDHelper::showHUDViewForView(view(), variant_.submitProgress);
}

QString SmsCodeFormViewController::getCodeNotice(int code)
{
    switch (code) {
    case 1: return QStringLiteral("验证码已发送，您将在收到验证码短信");
    case -1: return QStringLiteral("请输入手机号码");
    case -2: return QStringLiteral("该手机号不正确");
    case -3: return QStringLiteral("该手机号已被注册");
    case -4: return QStringLiteral("验证码发送失败");
    case -5: return QStringLiteral("该手机号未注册");
    // A null string is the signal for "not in the table", and the caller then shows the reply in
    // an alert.
    default: return {};
    }
}

void SmsCodeFormViewController::requestFinished(HttpRequest *request)
{
    // Hidden before the reply is handled, because the handlers put up their own notice through the
    // same helper.
    ProgressHUDHelper::hideHUD();
    if (request->tag() == TagGetCode)
        dealGetAuthcodeRequestRespond(request);
    else if (request->tag() == TagSubmit)
        dealSubmitRequestRespond(request);
}

void SmsCodeFormViewController::dealGetAuthcodeRequestRespond(HttpRequest *request)
{
    const QString notice = getCodeNotice(RespondDataHelper::parseAccountGetAuthCodeRespondRequest(request));
    // A known code gives a notice that goes away by itself. For an unknown one the text ReplyText
    // makes of the request is shown in an alert.
    if (notice.isEmpty())
        AlertViewHelper::alertErrorText(ReplyText::shown(request), variant_.getCodeAlertTitle);
    else
        ProgressHUDHelper::showNotice(notice, kNoticeSeconds);
}

void SmsCodeFormViewController::dealSubmitRequestRespond(HttpRequest *request)
{
    // Both submit replies follow the common account rule.
    const int code = variant_.submitCall == ServiceCall::Register ? RespondDataHelper::parseSignupRespondRequest(request)
                                                                  : RespondDataHelper::parseResetPswRespondRequest(request);
    // The subclass translates the code, as the same number can mean different things for the two
    // forms. A success code needs a notice too: with a null one the method returns before the
    // success test.
    const QString notice = submitNotice(code);
    if (notice.isEmpty()) {
        AlertViewHelper::alertErrorText(ReplyText::shown(request), variant_.submitAlertTitle);
        return;
    }
    ProgressHUDHelper::showNotice(notice, kNoticeSeconds);
    // 1200 ms matches the 1.2 s of the notice, so the form goes away as the notice ends. With this
    // object as the timer's context, the call is dropped if the form is destroyed first.
    if (isSubmitSuccess(code))
        QTimer::singleShot(kBackToLoginMs, this, &SmsCodeFormViewController::backToLogin);
}

void SmsCodeFormViewController::requestFailed(HttpRequest *request)
{
    // Both requests fail the same way, and nothing typed is cleared, so the user can tap again.
    ProgressHUDHelper::hideHUD();
    ProgressHUDHelper::showNetError();
    Log::write(QStringLiteral("RequestFailed: tag=%1  error=%2").arg(request->tag()).arg(request->errorText()));
}

void SmsCodeFormViewController::backToLogin()
{
    NavigationController *navigation = navigationController();
    // During the delay the user may have gone back or opened another screen, and popping then
    // would remove the wrong one. A form that is the root of its stack has nothing beneath it and
    // stays.
    if (navigation && navigation->topViewController() == this && navigation->viewControllers().size() > 1)
        navigation->popViewControllerAnimated(true);
}
