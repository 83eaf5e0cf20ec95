// The profile screen driven through its widgets against the stand-in service: fetching when
// nothing (or only empty texts) is stored and showing what is, the editable rows the reply
// names, refresh keeping the login, two users one after the other on one device, the save
// checks of what is sent, the save replies, the sex picker and the city picker.
#include "AccountRig.h"

#include "app/AccountHandOvers.h"
#include "browse/citypicker/CityPickerController.h"
#include "core/BusiManager.h"
#include "core/Config.h"
#include "core/ServiceCall.h"
#include "core/UserInfo.h"
#include "model/CityTable.h"
#include "platform/ui/ListPicker.h"
#include "platform/ui/Button.h"
#include "uikit/UITableViewPickCell.h"
#include "uikit/UITableViewPropertyCell.h"
#include "user/account/AccountMenuHandOver.h"
#include "user/account/UserInfoViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

QString shown(const UITableViewPropertyCell *cell) { return cell->propertyValueField()->text(); }

struct Answer final : HttpRequestDelegate {
    void requestFinished(HttpRequest *r) override { body = r->responseData(); }
    void requestFailed(HttpRequest *) override { body = "failed"; }
    QByteArray body;
};

}

class TstProfile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fetchedWhenNothingIsStored();
    void storedProfileShownWithoutFetching();
    void emptyTextsCountAsAbsent();
    void refreshKeepsTheLogin();
    void twoUsersOneAfterTheOther();
    void saveChecksWhatIsSent_data();
    void saveChecksWhatIsSent();
    void saveReplies_data();
    void saveReplies();
    void sexPicker();
    void cityPicker();

private:
    UserInfoViewController *open();
    bool logIn(const QString &user, const QString &password);

    std::unique_ptr<AccountRig> rig_;
};

void TstProfile::init()
{
    rig_ = std::make_unique<AccountRig>();
    QVERIFY(rig_->ok);
}

void TstProfile::cleanup() { rig_.reset(); }

bool TstProfile::logIn(const QString &user, const QString &password)
{
    if (!rig_->logInDirectly(user, password))
        return false;
    Config::Instance().setLogined(true);
    return true;
}

UserInfoViewController *TstProfile::open()
{
    auto *screen = new UserInfoViewController;
    rig_->nav->pushViewController(screen, false);
    rig_->settle();
    return screen;
}

// Logged in with nothing stored: the screen fetches the profile on appearing, shows it with the
// user-name row, and makes editable what the reply names (user 1001: the e-mail only).
void TstProfile::fetchedWhenNothingIsStored()
{
    QVERIFY(logIn(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    UserInfoViewController *screen = open();
    QCOMPARE(rig_->progressText(), QStringLiteral("加载中..."));
    QVERIFY(rig_->waitForReply());
    QCOMPARE(rig_->calls(QStringLiteral("profile")), 1);
    QCOMPARE(AccountRig::lastNotice(), QStringLiteral("个人资料已更新"));
    QCOMPARE(AccountRig::lastNoticeSeconds(), 0.5);
    QVERIFY(screen->showUsername());
    QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 6);
    QCOMPARE(shown(screen->userNameCell()), QStringLiteral("13800138000"));
    QCOMPARE(shown(screen->mobileCell()), QStringLiteral("13800138000"));
    QCOMPARE(shown(screen->contactNameCell()), QStringLiteral("张小游"));
    QCOMPARE(screen->sexPickCell()->pickerInfo()->text(), QStringLiteral("男"));
    QCOMPARE(shown(screen->locateCityCell()), QStringLiteral("北京"));
    QVERIFY(!screen->mobileCell()->propertyValueField()->isEnabled());
    QVERIFY(screen->emailCell()->propertyValueField()->isEnabled());
    QVERIFY(!screen->userNameCell()->propertyValueField()->isEnabled());
    QCOMPARE(Config::storedEditableArray(1001).toStringList(), QStringList{QStringLiteral("user_email")});

    // A new screen shows the stored profile and its editable rows without asking again.
    rig_->nav->popViewControllerAnimated(false);
    rig_->settle();
    screen = open();
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->calls(QStringLiteral("profile")), 1);
    QCOMPARE(shown(screen->contactNameCell()), QStringLiteral("张小游"));
    QVERIFY(screen->emailCell()->propertyValueField()->isEnabled());
}

