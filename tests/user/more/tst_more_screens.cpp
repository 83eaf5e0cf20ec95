// The "more" menu, settings with the image cache and the Sina Weibo binding, feedback and
// about, driven through their widgets against the stand-in service.
#include "MoreTestRig.h"
#include "core/Config.h"
#include "core/NoticeRecorder.h"
#include "core/ReplyText.h"
#include "core/ShareConfigBusi.h"
#include "core/SinaWeiboHelper.h"
#include "core/UpdateBusi.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/ImageCache.h"
#include "platform/UrlOpener.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TwoStateSwitch.h"
#include "browse/routelist/RouteListHarness.h"
#include "platform/ui/Button.h"
#include "user/more/AboutViewController.h"
#include "user/more/ClearCacheViewController.h"
#include "user/more/FeedbackViewController.h"
#include "user/more/MoreViewController.h"
#include "user/more/SetViewController.h"

#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QtTest>

namespace {
// Puts version data straight into the update service, so a test starts from a known version
// without a request. The keys are those of the JSON that updateCheckFromTheMenu() serves.
void publish(const QJsonObject &version) { UpdateBusi::Instance().updateInfo().updateWithRemoteVersionInfoDict(version); }

// 99.0 lies far above the 1.0.0 that updateCheckFromTheMenu() expects to count as up to date.
// Tests that want no update alert publish 0.1 instead.
QJsonObject newer(const QString &link = QStringLiteral("https://apps.example.com/wandelo"))
{
    return {{QStringLiteral("latest_version"), QStringLiteral("99.0")},
            {QStringLiteral("latest_ver_link"), link},
            {QStringLiteral("update_tips"), QStringLiteral("修复若干问题")}};
}

// Body and status are captured by value, because the handler answers after this function has
// returned.
void serveVersion(StandInService &service, const QByteArray &body, int status = 200)
{
    service.registerPath(QStringLiteral("/ios_update/wandelo/version"), [body, status](const StandInCall &) {
        return StandInReply::raw(status, body, "application/json; charset=utf-8");
    });
}

// The overlay counts as shown as long as a ProgressHUD exists anywhere below the screen, visible
// or not.
bool hudShown(QWidget *screen) { return screen->findChild<ProgressHUD *>() != nullptr; }

// Writes past the image cache into its directory; the tests rely on diskSize() counting such plain
// files. QVERIFY returns from this helper only, so after a failed open the test is marked as
// failed but its caller runs on.
void writeCacheFile(const QString &name, qint64 bytes)
{
    QDir().mkpath(ImageCache::Instance().diskCachePath());
    QFile file(QDir(ImageCache::Instance().diskCachePath()).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

QImage shownImage(TableViewCell *cell) { return cell->imageView()->image(); }

// Searches everything below the navigation controller by object name, and gives null when no such
// button exists.
Button *barButton(NavigationController *nav, const QString &name) { return nav->findChild<Button *>(name); }
}

// Except for cacheSizeText() and settingsTakeEffectInTheNextRouteList(), a test builds its own
// MoreTestRig on the stack, so it starts with a fresh application context. A test with a _data
// partner runs once per row of that table. The steps within a test build on each other: later
// checks count notices, requests or analytics records that earlier taps left behind, unless the
// test clears them in between.
class TestMoreScreens : public QObject {
    Q_OBJECT
private slots:
    void menuRowsDependOnTheStoreLink_data();
    void menuRowsDependOnTheStoreLink();
    void menuRowsPushTheirScreens();
    void updateCheckFromTheMenu_data();
    void updateCheckFromTheMenu();
    void knownNewVersionAnnouncedOncePerRun();
    void ratingOpensTheStoreLink();
    void microblogPageCarriesTheAppsRef();
    void leavingClearsTheUpdateDelegateOnlyWhileItIsThat();
    void creatingTheMenuRefreshesTheShareConfiguration();
    void settingsTakeEffectInTheNextRouteList();
    void cacheSizeText_data();
    void cacheSizeText();
    void clearingTheCacheOncePerOpening();
    void weiboBindingSwitch();
    void weiboBindingSwitchOffAfterAFailedOrCancelledLogin_data();
    void weiboBindingSwitchOffAfterAFailedOrCancelledLogin();
    void feedbackHintAndEditing();
    void feedbackCodesWithTheServiceClock();
    void feedbackOtherRepliesAsPlainTextCut();
    void aboutShowsLogoAndText();
};

void TestMoreScreens::menuRowsDependOnTheStoreLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("rating");
    QTest::newRow("store link") << "https://apps.example.com/wandelo" << true;
    // QString() is null, while the "" of the next row is empty but not null. The test tells them
    // apart: null leaves the key out of the version data, empty sends it with no text.
    QTest::newRow("no link") << QString() << false;
    QTest::newRow("empty link") << "" << false;
    // There is text here, but a scheme other than the web's has to hide the rating row just as a
    // missing link does.
    QTest::newRow("not a web address") << "javascript:alert(1)" << false;
}

void TestMoreScreens::menuRowsDependOnTheStoreLink()
{
    QFETCH(QString, link);
    QFETCH(bool, rating);
    MoreTestRig rig;
    // 0.1 is below the running version, so opening the menu raises no update alert; the last check
    // of the test relies on that.
    QJsonObject version{{QStringLiteral("latest_version"), QStringLiteral("0.1")}};
    if (!link.isNull())
        version.insert(QStringLiteral("latest_ver_link"), link);
    publish(version);
    auto *more = new MoreViewController;
    rig.push(more);
    QStringList expected{QStringLiteral("设置"), QStringLiteral("反馈意见")};
    if (rating)
        expected << QStringLiteral("觉得不错，打分鼓励下");
    expected << QStringLiteral("分享给好友") << QStringLiteral("关于我们") << QStringLiteral("Pelm微博")
             << QStringLiteral("检查更新");
    QCOMPARE(MoreTestRig::rowTitles(more->tableView()), expected);
    // The rating row belongs to the first section: settings, feedback, rating and sharing make 4
    // rows, and 3 without the rating. The other three titles belong to the second section.
    QCOMPARE(more->sections().first().rows.size(), rating ? 4 : 3);
    QVERIFY(ScreenTools::alertTitles().isEmpty());
}

// Taps a row, checks the title of the screen it opens and pops that screen again, so that the next
// tap finds the menu. The analytics labels are compared at the end, in the order of the taps.
void TestMoreScreens::menuRowsPushTheirScreens()
{
    MoreTestRig rig;
    auto *more = new MoreViewController;
    rig.push(more);
    const QList<QPair<QString, QString>> rows{{QStringLiteral("设置"), QStringLiteral("设置")},
                                              {QStringLiteral("反馈意见"), QStringLiteral("反馈意见")},
                                              {QStringLiteral("关于我们"), QStringLiteral("关于我们")}};
    for (const auto &row : rows) {
        QVERIFY(MoreTestRig::tapRow(more->tableView(), row.first));
        QTRY_COMPARE(rig.nav()->topViewController()->title(), row.second);
        rig.nav()->popViewControllerAnimated(false);
        MoreTestRig::settle();
        // The next row can be tapped only when the menu is on top again.
        QTRY_COMPARE(rig.nav()->topViewController(), more);
    }
    // Other screens may leave records too, so only those with the id "more" are taken.
    QStringList labels;
    for (const auto &r : Analytics::Instance().records())
        if (r.id == QLatin1String("more"))
            labels << r.label;
    QCOMPARE(labels, (QStringList{QStringLiteral("设置"), QStringLiteral("反馈意见"), QStringLiteral("关于我们")}));
}

// A row sets either the alert or the notice and leaves the other empty; the test picks its branch
// by whether the notice is empty.
void TestMoreScreens::updateCheckFromTheMenu_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QString>("notice");
    QTest::newRow("newer") << 200 << QByteArray(R"({"latest_version":"9.0","latest_ver_link":"https://s.test/a","update_tips":"新功能"})")
                           << "发现新版本" << QString();
    QTest::newRow("same") << 200 << QByteArray(R"({"latest_version":"1.0.0","latest_ver_link":"https://s.test/a"})")
                          << QString() << "已经是最新版本";
    QTest::newRow("failed") << 404 << QByteArray("<html>not found</html>") << QString() << "网络不给力哦，请稍后重试";
}

void TestMoreScreens::updateCheckFromTheMenu()
{
    QFETCH(int, status);
    QFETCH(QByteArray, file);
    QFETCH(QString, alert);
    QFETCH(QString, notice);
    MoreTestRig rig;
    // Reachability is forced on, so the outcome comes from the served reply and not from the
    // network state of the machine that runs the test.
    AppContext::instance().reachability().setForced(true);
    serveVersion(rig.service(), file, status);
    // Slow enough for the overlay to be seen while the check runs.
    rig.service().setPathFault(QStringLiteral("/ios_update/wandelo/version"), StandInFault::delay(500), 1);
    auto *more = new MoreViewController;
    rig.push(more);
    QVERIFY(MoreTestRig::tapRow(more->tableView(), QStringLiteral("检查更新")));
    QVERIFY(hudShown(more));
    // The menu makes itself the delegate for the check, which is how the result gets back to it.
    // The cast gives both sides of QCOMPARE the same pointer type.
    QCOMPARE(UpdateBusi::Instance().delegate(), static_cast<UpdateBusiDelegate *>(more));
    QVERIFY(QTest::qWaitFor([&] { return !hudShown(more); }, 10000));
    // An empty column stands for no alert at all, not for an alert with an empty title.
    QCOMPARE(ScreenTools::alertTitles(), alert.isEmpty() ? QStringList() : QStringList{alert});
    if (!notice.isEmpty()) {
        QCOMPARE(ScreenTools::notices(), QStringList{notice});
        // The up-to-date notice is recorded with a duration of 0.8, the network notice with 1.0.
        QCOMPARE(NoticeRecorder::Instance().entries().last().duration, notice == QStringLiteral("已经是最新版本") ? 0.8 : 1.0);
    } else {
        QCOMPARE(AlertView::visibleAlerts().last()->message(), QStringLiteral("新功能"));
        // The link from the served JSON has to reach the system opener unchanged.
        QVERIFY(MoreTestRig::pressAlertButton(QStringLiteral("下载")));
        QCOMPARE(rig.opened(), QStringList{QStringLiteral("https://s.test/a")});
    }
}

// The announcement belongs to the run and not to the screen: the first menu raises the alert by
// itself, a second one does not. A tap on the update row still raises it each time.
void TestMoreScreens::knownNewVersionAnnouncedOncePerRun()
{
    MoreTestRig rig;
    publish(newer());
    auto *first = new MoreViewController;
    rig.push(first);
    QCOMPARE(ScreenTools::alertTitles(), QStringList{QStringLiteral("发现新版本")});
    // Index paths count from zero, so section 1, row 2 is the update row, after the about row and
    // the microblog row.
    TableViewCell *updateCell = first->cellAt({1, 2});
    auto *accessory = qobject_cast<ImageView *>(updateCell->accessoryView());
    QVERIFY(accessory);
    QCOMPARE(accessory->image(), Images::named(QStringLiteral("icon_new_notice")));
    QVERIFY(MoreTestRig::pressAlertButton(QStringLiteral("取消")));
    // Cancelling the alert must not open the store.
    QVERIFY(rig.opened().isEmpty());

    rig.nav()->popViewControllerAnimated(false);
    MoreTestRig::settle();
    auto *second = new MoreViewController;
    rig.push(second);
    QVERIFY(ScreenTools::alertTitles().isEmpty());
    // The row asks every time, without fetching again.
    rig.service().clearRequests();
    for (int i = 0; i < 2; ++i) {
        QVERIFY(MoreTestRig::tapRow(second->tableView(), QStringLiteral("检查更新")));
        QCOMPARE(ScreenTools::alertTitles(), QStringList{QStringLiteral("发现新版本")});
        QVERIFY(MoreTestRig::pressAlertButton(QStringLiteral("取消")));
    }
    QVERIFY(rig.service().requests().isEmpty());
    // A matching record adds 1, as the bool converts to int. The two taps give 2, so the alert
    // that the first menu raised by itself was not logged as a check.
    int checks = 0;
    for (const auto &r : Analytics::Instance().records())
        checks += r.id == QLatin1String("more") && r.label == QStringLiteral("检查更新");
    QCOMPARE(checks, 2);
}

void TestMoreScreens::ratingOpensTheStoreLink()
{
    MoreTestRig rig;
    // The low version keeps the update alert away, while the link brings in the rating row.
    publish({{QStringLiteral("latest_version"), QStringLiteral("0.1")},
             {QStringLiteral("latest_ver_link"), QStringLiteral("https://apps.example.com/wandelo")}});
    auto *more = new MoreViewController;
    rig.push(more);
    QVERIFY(MoreTestRig::tapRow(more->tableView(), QStringLiteral("觉得不错，打分鼓励下")));
    QCOMPARE(ScreenTools::alertTitles(), QStringList{QStringLiteral("评分")});
    // The first round is cancelled, so the later list of opened addresses holds only the one from
    // the confirmed round.
    QVERIFY(MoreTestRig::pressAlertButton(QStringLiteral("取消")));
    QVERIFY(rig.opened().isEmpty());
    QVERIFY(MoreTestRig::tapRow(more->tableView(), QStringLiteral("觉得不错，打分鼓励下")));
    QVERIFY(MoreTestRig::pressAlertButton(QStringLiteral("好的")));
    QCOMPARE(rig.opened(), QStringList{QStringLiteral("https://apps.example.com/wandelo")});
    QStringList moreLabels;
    for (const auto &r : Analytics::Instance().records())
        if (r.id == QLatin1String("more"))
            moreLabels << r.label;
    // Both taps log the click, but only the confirmed round logs the jump to the store, so the two
    // outcomes stay distinct in the records.
    QCOMPARE(moreLabels, (QStringList{QStringLiteral("打分-点击"), QStringLiteral("打分-点击"), QStringLiteral("打分-跳转到AppStore")}));

    // Where the system opens nothing, the user is told so.
    UrlOpener::Instance().setBackend([](const QUrl &) { return false; });
    // The recorder is emptied so that the next comparison sees the notice of this attempt alone.
    NoticeRecorder::Instance().clear();
    QVERIFY(MoreTestRig::tapRow(more->tableView(), QStringLiteral("觉得不错，打分鼓励下")));
    QVERIFY(MoreTestRig::pressAlertButton(QStringLiteral("好的")));
    QCOMPARE(ScreenTools::notices(), QStringList{QStringLiteral("无法打开链接")});

    // A newer version whose link is no web address: "下载" opens nothing, and says so.
    UrlOpener::Instance().setBackend([&rig](const QUrl &url) {
        rig.opened() << url.toString();
        return true;
    });
    // The menu is already open when this version is published, so the tap below has to read the
    // version data anew.
    publish(newer(QStringLiteral("store-app://x")));
    // The backend accepts every address again. If the list stays empty, the link was held back
    // before it got that far.
    rig.opened().clear();
    NoticeRecorder::Instance().clear();
    QVERIFY(MoreTestRig::tapRow(more->tableView(), QStringLiteral("检查更新")));
    QVERIFY(MoreTestRig::pressAlertButton(QStringLiteral("下载")));
    QVERIFY(rig.opened().isEmpty());
    QCOMPARE(ScreenTools::notices(), QStringList{QStringLiteral("无法打开链接")});
}

// The maker's page opens with "ref=Wandelo_APP_iOS" added to whatever the setting holds.
void TestMoreScreens::microblogPageCarriesTheAppsRef()
{
    MoreTestRig rig;
    // This is the address that the rig's constructor put into the settings.
    const QString page = rig.service().baseUrl() + QStringLiteral("weibo/pelm");
    QCOMPARE(MoreViewController::microblogUrl(), QUrl(page + QStringLiteral("?ref=Wandelo_APP_iOS")));
    // A query that is already there is kept and the parameter joins it with "&" instead of "?".
    // The setting is read at the call, so the change shows at once.
    rig.context().setSetting(QStringLiteral("microblog-url"), page + QStringLiteral("?from=menu"));
    QCOMPARE(MoreViewController::microblogUrl(), QUrl(page + QStringLiteral("?from=menu&ref=Wandelo_APP_iOS")));
}

void TestMoreScreens::leavingClearsTheUpdateDelegateOnlyWhileItIsThat()
{
    MoreTestRig rig;
    // Three seconds keep the check open while screens come and go, so the first menu is still
    // waiting for its answer when it leaves.
    rig.service().setPathFault(QStringLiteral("/ios_update/wandelo/version"), StandInFault::delay(3000));
    // The pointer turns null when the menu is destroyed. The delegate is compared only after that,
    // so clearing it in a destructor would be noticed too.
    QPointer<MoreViewController> first = new MoreViewController;
    rig.push(first);
    QVERIFY(MoreTestRig::tapRow(first->tableView(), QStringLiteral("检查更新")));
    QCOMPARE(UpdateBusi::Instance().delegate(), static_cast<UpdateBusiDelegate *>(first.data()));

    // Another screen takes the update service over; the first one leaving keeps it.
    struct Other final : UpdateBusiDelegate {
    } other;
    UpdateBusi::Instance().setDelegate(&other);
    rig.nav()->popViewControllerAnimated(false);
    MoreTestRig::settle();
    QTRY_VERIFY(first.isNull());
    QCOMPARE(UpdateBusi::Instance().delegate(), static_cast<UpdateBusiDelegate *>(&other));

    // A screen that still is the delegate clears it when it goes.
    auto *second = new MoreViewController;
    rig.push(second);
    // The tap makes the second menu the delegate in place of the object on this test's stack.
    QVERIFY(MoreTestRig::tapRow(second->tableView(), QStringLiteral("检查更新")));
    rig.nav()->popViewControllerAnimated(false);
    MoreTestRig::settle();
    QTRY_VERIFY(UpdateBusi::Instance().delegate() == nullptr);
}

void TestMoreScreens::creatingTheMenuRefreshesTheShareConfiguration()
{
    MoreTestRig rig;
    // With the clock fixed no time passes for the app between the two menus, so the second one has
    // to find the configuration still fresh.
    AppContext::instance().clock().setFixed(QDateTime::fromSecsSinceEpoch(1800000000));
    // This counts every request the service got, so the 1 expected below rules out other traffic
    // as well.
    const auto fetches = [&] { return rig.service().requests().size(); };
    rig.push(new MoreViewController);
    QVERIFY(QTest::qWaitFor([] { return ShareConfigBusi::Instance().isNeedShareAppWithImage(); }, 10000));
    rig.nav()->popViewControllerAnimated(false);
    MoreTestRig::settle();
    rig.push(new MoreViewController);
    // A second fetch could start later than the push, so the count is taken only when the traffic
    // has ended.
    QVERIFY(rig.waitUntilQuiet());
    QCOMPARE(fetches(), 1);
}

void TestMoreScreens::settingsTakeEffectInTheNextRouteList()
{
    RouteListHarness harness;
    auto *settings = new SetViewController;
    harness.navigation().pushViewController(settings, false);
    MoreTestRig::settle();
    // Off stands for 10 routes a page and on for 20; the harness is expected to start with it off.
    QVERIFY(!settings->routeCountPerPageSwitch()->isOn());
    QCOMPARE(settings->routeCountPerPageSwitch()->offText(), QStringLiteral("10"));
    MoreTestRig::tap(settings->routeCountPerPageSwitch());
    MoreTestRig::tap(settings->savingNetworkTraficSwitch());
    QCOMPARE(Config::Instance().routeCountPerPage(), 20);
    QVERIFY(Config::Instance().savingNetworkTraficMode());

    // The list has to be opened after the change, because the page size is checked on the request
    // for its first page.
    RouteListViewController *list = harness.open(RouteListHarness::criteria(QStringLiteral("guonei"), QStringLiteral("国内游")), false);
    QVERIFY(harness.waitForFirstPage(list));
    QCOMPARE(harness.pageRequests().last().queryValue(QStringLiteral("perpage")), QStringLiteral("20"));
    // That no picture was asked for can be told only once the traffic has ended, since such
    // requests may follow the page.
    QVERIFY(harness.waitUntilQuiet());
    QVERIFY(harness.pictureRequests().isEmpty());

    // Back to 10 and pictures on: the next list asks for both.
    harness.navigation().popViewControllerAnimated(false);
    MoreTestRig::settle();
    // The settings screen stayed below the list in the stack and is on top again, so the same
    // switches can be tapped back.
    MoreTestRig::tap(settings->routeCountPerPageSwitch());
    MoreTestRig::tap(settings->savingNetworkTraficSwitch());
    RouteListViewController *again = harness.open(RouteListHarness::criteria(QStringLiteral("guonei"), QStringLiteral("国内游")), false);
    QVERIFY(harness.waitForFirstPage(again));
    QCOMPARE(harness.pageRequests().last().queryValue(QStringLiteral("perpage")), QStringLiteral("10"));
    // The first list left no picture request behind, so whatever appears here belongs to this
    // second list.
    QVERIFY(QTest::qWaitFor([&] { return !harness.pictureRequests().isEmpty(); }, 10000));
}

void TestMoreScreens::cacheSizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // M stands for 1048576 bytes: 3145728 gives 3.00 and 1572864 gives 1.50.
    QTest::newRow("empty") << qint64(0) << "缓存大小: 0.00M";
    QTest::newRow("3 MB") << qint64(3145728) << "缓存大小: 3.00M";
    QTest::newRow("1.5 MB") << qint64(1572864) << "缓存大小: 1.50M";
    // 5000 / 1048576 is about 0.0048, which rounds to 0.00 although the cache is not empty.
    QTest::newRow("a few bytes") << qint64(5000) << "缓存大小: 0.00M";
    // 1058576 / 1048576 is about 1.0095. Rounding gives 1.01, where cutting off would give 1.00.
    QTest::newRow("just under 10 KB over a megabyte") << qint64(1048576 + 10000) << "缓存大小: 1.01M";
}

void TestMoreScreens::cacheSizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(ClearCacheViewController::sizeText(bytes), text);
}

