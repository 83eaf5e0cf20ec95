/*
 * Collects the contact details for an order, checks them, asks for confirmation and sends the
 * order. setup() makes one cell per row, and these widgets hold the entered values: the table
 * displays them and the commit steps read them back through fieldText(). commitBtnPress validates
 * and opens the alert, the alert's second button starts the request, and requestFinished or
 * requestFailed ends it. Success pushes the confirmation screen; a refusal or network error leaves
 * the form as it was, so the user can try again.
 */
#include "user/orders/OrderCreateCustomerViewController.h"

#include "core/OrderCalls.h"
#include "core/ProgressHUDHelper.h"
#include "core/RegularUtils.h"
#include "core/RespondDataHelper.h"

#include "core/UserInfo.h"
#include "model/OrderCommitResult.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/PatternBackground.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UITableViewPickCell.h"
#include "uikit/UITableViewPropertyCell.h"
#include "user/orders/OrderCommittedViewController.h"
#include "user/orders/OrderScreenKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

namespace {
constexpr int kLeftMargin = 30;
constexpr int kTitleWidth = 72;
constexpr int kSexPickerHeight = 162;
constexpr int kFooterHeight = 67;
constexpr double kRefusedSeconds = 1.0;
constexpr double kReplySeconds = 1.3;

// Turns a non-zero reply code into the notice text. A code without its own text is shown as a
// number, so 307 gives "未知返回值: 307".
QString commitFailureText(int code)
{
    switch (code) {
    case 301: return QStringLiteral("提交订单资料不完整");
    case 302: return QStringLiteral("错误的手机号码");
    case 303: return QStringLiteral("错误的邮箱地址");
    case 304: return QStringLiteral("重复提交");
    case 305: return QStringLiteral("日期错误");
    case 306: return QStringLiteral("价格不一致");
    default: return QStringLiteral("未知返回值: %1").arg(code);
    }
}
}

// The order is shared with the caller and must not be null: messageString and
// startCommitOrderRequest dereference it without a test.
OrderCreateCustomerViewController::OrderCreateCustomerViewController(std::shared_ptr<OrderCreateInfo> order, QWidget *parent)
    : ViewController(parent),
      theOrder_(std::move(order)),
      sexDisplayArray_{QStringLiteral("保密"), QStringLiteral("男"), QStringLiteral("女")}
{
}

OrderCreateCustomerViewController::~OrderCreateCustomerViewController() = default;

void OrderCreateCustomerViewController::viewDidLoad()
{
    setTitle(QStringLiteral("填写联系资料"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("修改订单"), this, this,
                                                     &OrderCreateCustomerViewController::back);
    PatternBackground::fill(view());
    setup();
}

void OrderCreateCustomerViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // A resize can arrive before setup() has made the table.
    if (tableView_)
        tableView_->setGeometry(view()->rect());
}