// Only an e-mail address stored: shown at once, nothing fetched; the user-name row stays out.
void TstProfile::storedProfileShownWithoutFetching()
{
    QVERIFY(logIn(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    UserInfo::Instance().updateWithUserInfoRspDict({{QStringLiteral("user_email"), QStringLiteral("me@example.com")},
                                                     {QStringLiteral("zone_id"), 0}});
    UserInfo::Instance().email.clear();  // the screen reads the stored copy
    UserInfoViewController *screen = open();
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->calls(QStringLiteral("profile")), 0);
    QCOMPARE(shown(screen->emailCell()), QStringLiteral("me@example.com"));
    QVERIFY(!screen->showUsername());
    QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 5);
    QVERIFY(shown(screen->locateCityCell()).isEmpty());  // zone 0: the placeholder
    QCOMPARE(screen->locateCityCell()->propertyValueField()->placeholderText(), QStringLiteral("选择所在城市"));
}

void TstProfile::emptyTextsCountAsAbsent()
{
    QVERIFY(logIn(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    UserInfo::Instance().updateWithUserInfoRspDict({{QStringLiteral("username"), QString(QLatin1String(""))},
                                                     {QStringLiteral("mobiletel"), QString(QLatin1String(""))},
                                                     {QStringLiteral("user_email"), QString(QLatin1String(""))}});
    UserInfoViewController *screen = open();
    QVERIFY(rig_->waitForCalls(QStringLiteral("profile"), 1));
    QVERIFY(rig_->waitForReply());
    QCOMPARE(shown(screen->userNameCell()), QStringLiteral("13800138000"));
}

// Loading and refreshing the profile keep the user's id and auto-login code: the 102 re-send
// still logs in by code afterwards.
void TstProfile::refreshKeepsTheLogin()
{
    QVERIFY(logIn(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    const QString code = UserInfo::Instance().autoLoginAuth();
    UserInfoViewController *screen = open();
    QVERIFY(rig_->waitForReply());
    AccountRig::press(screen->refreshButton());
    QVERIFY(rig_->waitForCalls(QStringLiteral("profile"), 2));
    QVERIFY(rig_->waitForReply());
    QCOMPARE(UserInfo::Instance().uid, 1001);
    QCOMPARE(UserInfo::Instance().autoLoginAuth(), code);

    rig_->service->endSessions();  // the service forgot the login: favourites answer 102
    Answer answer;
    auto request = ServiceCalls::request(ServiceCall::Favorites, {{QStringLiteral("page"), 1}});
    request->setDelegate(&answer);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(request);
    QVERIFY(QTest::qWaitFor([&] { return !answer.body.isEmpty(); }, 5000));
    QVERIFY(answer.body.contains("\"error\":102"));
    answer.body.clear();
    QVERIFY(BusiManager::Instance().startHttpRequestWithAutoLogin(request->copy()));
    QVERIFY(QTest::qWaitFor([&] { return !answer.body.isEmpty(); }, 5000));
    QVERIFY(!answer.body.contains("\"error\":102"));
    QCOMPARE(rig_->lastCall(QStringLiteral("auto_login")).field(QStringLiteral("uch_auth")), code);
}

// One device, two users: the second never sees the first one's stored profile or editable
// fields, and gets its own.
void TstProfile::twoUsersOneAfterTheOther()
{
    QVERIFY(logIn(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    UserInfoViewController *screen = open();
    QVERIFY(rig_->waitForReply());
    rig_->nav->popViewControllerAnimated(false);
    rig_->settle();

    QVERIFY(logIn(AccountRig::kOtherUser, AccountRig::kOtherPassword));  // no logout between
    QCOMPARE(UserInfo::Instance().uid, 1002);
    QVERIFY(!Config::storedEditableArray(1002).isValid());
    screen = open();
    QVERIFY(!screen->emailCell()->propertyValueField()->isEnabled());  // 1001's list is not 1002's
    QVERIFY(rig_->waitForCalls(QStringLiteral("profile"), 2));
    QVERIFY(rig_->waitForReply());
    QCOMPARE(rig_->lastCall(QStringLiteral("profile")).uid, 1002);
    QCOMPARE(shown(screen->contactNameCell()), QStringLiteral("李旅行"));
    QCOMPARE(shown(screen->emailCell()), QStringLiteral("traveller@example.com"));
    QVERIFY(screen->mobileCell()->propertyValueField()->isEnabled());
    QVERIFY(!screen->emailCell()->propertyValueField()->isEnabled());
}

// Only what is sent is checked: an editable, filled field. A stored value the user may not
// change never blocks the save, and is not sent.
void TstProfile::saveChecksWhatIsSent_data()
{
    QTest::addColumn<QStringList>("editable");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("notice");      // empty: sent
    QTest::addColumn<QStringList>("fields");  // the fields sent
    const QStringList always{"contact_name", "sex", "zone_id"};
    QTest::newRow("mobile 10 digits") << QStringList{"mobiletel"} << "1380013800" << "" << "手机号码格式错误" << QStringList();
    QTest::newRow("mobile letters") << QStringList{"mobiletel"} << "1380013800a" << "" << "手机号码格式错误" << QStringList();
    QTest::newRow("mobile empty") << QStringList{"mobiletel"} << "" << "" << "" << always;
    QTest::newRow("mobile fixed, 10 digits") << QStringList() << "1380013800" << "" << "" << always;
    QTest::newRow("email bad") << QStringList{"user_email"} << "" << "a@b" << "邮箱格式错误" << QStringList();
    QTest::newRow("email fixed, bad") << QStringList() << "" << "a@b" << "" << always;
    QTest::newRow("both") << QStringList{"mobiletel", "user_email"} << "13911110000" << "x@example.com" << ""
                          << QStringList{"mobiletel", "user_email", "contact_name", "sex", "zone_id"};
}

void TstProfile::saveChecksWhatIsSent()
{
    QFETCH(QStringList, editable);
    QFETCH(QString, mobile);
    QFETCH(QString, email);
    QFETCH(QString, notice);
    QFETCH(QStringList, fields);
    StandInAccount &account = rig_->makeAccount(QStringLiteral("13900000009"), QStringLiteral("secret9"));
    account.mobile = mobile;
    account.email = email;
    account.editableFields = editable;
    QVERIFY(logIn(QStringLiteral("13900000009"), QStringLiteral("secret9")));
    UserInfoViewController *screen = open();
    QVERIFY(rig_->waitForReply());
    QCOMPARE(shown(screen->mobileCell()), mobile);
    AccountRig::press(screen->saveButton());
    if (!notice.isEmpty()) {
        QCOMPARE(AccountRig::lastNotice(), notice);
        QCOMPARE(AccountRig::lastNoticeSeconds(), 1.2);
        QVERIFY(rig_->waitUntilQuiet());
        QCOMPARE(rig_->calls(QStringLiteral("edit_profile")), 0);
        return;
    }
    QCOMPARE(rig_->progressText(), QStringLiteral("正在保存..."));
    QVERIFY(rig_->waitForReply());
    QStringList sent;
    for (const auto &f : rig_->lastCall(QStringLiteral("edit_profile")).form)
        sent << f.first;
    QCOMPARE(sent, fields);
}

// Each "ok" code of "edit_profile" to its 2 s notice; only 1 takes the typed texts into the
// record and its stored copy. -2 and -3 come from the stand-in's own checks.
void TstProfile::saveReplies_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("mobile");  // typed into the mobile row (user 1002 may change it)
    QTest::addColumn<QString>("email");   // typed into the e-mail row (user 1001 may change it)
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("notice");
    const QString a = AccountRig::kDemoUser, ap = AccountRig::kDemoPassword;
    const QString b = AccountRig::kOtherUser, bp = AccountRig::kOtherPassword;
    QTest::newRow("1 saved") << a << ap << "" << "new@example.com" << QByteArray() << "个人资料修改成功";
    QTest::newRow("-1") << b << bp << "13911110000" << "" << QByteArray(R"({"error":0,"ok":-1})") << "请填写正确的手机号码，保存失败";
    QTest::newRow("-2 mobile taken") << b << bp << "13800138000" << "" << QByteArray() << "该手机号码已关联其他账号，保存失败";
    QTest::newRow("-3 email taken") << a << ap << "" << "traveller@example.com" << QByteArray() << "该邮箱已关联其他账号，保存失败";
    QTest::newRow("-4") << a << ap << "" << "new@example.com" << QByteArray(R"({"error":0,"ok":-4})") << "邮箱地址不正确，保存失败";
    QTest::newRow("-5") << a << ap << "" << "new@example.com" << QByteArray(R"({"error":0,"ok":-5})") << "提交的城市有误，保存失败";
    QTest::newRow("0 no ok") << a << ap << "" << "new@example.com" << QByteArray(R"({"error":0})") << "保存失败，未知返回值(0)";
    QTest::newRow("102") << a << ap << "" << "new@example.com" << QByteArray(R"({"error":102})") << "保存失败，未知返回值(102)";
    QTest::newRow("ok null") << b << bp << "13911110000" << "" << QByteArray(R"({"error":0,"ok":null})") << "保存失败，未知返回值(-7772)";
    QTest::newRow("ok object") << b << bp << "13911110000" << "" << QByteArray(R"({"error":0,"ok":{}})") << "保存失败，未知返回值(-7772)";
}

void TstProfile::saveReplies()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, mobile);
    QFETCH(QString, email);
    QFETCH(QByteArray, body);
    QFETCH(QString, notice);
    QVERIFY(logIn(user, password));
    UserInfoViewController *screen = open();
    QVERIFY(rig_->waitForReply());
    const QString storedMobile = UserInfo::Instance().mobile, storedEmail = UserInfo::Instance().email;
    if (!mobile.isEmpty())
        AccountRig::type(screen->mobileCell(), mobile);
    if (!email.isEmpty())
        AccountRig::type(screen->emailCell(), email);
    AccountRig::type(screen->contactNameCell(), QStringLiteral("新名字"));
    if (!body.isEmpty())
        rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("edit_profile"), StandInFault::httpStatus(200, body), 1);
    AccountRig::press(screen->saveButton());
    QVERIFY(rig_->waitForReply());
    QCOMPARE(AccountRig::lastNotice(), notice);
    QCOMPARE(AccountRig::lastNoticeSeconds(), 2.0);
    const bool saved = notice == QStringLiteral("个人资料修改成功");
    QCOMPARE(UserInfo::Instance().contactName, saved ? QStringLiteral("新名字") : UserInfo::Instance().contactName);
    QCOMPARE(UserInfo::Instance().email, saved ? email : storedEmail);
    QCOMPARE(UserInfo::Instance().mobile, storedMobile);
    if (!email.isEmpty())
        QCOMPARE(shown(screen->emailCell()), email);  // the typed text stays in its row
    if (saved) {
        QCOMPARE(rig_->service->account(1001)->email, email);
        UserInfo::Instance().contactName.clear();
        UserInfo::Instance().loadFromeLocal();
        QCOMPARE(UserInfo::Instance().contactName, QStringLiteral("新名字"));
    }
}

// The picker's choice shows at once and goes with the next save; a stored value outside its
// three choices shows "保密" and is not read past the list.
void TstProfile::sexPicker()
{
    QVERIFY(logIn(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    rig_->service->account(1001)->sex = 7;
    UserInfoViewController *screen = open();
    QVERIFY(rig_->waitForReply());
    QCOMPARE(UserInfo::Instance().sex, 7);
    QCOMPARE(screen->sexPickCell()->pickerInfo()->text(), QStringLiteral("保密"));
    QCOMPARE(screen->sexDisplayArray(), (QStringList{"保密", "男", "女"}));

    TableView *table = screen->tableView();
    const QRect row = table->rectForRowAtIndexPath(screen->indexPathOf(UserInfoViewController::RowSex))
                          .translated(-table->contentOffset());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
    QVERIFY(QTest::qWaitFor([screen] { return screen->sexPickCell()->isFirstResponder(); }, 2000));
    ListPicker *picker = screen->sexPickCell()->pickerView();
    QVERIFY(QTest::qWaitFor([picker] { return picker->isVisible(); }, 2000));
    QCOMPARE(picker->numberOfRowsInComponent(0), 3);
    picker->selectRow(1, 0, false);
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->rowCenter(2, 0));
    QVERIFY(QTest::qWaitFor([screen] { return UserInfo::Instance().sex == 2; }, 2000));
    QCOMPARE(screen->sexPickCell()->pickerInfo()->text(), QStringLiteral("女"));
    screen->sexPickCell()->done();
    AccountRig::press(screen->saveButton());
    QVERIFY(rig_->waitForReply());
    QCOMPARE(rig_->lastCall(QStringLiteral("edit_profile")).field(QStringLiteral("sex")), QStringLiteral("2"));
}

// The city row opens the program's city picker titled "选择所在城市"; the chosen city shows in
// the row and its zone id goes with the next save.
void TstProfile::cityPicker()
{
    installAccountHandOvers();
    QVERIFY(logIn(AccountRig::kDemoUser, AccountRig::kDemoPassword));
    UserInfoViewController *screen = open();
    QVERIFY(rig_->waitForReply());
    TableView *table = screen->tableView();
    const QRect row = table->rectForRowAtIndexPath(screen->indexPathOf(UserInfoViewController::RowCity))
                          .translated(-table->contentOffset());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
    rig_->settle();
    const auto pickers = rig_->window->findChildren<CityPickerController *>();
    QCOMPARE(pickers.size(), 1);
    CityPickerController *picker = pickers.first();
    QCOMPARE(picker->navgationbarTitle(), QStringLiteral("选择所在城市"));
    const CityInfoPtr xiamen = CityTable::Instance().getCityByZoneID(350200);
    QVERIFY(xiamen);
    picker->delegate()->CityPickerDidSelected(xiamen);
    QCOMPARE(shown(screen->locateCityCell()), xiamen->cityName);
    QCOMPARE(UserInfo::Instance().zoneID, 350200);
    picker->back();
    rig_->settle();
    AccountRig::press(screen->saveButton());
    QVERIFY(rig_->waitForReply());
    QCOMPARE(rig_->lastCall(QStringLiteral("edit_profile")).field(QStringLiteral("zone_id")), QStringLiteral("350200"));
    QCOMPARE(rig_->service->account(1001)->zoneId, 350200);
}

QTEST_MAIN(TstProfile)
#include "tst_profile.moc"