void TestMoreScreens::clearingTheCacheOncePerOpening()
{
    MoreTestRig rig;
    // Both files are written before the screen opens, so that its label counts them: 2097152 +
    // 1048576 = 3145728 bytes, shown as 3.00M.
    writeCacheFile(QStringLiteral("a"), 2097152);
    writeCacheFile(QStringLiteral("b"), 1048576);
    auto *settings = new SetViewController;
    rig.push(settings);
    QVERIFY(MoreTestRig::tapRow(settings->tableView(), QStringLiteral("清除图片缓存")));
    QTRY_VERIFY(qobject_cast<ClearCacheViewController *>(rig.nav()->topViewController()));
    auto *screen = static_cast<ClearCacheViewController *>(rig.nav()->topViewController());
    QCOMPARE(screen->cacheSizeLabel()->text(), QStringLiteral("缓存大小: 3.00M"));
    MoreTestRig::tap(screen->clearButton());
    QCOMPARE(ImageCache::Instance().diskSize(), 0);
    QCOMPARE(ScreenTools::notices(), QStringList{QStringLiteral("已清除")});
    QCOMPARE(screen->cacheSizeLabel()->text(), QStringLiteral("缓存大小: 0.00M"));
    QVERIFY(!screen->clearButton()->isEnabled());
    // A picture cached meanwhile stays: the second press does nothing.
    writeCacheFile(QStringLiteral("c"), 1000);
    // The disabled button takes no tap, so the handler is called directly; the screen itself has
    // to refuse the second run. The notice count stays at 1 for the same reason.
    screen->clearCachePressed();
    QCOMPARE(ImageCache::Instance().diskSize(), 1000);
    QCOMPARE(ScreenTools::notices().size(), 1);
}

