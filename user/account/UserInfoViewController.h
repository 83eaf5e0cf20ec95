#pragma once
#include "core/RequestSlot.h"
#include "model/CityInfo.h"
#include "platform/HttpRequest.h"
#include "user/account/AccountFormViewController.h"

#include <QStringList>
#include <memory>

class Button;
class UITableViewPickCell;
class UITableViewPropertyCell;
class UserInfo;

// The logged-in user's profile: user name (read only), mobile number, e-mail address, contact
// name, sex (from a picker) and home city (from the city picker). It shows the stored profile
// and fetches it ("profile") when none is stored or on "刷新"; "保存修改" sends the changes
// ("edit_profile"). The profile reply says which of mobile and e-mail the user may change.
class UserInfoViewController final : public AccountFormViewController, public HttpRequestDelegate {
    Q_OBJECT
public:
    enum RequestTag { TagProfile = 1, TagSave = 2 };
    enum Row { RowUserName, RowMobile, RowEmail, RowContactName, RowSex, RowCity };
    static constexpr double kSaveNoticeSeconds = 2.0;
    static constexpr double kNoticeSeconds = 1.2;

    explicit UserInfoViewController(QWidget *parent = nullptr);
    ~UserInfoViewController() override;

    [[nodiscard]] const QStringList &sexDisplayArray() const { return sexDisplayArray_; }
    [[nodiscard]] bool mobileEditable() const { return mobileEditable_; }
    [[nodiscard]] bool emailEditable() const { return emailEditable_; }
    [[nodiscard]] bool showUsername() const { return showUsername_; }
    [[nodiscard]] UITableViewPropertyCell *userNameCell() const { return userNameCell_; }
    [[nodiscard]] UITableViewPropertyCell *mobileCell() const { return mobileCell_; }
    [[nodiscard]] UITableViewPropertyCell *emailCell() const { return emailCell_; }
    [[nodiscard]] UITableViewPropertyCell *contactNameCell() const { return contactNameCell_; }
    [[nodiscard]] UITableViewPickCell *sexPickCell() const { return sexPickCell_; }
    [[nodiscard]] UITableViewPropertyCell *locateCityCell() const { return locateCityCell_; }
    [[nodiscard]] Button *saveButton() const { return saveButton_; }
    [[nodiscard]] Button *refreshButton() const { return refreshButton_; }
    // The row of the table that shows a field (the user-name row comes and goes).
    [[nodiscard]] IndexPath indexPathOf(Row row) const;

    void updateViewAsDataChange();
    [[nodiscard]] bool checkIfNeedFetchUserInfo() const;
    void cityPickerDidSelected(const CityInfoPtr &city);
    void sexPicked(int row);
    void saveChangeBtnTap();
    void startRequestSaveUserInfo();
    void startRequestUserInfo();
    void freshBtnPress();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    std::optional<int> heightForFooterInSection(TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(TableView *tableView, int section) override;

    void requestFinished(HttpRequest *request) override;
    void requestFailed(HttpRequest *request) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setup();
    void takeEditableFields(const QStringList &fields);
    void applyEditable();
    void openCityPicker();
    [[nodiscard]] Row rowAt(int row) const;
    [[nodiscard]] bool sendsMobile() const;
    [[nodiscard]] bool sendsEmail() const;

    UserInfo *curUser_ = nullptr;
    QStringList sexDisplayArray_;
    bool mobileEditable_ = false;
    bool emailEditable_ = false;
    bool showUsername_ = false;
    UITableViewPropertyCell *userNameCell_ = nullptr;
    UITableViewPropertyCell *mobileCell_ = nullptr;
    UITableViewPropertyCell *emailCell_ = nullptr;
    UITableViewPropertyCell *contactNameCell_ = nullptr;
    UITableViewPickCell *sexPickCell_ = nullptr;
    UITableViewPropertyCell *locateCityCell_ = nullptr;
    QWidget *footer_ = nullptr;
    Button *saveButton_ = nullptr;
    Button *refreshButton_ = nullptr;
    RequestSlot profileReq_;
    RequestSlot saveProfileReq_;
};
