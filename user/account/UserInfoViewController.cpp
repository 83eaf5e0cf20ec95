#include "user/account/UserInfoViewController.h"

#include "core/AccountCalls.h"
#include "core/Config.h"
#include "core/ProgressHUDHelper.h"
#include "core/RegularUtils.h"
#include "core/RespondDataHelper.h"

#include "core/UserInfo.h"
#include "model/CityTable.h"
#include "platform/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Button.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/UITableViewPickCell.h"
#include "uikit/UITableViewPropertyCell.h"
#include "user/account/AccountMenuHandOver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
constexpr int kLeftMargin = 20;
constexpr int kTitleWidth = 70;
constexpr int kMobileLength = 11;
constexpr int kPickerHeight = 162;
constexpr int kFooterHeight = 60;
const QString kPage = QStringLiteral("user_info");
const QColor kTitleGrey(102, 102, 102);
const QColor kValueGrey(145, 145, 145);

// Needs an existing cell, so the methods that read texts may run only after setup has built the
// rows.
QString textOf(const UITableViewPropertyCell *cell) { return cell->propertyValueField()->text(); }

// A field the user cannot change shows its text in grey.
void setEditable(UITableViewPropertyCell *cell, bool editable)
{
    QLineEdit *field = cell->propertyValueField();
    field->setEnabled(editable);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }")
                             .arg(editable ? QStringLiteral("black") : kValueGrey.name()));
}

QStringList editableFieldsOf(const QVariant &stored)
{
    QStringList names;
    // Entries that are not strings are skipped, and a value that is no list gives no names, which
    // leaves both editable flags as they were.
    for (const QVariant &v : stored.toList())
        if (v.typeId() == QMetaType::QString)
            names << v.toString();
    return names;
}
}

UserInfoViewController::UserInfoViewController(QWidget *parent)
    : AccountFormViewController(parent)
    , sexDisplayArray_{QStringLiteral("保密"), QStringLiteral("男"), QStringLiteral("女")}
{
    setPageName(kPage);
    // The list stored for this uid sets the flags before any reply has come, so setup can already
    // show the right fields as editable.
    takeEditableFields(editableFieldsOf(Config::storedEditableArray(UserInfo::Instance().uid)));
}

UserInfoViewController::~UserInfoViewController() = default;

void UserInfoViewController::takeEditableFields(const QStringList &fields)
{
    // The flags only ever turn on while the screen lives.
    mobileEditable_ = mobileEditable_ || fields.contains(QStringLiteral("mobiletel"));
    emailEditable_ = emailEditable_ || fields.contains(QStringLiteral("user_email"));
}

void UserInfoViewController::viewDidLoad()
{
    AccountFormViewController::viewDidLoad();
    setup();
}