void TestMoreScreens::weiboBindingSwitch()
{
    MoreTestRig rig;
    // This has to be set before the switch is tapped, because the tap starts the login.
    rig.answerAuthorizationLikeTheBrowser();
    auto *settings = new SetViewController;
    rig.push(settings);
    TwoStateSwitch *bind = settings->bindSinaStatusSwitch();
    // The cell is kept for the whole test, so the checks below also require that binding and
    // unbinding update this cell in place.
    TableViewCell *cell = settings->cellAt({1, 0});
    QCOMPARE(settings->titleForHeaderInSection(settings->tableView(), 1), QStringLiteral("分享绑定"));
    QVERIFY(!bind->isOn());
    QCOMPARE(cell->textLabel()->text(), QStringLiteral("新浪微博"));
    QCOMPARE(shownImage(cell), Images::named(QStringLiteral("icon_sina_weibo_disable")));

    MoreTestRig::tap(bind);
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("绑定新浪微博成功")));
    QVERIFY(SinaWeiboHelper::Instance().sinaweibo().isLoggedIn());
    QCOMPARE(shownImage(cell), Images::named(QStringLiteral("icon_sina_weibo_enable")));
    // The user's name may arrive later than the success notice, so it is waited for.
    QTRY_COMPARE(cell->textLabel()->text(), rig.weibo().screenName);

    // Switching on while bound asks nothing.
    rig.service().clearRequests();
    // Runs the switch's handler without moving the switch, which is still on. As the client is
    // logged in, no second login may start.
    settings->bindSinaWeiboSwitchChanged();
    QVERIFY(rig.waitUntilQuiet());
    QVERIFY(rig.service().requests().isEmpty());

    // This tap turns the switch off, which has to log the client out and put back the neutral
    // title and the grey icon.
    MoreTestRig::tap(bind);
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("已取消新浪微博绑定")));
    QVERIFY(!SinaWeiboHelper::Instance().sinaweibo().isLoggedIn());
    QCOMPARE(cell->textLabel()->text(), QStringLiteral("新浪微博"));
    QCOMPARE(shownImage(cell), Images::named(QStringLiteral("icon_sina_weibo_disable")));

    // A new settings screen shows the state of the client.
    QVERIFY(rig.logInToWeibo());
    auto *again = new SetViewController;
    rig.push(again);
    QVERIFY(again->bindSinaStatusSwitch()->isOn());
    // The name is compared without waiting, so it has to be on the cell once the push has settled.
    QCOMPARE(again->cellAt({1, 0})->textLabel()->text(), rig.weibo().screenName);
}

