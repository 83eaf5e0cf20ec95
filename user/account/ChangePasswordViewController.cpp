/*
 * Collects the old password and the new one typed twice, checks them on the device and sends them
 * with the user's name. The three input cells are built once in setup() and hold the form's state:
 * the table shows them, the button handler reads them and the reply handler empties some of them.
 * A tap runs the checks first, and only input that passes them starts the request and puts up the
 * wait overlay. Both reply handlers take the overlay down before they show their result.
 */
#include "user/account/ChangePasswordViewController.h"

#include "core/AlertViewHelper.h"
#include "core/AccountCalls.h"
#include "core/Config.h"
#include "core/ProgressHUDHelper.h"
#include "core/ReplyText.h"
#include "core/RespondDataHelper.h"

#include "core/UserInfo.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UITableViewPropertyCell.h"

#include <QLineEdit>

namespace {
constexpr int kLeftMargin = 30;
constexpr int kTitleWidth = 70;
// The lower bound is checked before sending; a length the service refuses comes back as code 8.
constexpr int kMinPassword = 6;
constexpr int kFooterHeight = 100;

QString textOf(const UITableViewPropertyCell *cell) { return cell->propertyValueField()->text(); }
void empty(const std::initializer_list<UITableViewPropertyCell *> cells)
{
    for (UITableViewPropertyCell *c : cells)
        c->propertyValueField()->clear();
}
}

ChangePasswordViewController::ChangePasswordViewController(QWidget *parent) : AccountFormViewController(parent) {}

ChangePasswordViewController::~ChangePasswordViewController() = default;

void ChangePasswordViewController::viewDidLoad()
{
    AccountFormViewController::viewDidLoad();
    setup();
}

void ChangePasswordViewController::setup()
{
    setTitle(QStringLiteral("修改密码"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("我的账户"), this, this, [this] { back(); });
    // The final true makes the field secure. setInputMethodHints() replaces the whole set of
    // hints, so the hidden-text hint is listed together with the others.
    const auto passwordCell = [this](const QString &title, const QString &placeholder) {
        UITableViewPropertyCell *cell = makeInputCell(kLeftMargin, kTitleWidth, title, placeholder, true);
        cell->propertyValueField()->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhHiddenText | Qt::ImhNoAutoUppercase);
        return cell;
    };
    oldPswInputCell_ = passwordCell(QStringLiteral("旧密码"), QStringLiteral("请输入旧密码"));
    newPswInputCell_ = passwordCell(QStringLiteral("新密码"), QStringLiteral("6-16位，区分大小写"));
    newPswInputCell2_ = passwordCell(QStringLiteral("确认密码"), QStringLiteral("请重复输入新密码"));
    footer_ = makeFooter(kFooterHeight);
    changeButton_ = makeButton(footer_, QRect(10, 10, width() - 20, 42), QStringLiteral("确认修改"),
                               QStringLiteral("common_btn_green"), QStringLiteral("common_btn_green_highlight"));
    connect(changeButton_, &Button::clicked, this, &ChangePasswordViewController::changePswBtnTap);
    tableView()->reloadData();
}

int ChangePasswordViewController::numberOfRowsInSection(TableView *, int) { return 3; }

// The rows are the screen's own cells, not reused ones, so typed text survives a reload. Any row
// after the second gets the confirmation cell, which fits the fixed count of three.
TableViewCell *ChangePasswordViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    UITableViewPropertyCell *cell =
        indexPath.row == 0 ? oldPswInputCell_ : indexPath.row == 1 ? newPswInputCell_ : newPswInputCell2_;
    cell->prepareForTableView(tableView, indexPath);
    return cell;
}

std::optional<int> ChangePasswordViewController::heightForFooterInSection(TableView *, int) { return kFooterHeight; }

QWidget *ChangePasswordViewController::viewForFooterInSection(TableView *, int) { return footer_; }