void UserInfoViewController::setup()
{
    setTitle(QStringLiteral("个人资料"));
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("我的账户"), this, this, [this] { back(); });
    refreshButton_ = UINavigationBarCustom::customNavigationCtrllerRightItemWithDefaultImage(this, QStringLiteral("刷新"));
    connect(refreshButton_, &Button::clicked, this, &UserInfoViewController::freshBtnPress);

    // This is the shared object itself, not a copy: what the pickers write into it is what the
    // save request later reads.
    curUser_ = &UserInfo::Instance();
    // Has to come before the check at the end of setup, which decides from the same object whether
    // there is something to show.
    curUser_->loadFromeLocal();

    const auto inputCell = [this](const QString &title, const QString &placeholder) {
        UITableViewPropertyCell *cell = makeInputCell(kLeftMargin, kTitleWidth, title, placeholder);
        cell->propertyNameLabel()->setStyleSheet(QStringLiteral("color: %1;").arg(kTitleGrey.name()));
        return cell;
    };
    userNameCell_ = inputCell(QStringLiteral("用户名"), QString());
    setEditable(userNameCell_, false);
    mobileCell_ = inputCell(QStringLiteral("手机号码"), QStringLiteral("输入手机号码"));
    mobileCell_->propertyValueField()->setInputMethodHints(Qt::ImhDigitsOnly);
    emailCell_ = inputCell(QStringLiteral("电子邮箱"), QStringLiteral("输入联系邮箱"));
    emailCell_->propertyValueField()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // Both cells must exist by now, because applyEditable reaches into their fields.
    applyEditable();
    contactNameCell_ = inputCell(QStringLiteral("姓名"), QStringLiteral("输入您的真实姓名"));
    connect(contactNameCell_->propertyValueField(), &QLineEdit::returnPressed, contactNameCell_->propertyValueField(),
            [field = contactNameCell_->propertyValueField()] { field->clearFocus(); });

    sexPickCell_ = new UITableViewPickCell(TableViewCell::Style::Default, kLeftMargin, kTitleWidth, this);
    sexPickCell_->hide();
    sexPickCell_->updateTitle(QStringLiteral("性别"), kTitleGrey);
    // Grey marks the first choice as a stand-by text; updateViewAsDataChange or a pick turns it
    // black.
    sexPickCell_->updatePickerInfo(sexDisplayArray_.first(), kValueGrey);
    sexPickCell_->setPickerViewAsInputViewWithHeight(kPickerHeight);
    sexPickCell_->pickerView()->setItems(sexDisplayArray_);
    connect(sexPickCell_->pickerView(), &ListPicker::rowSelected, this, [this](int row, int) { sexPicked(row); });

    locateCityCell_ = inputCell(QStringLiteral("所在城市"), QStringLiteral("选择所在城市"));
    // The city is picked by tapping the row, not typed, so its field is disabled. The style is set
    // by hand because setEditable would also turn it grey, as if it could not be changed.
    locateCityCell_->propertyValueField()->setEnabled(false);
    locateCityCell_->propertyValueField()->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: black; }"));
    locateCityCell_->setAccessoryView(new ImageView(Images::named(QStringLiteral("icon_accessory"))));

    footer_ = makeFooter(kFooterHeight);
    // Centres a button 300 wide: at a width of 320 it starts at x = 10, and at 375 integer
    // division gives 37.
    saveButton_ = makeButton(footer_, QRect((width() - 300) / 2, 18, 300, 42), QStringLiteral("保存修改"),
                             QStringLiteral("common_btn_green"), QStringLiteral("common_btn_green_highlight"));
    connect(saveButton_, &Button::clicked, this, &UserInfoViewController::saveChangeBtnTap);

    // With nothing stored the rows keep their initial texts, and viewDidAppear makes the request
    // under the same condition.
    if (!checkIfNeedFetchUserInfo())
        updateViewAsDataChange();
    tableView()->reloadData();
}

void UserInfoViewController::applyEditable()
{
    setEditable(mobileCell_, mobileEditable_);
    setEditable(emailCell_, emailEditable_);
}

bool UserInfoViewController::checkIfNeedFetchUserInfo() const
{
    // Empty texts count as absent.
    const UserInfo &u = UserInfo::Instance();
    // A single text is enough to count as loaded: a user with only a mobile number gets the form
    // filled without a request.
    return u.userName.isEmpty() && u.email.isEmpty() && u.mobile.isEmpty();
}

void UserInfoViewController::updateViewAsDataChange()
{
    // curUser_ is set in setup, and until then there are no cells to fill either.
    if (!curUser_)
        return;
    if (!curUser_->userName.isEmpty()) {
        // Switches the table from five rows to six. It is set before reloadData so that the count
        // and the row mapping change together, and an empty name later on does not take the row
        // away.
        showUsername_ = true;
        userNameCell_->propertyValueField()->setText(curUser_->userName);
    }
    mobileCell_->propertyValueField()->setText(curUser_->mobile);
    emailCell_->propertyValueField()->setText(curUser_->email);
    // takeEditableFields changes only the flags; this call carries them over to the fields.
    applyEditable();
    contactNameCell_->propertyValueField()->setText(curUser_->contactName);
    // A value outside the picker's choices shows as undisclosed.
    const bool known = curUser_->sex >= 0 && curUser_->sex < sexDisplayArray_.size();
    // A sex of 1 shows "男" in black, while 5 is out of range and shows "保密" in grey. The picker is
    // moved to the same entry, so it opens on what the row displays.
    sexPickCell_->updatePickerInfo(sexDisplayArray_.at(known ? curUser_->sex : 0), known ? QColor(Qt::black) : kValueGrey);
    sexPickCell_->pickerView()->selectRow(known ? curUser_->sex : 0, 0, false);
    // A zone of 0 means no city, and the field keeps its present text. The same happens when the
    // table has no city for the id.
    if (curUser_->zoneID != 0) {
        CityTable &table = CityTable::Instance();
        table.loadDataFromDatabase();
        if (const CityInfoPtr city = table.getCityByZoneID(curUser_->zoneID))
            locateCityCell_->propertyValueField()->setText(city->cityName);
    }
    tableView()->reloadData();
}