void TestMoreScreens::weiboBindingSwitchOffAfterAFailedOrCancelledLogin_data()
{
    QTest::addColumn<bool>("deny");
    QTest::addColumn<QString>("notice");
    // A failed login is announced, while one that the user broke off ends without a notice.
    QTest::newRow("failed") << false << "绑定新浪微博失败";
    QTest::newRow("cancelled") << true << QString();
}

void TestMoreScreens::weiboBindingSwitchOffAfterAFailedOrCancelledLogin()
{
    QFETCH(bool, deny);
    QFETCH(QString, notice);
    MoreTestRig rig;
    // A denial ends the login at the authorization page. A wrong secret lets that page pass: in
    // OAuth2 it counts only when the code is exchanged for a token.
    if (deny)
        rig.weibo().denyAuthorization = true;
    else
        rig.context().setSetting(QStringLiteral("weibo-app-secret"), QStringLiteral("wrong"));
    rig.answerAuthorizationLikeTheBrowser();
    auto *settings = new SetViewController;
    rig.push(settings);
    MoreTestRig::tap(settings->bindSinaStatusSwitch());
    // The switch goes on with the tap, before the login has an outcome; the result then turns it
    // off again.
    QVERIFY(settings->bindSinaStatusSwitch()->isOn());
    QVERIFY(QTest::qWaitFor([&] { return !settings->bindSinaStatusSwitch()->isOn(); }, 10000));
    // The empty column demands an empty list, so any notice after a cancelled login fails the
    // test.
    QCOMPARE(ScreenTools::notices(), notice.isEmpty() ? QStringList() : QStringList{notice});
    QCOMPARE(shownImage(settings->cellAt({1, 0})), Images::named(QStringLiteral("icon_sina_weibo_disable")));
    // Switching on again starts a new login.
    rig.weibo().denyAuthorization = false;
    rig.context().setSetting(QStringLiteral("weibo-app-secret"), rig.weibo().appSecret);
}