// The checks run from the top field down and the first one that fails supplies the notice, so the
// user sees one problem at a time. A new password of 5 characters is refused as too short before
// the confirmation is looked at; with 6 it goes on to the comparison, which is case-sensitive.
void ChangePasswordViewController::changePswBtnTap()
{
    QString refusal;
    if (textOf(oldPswInputCell_).isEmpty())
        refusal = QStringLiteral("请输入旧密码");
    else if (textOf(newPswInputCell_).isEmpty())
        refusal = QStringLiteral("请输入新密码");
    else if (textOf(newPswInputCell_).size() < kMinPassword)
        refusal = QStringLiteral("新密码长度过短");
    else if (textOf(newPswInputCell2_).isEmpty())
        refusal = QStringLiteral("请输入确认密码");
    else if (textOf(newPswInputCell2_) != textOf(newPswInputCell_))
        refusal = QStringLiteral("输入的新密码不一致，请重新输入");
    // An empty refusal means that all checks passed.
    if (!refusal.isEmpty()) {
        ProgressHUDHelper::showNotice(refusal, kNoticeSeconds);
        return;
    }
    endEditing();
    startChangePWSRequest();
}

// The fallback covers a session whose user data has not been filled in, where an empty name would
// otherwise be sent.
QString ChangePasswordViewController::userNameToSend()
{
    const QString name = UserInfo::Instance().userName;
    return name.isEmpty() ? Config::storedUserName() : name;
}

// Expects input that changePswBtnTap() has checked, as nothing is validated here. The confirmation
// is sent along with the new password, and the service can still answer with code 7 for a
// mismatch.
void ChangePasswordViewController::startChangePWSRequest()
{
    changePSWReq_.start(AccountCalls::changePassword(userNameToSend(), textOf(oldPswInputCell_), textOf(newPswInputCell_),
                                                     textOf(newPswInputCell2_)),
                        this);
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("请稍后..."));
}

void ChangePasswordViewController::requestFinished(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    const int code = RespondDataHelper::parseChangePswRespondRequest(request);
    // The array behind this list lives as long as the variable itself, so it can still be passed
    // to empty() in the cases below.
    const auto all = {oldPswInputCell_, newPswInputCell_, newPswInputCell2_};
    switch (code) {
    case 1:
        ProgressHUDHelper::showNotice(QStringLiteral("修改成功"), kNoticeSeconds);
        empty(all);
        break;
    // Only the old password is wrong, so the new pair stays and need not be typed again.
    case 2:
        ProgressHUDHelper::showNotice(QStringLiteral("旧密码错误"), kNoticeSeconds);
        empty({oldPswInputCell_});
        break;
    case 3:
    case 4:
    case 5:
        ProgressHUDHelper::showNotice(QStringLiteral("内部错误,错误码:%1").arg(code), kNoticeSeconds);
        empty(all);
        break;
    case 6:
        ProgressHUDHelper::showNotice(QStringLiteral("信息不完整"), kNoticeSeconds);
        empty(all);
        break;
    // These codes concern the new password: both of its fields are emptied and the old password is
    // kept. The inner choice covers 7 and 8 by name and leaves 9 for the last text.
    case 7:
    case 8:
    case 9:
        ProgressHUDHelper::showNotice(code == 7   ? QStringLiteral("密码不一致")
                                      : code == 8 ? QStringLiteral("密码长度不正确")
                                                  : QStringLiteral("密码不合法"),
                                      kNoticeSeconds);
        empty({newPswInputCell_, newPswInputCell2_});
        break;
    // An unknown code says nothing about which field is at fault, so the fields stay as they are
    // and the reply's own text is shown.
    default: {
        const QString shown = ReplyText::shown(request);
        AlertViewHelper::alertErrorText(QStringLiteral("未知返回值: %1").arg(shown), shown);
        break;
    }
    }
}

// No field is emptied, so the user can tap the button again with the same input once the network
// is back.
void ChangePasswordViewController::requestFailed(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    ProgressHUDHelper::showNetError();
    Log::write(QStringLiteral("RequestFailed: tag=%1  error=%2").arg(request->tag()).arg(request->errorText()));
}