void OrderCreateCustomerViewController::setup()
{
    const UserInfo &user = UserInfo::Instance();
    struct Field {
        QString title;
        QString value;
        QString placeholder;
        Qt::InputMethodHints hints;
        QString name;
    };
    // A user name made of digits (a mobile number) is no contact name.
    const QString name = !user.userName.isEmpty() && !RegularUtils::isNumberString(user.userName) ? user.userName : QString();
    // Indexed by row number, so the order here must match the Row values. The empty entry keeps
    // the place of the sex row, which is built separately; without it the mobile row would take
    // the QQ entry.
    const QList<Field> fields{
        {QStringLiteral("联系人"), name, QStringLiteral("请输入联系人姓名"), Qt::ImhNone, QStringLiteral("contactNameCell")},
        {},
        {QStringLiteral("手机号码"), user.mobile, QStringLiteral("请输入联系手机"), Qt::ImhDigitsOnly, QStringLiteral("mobileCell")},
        {QStringLiteral("QQ号码"), QString(), QStringLiteral("选填"), Qt::ImhDigitsOnly, QStringLiteral("qqCell")},
        {QStringLiteral("电话号码"), QString(), QStringLiteral("选填"), Qt::ImhDigitsOnly, QStringLiteral("telephoneCell")},
        {QStringLiteral("常用邮箱"), user.email, QStringLiteral("选填"), Qt::ImhEmailCharactersOnly, QStringLiteral("emailCell")},
    };
    for (int row = 0; row < RowCount; ++row) {
        if (row == RowSex) {
            auto *sex = new UITableViewPickCell(TableViewCell::Style::Default, kLeftMargin, kTitleWidth, this);
            sex->setObjectName(QStringLiteral("sexPickCell"));
            sex->updateTitle(QStringLiteral("性别"), Qt::black);
            sex->updatePickerInfo(sexDisplayArray_.first(), UiStyle::hintText());
            sex->setPickerViewAsInputViewWithHeight(kSexPickerHeight);
            // The first choice is shown in the hint colour until the user picks one; sexChosen
            // then switches to black, even if the same choice is picked.
            sex->pickerView()->setItems(sexDisplayArray_);
            connect(sex->pickerView(), &ListPicker::rowSelected, this, [this](int r, int) { sexChosen(r); });
            sexPickCell_ = sex;
            cells_.append(sex);
        } else {
            const Field &f = fields.at(row);
            auto *cell = new UITableViewPropertyCell(TableViewCell::Style::Default, kLeftMargin, kTitleWidth, this);
            cell->setObjectName(f.name);
            cell->propertyNameLabel()->setText(f.title);
            QPalette p = cell->propertyNameLabel()->palette();
            p.setColor(QPalette::WindowText, Qt::black);
            cell->propertyNameLabel()->setPalette(p);
            cell->propertyValueField()->setText(f.value);
            cell->propertyValueField()->setPlaceholderText(f.placeholder);
            cell->propertyValueField()->setInputMethodHints(f.hints);
            cells_.append(cell);
        }
        // The cells are children of this controller, and Qt shows a child together with its parent
        // unless it was hidden explicitly. They stay hidden until the table takes them.
        cells_.last()->hide();
    }

    const int width = DeviceProfile::current().screenWidth();
    footerView_ = new QWidget(this);
    // Hidden for the same reason as the cells, until the table uses it as the section footer.
    footerView_->hide();
    footerView_->resize(width, kFooterHeight);
    commitButton_ = OrderScreenKit::wideButton(footerView_, QStringLiteral("提交"), QStringLiteral("green"));
    commitButton_->setObjectName(QStringLiteral("commitButton"));
    commitButton_->setGeometry(10, 17, width - 20, 44);
    connect(commitButton_, &Button::clicked, this, &OrderCreateCustomerViewController::commitBtnPress);

    tableView_ = new TableView(TableView::Style::Grouped, view());
    tableView_->setObjectName(QStringLiteral("contactTable"));
    auto *background = new QWidget;
    PatternBackground::fill(background);
    tableView_->setBackgroundView(background);
    tableView_->setGeometry(view()->rect());
    // The table is connected last, because from here on it may ask for cells and for the footer,
    // which therefore have to exist.
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->show();
}

// Returns null for a row out of range, for a cell that has been deleted and for a cell of another
// type, so callers must test the result.
UITableViewPropertyCell *OrderCreateCustomerViewController::propertyCell(Row row) const
{
    return row >= 0 && row < cells_.size() ? qobject_cast<UITableViewPropertyCell *>(cells_.at(row).data()) : nullptr;
}

// A missing cell reads as an empty text, the same as a field left blank, so a missing name or
// mobile number is refused by the checks in commitBtnPress.
QString OrderCreateCustomerViewController::fieldText(Row row) const
{
    UITableViewPropertyCell *cell = propertyCell(row);
    return cell ? cell->propertyValueField()->text() : QString();
}

void OrderCreateCustomerViewController::sexChosen(int row)
{
    if (row < 0 || row >= sexDisplayArray_.size())
        return;
    // The index itself is sent with the order: 0 for "保密", 1 for "男", 2 for "女". Reordering
    // sexDisplayArray_ would change what is sent as well as what is shown.
    selectSex_ = row;
    sexPickCell_->updatePickerInfo(sexDisplayArray_.at(row), Qt::black);
}

int OrderCreateCustomerViewController::numberOfRowsInSection(TableView *, int) { return RowCount; }

TableViewCell *OrderCreateCustomerViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // Cells are not recycled between rows: each row keeps its own widget, so entered text survives
    // scrolling. A row beyond the list gives null.
    GroupedTableViewCell *cell = indexPath.row < cells_.size() ? cells_.at(indexPath.row).data() : nullptr;
    if (cell)
        cell->prepareForTableView(tableView, indexPath);
    return cell;
}

QString OrderCreateCustomerViewController::titleForHeaderInSection(TableView *, int) { return QStringLiteral("联系资料"); }

std::optional<int> OrderCreateCustomerViewController::heightForFooterInSection(TableView *, int) { return kFooterHeight; }

QWidget *OrderCreateCustomerViewController::viewForFooterInSection(TableView *, int) { return footerView_; }

void OrderCreateCustomerViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // Selecting another row ends text entry or closes the picker by dropping the focus. The sex
    // row is left out because its picker is an input view that belongs to the focused cell.
    if (indexPath.row != RowSex) {
        if (QWidget *focused = view()->focusWidget())
            focused->clearFocus();
    }
    tableView->deselectRowAtIndexPath(indexPath, false);
}

void OrderCreateCustomerViewController::back()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// ---------------------------------------------------------------------------------------------
// Commit

QString OrderCreateCustomerViewController::messageString() const
{
    // The arg() overload with several strings replaces all markers in one pass, so a "%1" typed
    // into the name is not expanded again. The price is rounded to a whole number: 1234.6 shows as
    // 1235. A missing departure date shows as "无".
    return QStringLiteral("出发日期:%1\n总价:%2\n联系人:%3\n联系号码:%4\n")
        .arg(theOrder_->commitDepartDate.isEmpty() ? QStringLiteral("无") : theOrder_->commitDepartDate,
             QString::number(theOrder_->commitSumPrice, 'f', 0), fieldText(RowName), fieldText(RowMobile));
}

void OrderCreateCustomerViewController::commitBtnPress()
{
    if (QWidget *focused = view()->focusWidget())
        focused->clearFocus();
    if (fieldText(RowName).isEmpty()) {
        ProgressHUDHelper::showNotice(QStringLiteral("请输入联系人后再提交"), kRefusedSeconds);
        return;
    }
    // The number must have exactly 11 characters and consist of digits. QQ, telephone and email
    // are optional and go out unchecked; a wrong email can still come back from the server as code
    // 303.
    const QString mobile = fieldText(RowMobile);
    if (mobile.size() != 11 || !RegularUtils::isNumberString(mobile)) {
        ProgressHUDHelper::showNotice(QStringLiteral("请输入正确的手机号码"), kRefusedSeconds);
        return;
    }
    // Nothing has been sent yet. The alert shows the fields as they are now, and
    // startCommitOrderRequest reads them again after confirmation.
    auto *alert = new AlertView(QStringLiteral("确认订单"), messageString(), this, QStringLiteral("稍后再订"),
                                {QStringLiteral("马上预订")});
    alert->show();
}

void OrderCreateCustomerViewController::alertViewClickedButtonAtIndex(AlertView *, int buttonIndex)
{
    // Index 1 is "马上预订"; "稍后再订" returns to the form without an event or a request.
    if (buttonIndex != 1)
        return;
    Analytics::Instance().event(QStringLiteral("create_order"), QStringLiteral("提交订单"));
    startCommitOrderRequest();
}

void OrderCreateCustomerViewController::startCommitOrderRequest()
{
    // The values are matched by position, and most are strings, so a swapped pair would compile
    // and send the wrong field.
    const OrderCalls::Contact contact{fieldText(RowName),      fieldText(RowMobile), fieldText(RowQQ),
                                      fieldText(RowTelephone), selectSex_,           fieldText(RowEmail)};
    // commitOrderRequest_ keeps hold of the request so that the callbacks can recognise it. The
    // progress display stays up until one of them hides it.
    commitOrderRequest_.start(OrderCalls::commit(*theOrder_, contact), this);
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("提交中..."));
}

void OrderCreateCustomerViewController::requestFinished(HttpRequest *request)
{
    // A reply to a request that is no longer held is dropped, so it can neither hide the progress
    // display of a newer one nor push a second confirmation screen.
    if (!commitOrderRequest_.holds(request))
        return;
    commitOrderRequest_.clear();
    ProgressHUDHelper::hideHUD();
    OrderCommitResult result;
    // The request came back, but the server may still have refused the order: only code 0 counts
    // as success, and result is used in that case alone.
    const int code = RespondDataHelper::parseRespondRequest(request, &result);
    if (code != 0) {
        ProgressHUDHelper::showNotice(commitFailureText(code), kReplySeconds);
        return;
    }
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(new OrderCommittedViewController(result), true);
}

// Handles a request that failed as such; an order refused by the server arrives in requestFinished
// with a code instead. The user gets the general network notice, while the tag and error text go
// to the log.
void OrderCreateCustomerViewController::requestFailed(HttpRequest *request)
{
    if (!commitOrderRequest_.holds(request))
        return;
    commitOrderRequest_.clear();
    ProgressHUDHelper::hideHUD();
    ProgressHUDHelper::showNetError();
    Log::write(QStringLiteral("RequestFailed: tag=%1  error=%2").arg(request->tag()).arg(request->errorText()));
}