void TestMoreScreens::feedbackHintAndEditing()
{
    MoreTestRig rig;
    auto *feedback = new FeedbackViewController;
    rig.push(feedback);
    rig.window()->activateWindow();
    // Focus events need an active window, and the hint comes and goes with the focus.
    QVERIFY(QTest::qWaitForWindowActive(rig.window()));
    QPlainTextEdit *input = feedback->feedbackInput();
    // The hint is ordinary text in the editor, so toPlainText() cannot tell it from a comment.
    // showPlachHolder() keeps that difference.
    QCOMPARE(input->toPlainText(), FeedbackViewController::kHint);
    QVERIFY(feedback->showPlachHolder());

    // Sending the hint sends nothing.
    rig.service().clearRequests();
    MoreTestRig::tap(barButton(rig.nav(), QStringLiteral("submitButton")));
    QCOMPARE(ScreenTools::notices(), QStringList{QStringLiteral("还是说点啥吧... ^ ^")});
    QVERIFY(rig.service().requests(QStringLiteral("ios_account"), QStringLiteral("guestbook")).isEmpty());

    // Editing empties the hint; the return key ends editing and inserts no line break.
    input->setFocus();
    MoreTestRig::settle();
    // Focus alone has to clear the text; nothing has been typed yet.
    QCOMPARE(input->toPlainText(), QString());
    ScreenTools::type(input, QStringLiteral("好用"));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(input->toPlainText(), QStringLiteral("好用"));
    QVERIFY(!input->hasFocus());
    QVERIFY(!feedback->showPlachHolder());

    // Deleting it all and leaving brings the hint back.
    input->setFocus();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    // Moving the focus to the contact field ends the editing, and only then does the empty editor
    // get its hint back.
    feedback->contactInput()->setFocus();
    MoreTestRig::settle();
    QCOMPARE(input->toPlainText(), FeedbackViewController::kHint);
    QVERIFY(feedback->showPlachHolder());
}