UserInfoViewController::Row UserInfoViewController::rowAt(int row) const
{
    // Without the name row the values start one later: table rows 0 to 4 become Row values 1 to 5.
    // Code that handles a tapped or drawn row must go through this method, not use the index
    // directly.
    return static_cast<Row>(showUsername_ ? row : row + 1);
}

IndexPath UserInfoViewController::indexPathOf(Row row) const
{
    // The reverse of rowAt: with the name row hidden, value 1 is at table row 0. Value 0 would
    // give -1, so a hidden row must not be asked for.
    return IndexPath{0, showUsername_ ? int(row) : int(row) - 1};
}

// The count must follow the same flag as rowAt, or the last row would be lost or the index would
// run past the last value.
int UserInfoViewController::numberOfRowsInSection(TableView *, int) { return showUsername_ ? 6 : 5; }

TableViewCell *UserInfoViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    GroupedTableViewCell *cell = nullptr;
    switch (rowAt(indexPath.row)) {
    case RowUserName: cell = userNameCell_; break;
    case RowMobile: cell = mobileCell_; break;
    case RowEmail: cell = emailCell_; break;
    case RowContactName: cell = contactNameCell_; break;
    case RowSex: cell = sexPickCell_; break;
    case RowCity: cell = locateCityCell_; break;
    }
    cell->prepareForTableView(tableView, indexPath);
    return cell;
}

void UserInfoViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    switch (rowAt(indexPath.row)) {
    case RowSex:  // the pick cell brings up its picker itself
        tableView->deselectRowAtIndexPath(indexPath, true);
        return;
    case RowCity:
        AccountFormViewController::didSelectRowAtIndexPath(tableView, indexPath);
        openCityPicker();
        return;
    default:
        AccountFormViewController::didSelectRowAtIndexPath(tableView, indexPath);
    }
}

void UserInfoViewController::openCityPicker()
{
    // The picker keeps this callback and might call it after the screen is gone. The QPointer is
    // null by then, and the choice is dropped.
    QPointer<UserInfoViewController> self(this);
    ViewController *picker = AccountMenuHandOver::Instance().makeCityPicker(
        QStringLiteral("选择所在城市"), [self](const CityInfoPtr &city) {
            if (self)
                self->cityPickerDidSelected(city);
        });
    // No picker is a possible result: it is logged, and the screen stays as it is.
    if (!picker) {
        Log::write(QStringLiteral("city picker not available"));
        return;
    }
    auto *navigation = new NavigationController(picker);
    UINavigationBarCustom::customNavigationCtrllerWithDefaultBackground(navigation);
    presentViewController(navigation, true);
}

void UserInfoViewController::cityPickerDidSelected(const CityInfoPtr &city)
{
    // A null city leaves the earlier choice in place.
    if (!city)
        return;
    // The id is what a save posts; the name in the field is only for display, so both have to be
    // set together.
    curUser_->zoneID = city->zoneID;
    locateCityCell_->propertyValueField()->setText(city->cityName);
}

void UserInfoViewController::sexPicked(int row)
{
    // Guards the list access below: with three choices, rows 0 to 2 pass and -1 is ignored.
    if (row < 0 || row >= sexDisplayArray_.size())
        return;
    // The row number itself is stored and posted as the value, so the order of sexDisplayArray_ is
    // part of the data: 0 "保密", 1 "男", 2 "女".
    curUser_->sex = row;
    sexPickCell_->updatePickerInfo(sexDisplayArray_.at(row), Qt::black);
}

std::optional<int> UserInfoViewController::heightForFooterInSection(TableView *, int) { return kFooterHeight; }

QWidget *UserInfoViewController::viewForFooterInSection(TableView *, int) { return footer_; }

void UserInfoViewController::viewDidAppear(bool animated)
{
    AccountFormViewController::viewDidAppear(animated);
    // Runs at every appearance, so a profile that could not be loaded is asked for again when the
    // user returns to the screen.
    if (checkIfNeedFetchUserInfo())
        startRequestUserInfo();
}

// The user's id and auto-login code stay: the online favourites and the re-send after a
// refused call need them.
void UserInfoViewController::freshBtnPress() { startRequestUserInfo(); }

void UserInfoViewController::startRequestUserInfo()
{
    profileReq_.start(AccountCalls::profile(), this, TagProfile);
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("加载中..."));
}