void TestMoreScreens::feedbackCodesWithTheServiceClock()
{
    MoreTestRig rig;
    // The service's clock is set by hand, so the three-minute limit can be tested to the second
    // without waiting.
    rig.service().setNow(QDateTime::fromSecsSinceEpoch(1800000000));
    rig.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.window()));
    const QString comment = QStringLiteral("线路很多，希望能按价格筛选");
    // Fills in the form, presses submit and checks that the overlay is up; the outcome is left to
    // the caller. The delay of 300 ms keeps the request open long enough for the overlay to be
    // seen.
    const auto send = [&](FeedbackViewController *feedback) {
        // The focus has to empty the hint before the typing starts, or the comment would be mixed
        // with it.
        feedback->feedbackInput()->setFocus();
        MoreTestRig::settle();
        ScreenTools::type(feedback->feedbackInput(), comment);
        feedback->contactInput()->setText(QStringLiteral("13800000000"));
        // A success notice left from an earlier round would satisfy the caller's wait at once.
        NoticeRecorder::Instance().clear();
        rig.service().setFault(QStringLiteral("ios_account"), QStringLiteral("guestbook"), StandInFault::delay(300), 1);
        MoreTestRig::tap(barButton(rig.nav(), QStringLiteral("submitButton")));
        QVERIFY(hudShown(feedback));
    };

    // The screen goes away by itself after a successful submission and may be destroyed, hence the
    // guarded pointer. A null one passes the check on the top screen too.
    QPointer<FeedbackViewController> first = new FeedbackViewController;
    rig.push(first);
    send(first);
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("提交成功，感谢您的反馈 : )")));
    QTRY_VERIFY(rig.nav()->topViewController() != first);
    const StandInRequest sent = rig.service().requests(QStringLiteral("ios_account"), QStringLiteral("guestbook")).last();
    QCOMPARE(sent.field(QStringLiteral("content")), comment);
    QCOMPARE(sent.field(QStringLiteral("contact")), QStringLiteral("13800000000"));
    const QString app = sent.field(QStringLiteral("app"));
    QCOMPARE(app, FeedbackViewController::appDescription());
    // Only the width is fixed; the height after the "x" is left open.
    QVERIFY(app.startsWith(QStringLiteral("dev:phone 320x")));
    QVERIFY(app.endsWith(QStringLiteral(", os:") + QSysInfo::productType()));
    // The description is sent to the service, so it must not give away the name of the user's
    // machine.
    QVERIFY(!app.contains(QSysInfo::machineHostName()));

    // Within three minutes: refused, the screen stays with the comment.
    rig.service().setNow(QDateTime::fromSecsSinceEpoch(1800000000 + 179));
    auto *second = new FeedbackViewController;
    rig.push(second);
    send(second);
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("重复提交，3分钟内只允许提交一次")));
    QCOMPARE(rig.nav()->topViewController(), second);
    // A refusal must not cost the user the text, and the retry below sends it without typing it
    // again.
    QCOMPARE(second->feedbackInput()->toPlainText(), comment);

    // Afterwards it goes through.
    rig.service().setNow(QDateTime::fromSecsSinceEpoch(1800000000 + 180));
    NoticeRecorder::Instance().clear();
    MoreTestRig::tap(barButton(rig.nav(), QStringLiteral("submitButton")));
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("提交成功，感谢您的反馈 : )")));

    // A comment the service finds empty (spaces only).
    auto *third = new FeedbackViewController;
    rig.push(third);
    // The last accepted comment came at 180, so 400 is 220 seconds later and outside the limit.
    // The refusal can then come only from the blank text.
    rig.service().setNow(QDateTime::fromSecsSinceEpoch(1800000000 + 400));
    third->feedbackInput()->setFocus();
    MoreTestRig::settle();
    ScreenTools::type(third->feedbackInput(), QStringLiteral("   "));
    NoticeRecorder::Instance().clear();
    MoreTestRig::tap(barButton(rig.nav(), QStringLiteral("submitButton")));
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("还是说点啥吧... ^ ^")));
    // This notice is recorded with a longer duration, 1.2, than the ones of the update check.
    QCOMPARE(NoticeRecorder::Instance().entries().last().duration, 1.2);

    // The comment and the phone number are the user's own data, so neither may turn up in the log.
    // The analytics labels are checked for the comment.
    QCOMPARE(MoreTestRig::linesCarrying({comment, QStringLiteral("13800000000")}), QStringList());
    for (const auto &r : Analytics::Instance().records())
        QVERIFY(!r.label.contains(comment));
}

void TestMoreScreens::feedbackOtherRepliesAsPlainTextCut()
{
    MoreTestRig rig;
    // The 300 letters have to be at least ReplyText::kMaxLength, or the comparison below cannot
    // hold. Whoever raises that limit beyond 300 needs a longer page here.
    const QByteArray page = "<b>" + QByteArray(300, 'x') + "</b>";
    rig.service().setFault(QStringLiteral("ios_account"), QStringLiteral("guestbook"), StandInFault::httpStatus(500, page));
    auto *feedback = new FeedbackViewController;
    rig.push(feedback);
    feedback->feedbackInput()->setPlainText(QStringLiteral("x"));
    feedback->contactInput()->setFocus();
    MoreTestRig::settle();
    // Typed text, not the hint.
    feedback->feedbackInput()->setFocus();
    MoreTestRig::settle();
    ScreenTools::type(feedback->feedbackInput(), QStringLiteral("意见"));
    MoreTestRig::tap(barButton(rig.nav(), QStringLiteral("submitButton")));
    // Any notice ends the wait, so a wrong text shows up in the comparison below and not as a
    // timeout.
    QVERIFY(QTest::qWaitFor([&] { return !ScreenTools::notices().isEmpty(); }, 10000));
    const QString shown = ScreenTools::notices().last();
    // The page's text, not its markup, cut short.
    QCOMPARE(shown, QString(ReplyText::kMaxLength, u'x'));
    const auto labels = rig.window()->findChildren<QLabel *>();
    // A label that guesses its format could render markup from the service, so one that shows the
    // reply has to be set to plain text.
    for (QLabel *label : labels)
        if (label->text() == shown)
            QCOMPARE(label->textFormat(), Qt::PlainText);

    // A dropped connection gives the network notice.
    rig.service().setFault(QStringLiteral("ios_account"), QStringLiteral("guestbook"), StandInFault::closeConnection());
    NoticeRecorder::Instance().clear();
    // Reachability is forced on, so the notice comes from the dropped connection and not from an
    // offline state.
    AppContext::instance().reachability().setForced(true);
    MoreTestRig::tap(barButton(rig.nav(), QStringLiteral("submitButton")));
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("网络不给力哦，请稍后重试")));
    // The overlay has to go after a failure too, or it would stay over a form that can be sent
    // again.
    QVERIFY(!hudShown(feedback));
}

void TestMoreScreens::aboutShowsLogoAndText()
{
    MoreTestRig rig;
    auto *about = new AboutViewController;
    rig.push(about);
    QCOMPARE(about->title(), QStringLiteral("关于我们"));
    // The object names tie this test to the screen: with another name findChild() gives null.
    auto *text = about->findChild<QLabel *>(QStringLiteral("aboutText"));
    QVERIFY(text);
    QCOMPARE(text->text(), AboutViewController::kDescription);
    // isVisible() needs the rig's window to be shown, and the height check fails for a label that
    // the layout squeezes flat.
    QVERIFY(text->isVisible());
    QVERIFY(text->height() > 60);
    QVERIFY(!about->findChild<ImageView *>(QStringLiteral("aboutLogo"))->image().isNull());
}

// QTEST_MAIN creates the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestMoreScreens)
#include "tst_more_screens.moc"