// The save check and the save request both ask this, so what is validated is exactly what is
// posted. An emptied field counts as not sent: the number is left out of the request, not posted
// as empty text.
bool UserInfoViewController::sendsMobile() const { return mobileEditable_ && !textOf(mobileCell_).isEmpty(); }

bool UserInfoViewController::sendsEmail() const { return emailEditable_ && !textOf(emailCell_).isEmpty(); }

void UserInfoViewController::saveChangeBtnTap()
{
    // Only what is sent is checked: a stored value the user cannot change never blocks a save.
    const QString mobile = textOf(mobileCell_);
    // Ten digits in an editable field are refused, while an empty field passes because it will not
    // be sent.
    if (sendsMobile() && (mobile.size() != kMobileLength || !RegularUtils::isNumberString(mobile))) {
        ProgressHUDHelper::showNotice(QStringLiteral("手机号码格式错误"), kNoticeSeconds);
        return;
    }
    if (sendsEmail() && !RegularUtils::isEmailString(textOf(emailCell_))) {
        ProgressHUDHelper::showNotice(QStringLiteral("邮箱格式错误"), kNoticeSeconds);
        return;
    }
    endEditing();
    startRequestSaveUserInfo();
}

void UserInfoViewController::startRequestSaveUserInfo()
{
    AccountCalls::ProfileEdit edit;
    if (sendsMobile())
        edit.mobile = textOf(mobileCell_);
    if (sendsEmail())
        edit.email = textOf(emailCell_);
    edit.contactName = textOf(contactNameCell_);
    edit.sex = curUser_->sex;
    edit.zoneId = curUser_->zoneID;
    saveProfileReq_.start(AccountCalls::editProfile(edit), this, TagSave);
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("正在保存..."));
}

void UserInfoViewController::requestFinished(HttpRequest *request)
{
    ProgressHUDHelper::hideHUD();
    if (request->tag() == TagProfile) {
        // Stays unset unless the parser fills it, which keeps "no list" apart from an empty list.
        std::optional<QStringList> fields;
        const int code = RespondDataHelper::parseProfileRespondRequest(request, curUser_, &fields);
        // 0 is the success of this call, whereas a save reports success as 1. On any other code
        // the rows and the flags stay as they are.
        if (code != 0) {
            ProgressHUDHelper::showNotice(QStringLiteral("个人资料更新失败(%1)").arg(code), kNoticeSeconds);
            return;
        }
        // The flags must be taken before the refresh below, which applies them to the fields.
        if (fields)
            takeEditableFields(*fields);
        updateViewAsDataChange();
        ProgressHUDHelper::showNotice(QStringLiteral("个人资料已更新"), 0.5);
        return;
    }
    if (request->tag() != TagSave)
        return;
    const int code = RespondDataHelper::parseSaveUserInfoRespondRequest(request);
    QString notice;
    switch (code) {
    case 1:
        // Only the typed texts are copied, since sex and zone are already in curUser_. It happens
        // only on code 1, so a refused save leaves the stored texts alone while the fields keep
        // what was typed.
        curUser_->mobile = textOf(mobileCell_);
        curUser_->contactName = textOf(contactNameCell_);
        curUser_->email = textOf(emailCell_);
        curUser_->saveUserInfo();
        notice = QStringLiteral("个人资料修改成功");
        break;
    case -1: notice = QStringLiteral("请填写正确的手机号码，保存失败"); break;
    case -2: notice = QStringLiteral("该手机号码已关联其他账号，保存失败"); break;
    case -3: notice = QStringLiteral("该邮箱已关联其他账号，保存失败"); break;
    case -4: notice = QStringLiteral("邮箱地址不正确，保存失败"); break;
    case -5: notice = QStringLiteral("提交的城市有误，保存失败"); break;
    // The unknown number is put into the notice: 7 gives "保存失败，未知返回值(7)".
    default: notice = QStringLiteral("保存失败，未知返回值(%1)").arg(code); break;
    }
    ProgressHUDHelper::showNotice(notice, kSaveNoticeSeconds);
}

void UserInfoViewController::requestFailed(HttpRequest *request)
{
    // Serves both requests. Fields and picks are left alone, so the user can save or refresh
    // again; the tag in the log tells which request failed.
    ProgressHUDHelper::hideHUD();
    ProgressHUDHelper::showNetError();
    Log::write(QStringLiteral("RequestFailed: tag=%1  error=%2").arg(request->tag()).arg(request->errorText()));
}
