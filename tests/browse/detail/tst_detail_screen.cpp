// The route detail screen driven through its widgets against the stand-in service over HTTP:
// opening from the cache without traffic, the list preview and then the reply, the notice
// overlay for every reply code and for a failed transport, an expired route, favourites on the
// device and online (requests, notices, favourite ids, replies that arrive late), the call
// sheet, booking through the login form, the favourite hint and the sections on the screen.
#include "support/UiTestTools.h"
#include "DetailScreenFixtures.h"
#include "StandInListItem.h"
#include "StandInFavorites.h"
#include "StandInService.h"
#include "browse/detail/RouteDetailFavoriteIntroView.h"
#include "browse/detail/RouteDetailGroupInfoCell.h"
#include "browse/detail/RouteDetailGroupMgr.h"
#include "browse/detail/RouteDetailGroupTitleView.h"
#include "browse/detail/RouteDetailHandOver.h"
#include "browse/detail/RouteDetailViewController.h"
#include "browse/detail/RouteDetailViewTitleCell.h"
#include "browse/detail/RouteDetailTitleView.h"
#include "core/Config.h"
#include "core/NoticeRecorder.h"
#include "core/UserInfo.h"
#include "support/OnlineTestSupport.h"
#include "model/WandeloFavListLocal.h"
#include "model/WandeloInfoDetailCache.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/UiStyle.h"
#include "support/ScreenRig.h"
#include "support/TestData.h"
#include "platform/ui/Button.h"
#include "uikit/UIImageViewWithCustomFrame.h"
#include "uikit/UINoticeView.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace DetailScreenFixtures;

namespace {

// A stand-in login form: it remembers what the screen asked for and reports back the way a
// login form does.
class LoginFormStandIn final : public ViewController {
public:
    // The tag is kept and handed back unchanged, so the screen can tell which of its actions asked
    // for the login. The notice is the text the form was asked to show.
    LoginFormStandIn(RouteDetailViewController *screen, int tag, const QString &notice)
        : screen_(screen), tag_(tag), notice_(notice)
    {
    }
    // The order matters: the login state is set first, so that the screen already finds the user
    // logged in inside loginSuccess(). The form closes last, so at the time of that call it is
    // still presented, and whatever the screen wants to open has to wait for the closing.
    void succeed()
    {
        Config::Instance().setLogined(true);
        // The guarded pointer is null if the screen went away while the form was open; then there
        // is nobody to tell.
        if (screen_)
            screen_->loginSuccess(tag_);
        dismissViewControllerAnimated(false);
    }
    // Tells the screen first and closes afterwards, as succeed() does, but leaves the login state
    // alone.
    void cancel()
    {
        if (screen_)
            screen_->loginCancel(tag_);
        dismissViewControllerAnimated(false);
    }
    [[nodiscard]] QString notice() const { return notice_; }

private:
    QPointer<RouteDetailViewController> screen_;
    int tag_;
    QString notice_;
};

struct Rig : ScreenRig {
    Rig()
    {
        // The hint would lie over the whole window and take the first click. favouriteHintOnce()
        // switches it on again for itself.
        Config::Instance().setNeedShowFavoriteIntro(false);
        // If the base rig already failed, the stack is not shown and ok stays false, which init()
        // reports.
        ok = ok && showStack();
    }

    [[nodiscard]] WandeloInfo listItem(int routeId) const { return standInListItem(*service, routeId); }
    // Pushes the detail screen of the route, as the route list does.
    RouteDetailViewController *open(int routeId) { return open(listItem(routeId)); }
    // The same, once the first content or notice shows; null when none came.
    RouteDetailViewController *shown(int routeId)
    {
        // Returns null when neither content nor a notice came in time. A notice counts as an
        // answer too, so a test that needs content has to check for it.
        RouteDetailViewController *screen = open(routeId);
        return answered(screen) ? screen : nullptr;
    }
    RouteDetailViewController *open(const WandeloInfo &item)
    {
        auto *screen = new RouteDetailViewController(item);
        push(screen);
        return screen;
    }
    // Waits for the screen's first content (the action views) or its notice overlay.
    static bool answered(RouteDetailViewController *screen)
    {
        // telephoneBtn() is null as long as just the preview shows, and the notice is null unless
        // loading failed, so exactly the end of loading makes one of them appear. Gives up after
        // 10 seconds.
        return QTest::qWaitFor([screen] { return screen->telephoneBtn() || notice(screen); }, 10000);
    }
    // The overlay is searched for beneath the table, as it has no accessor of its own; null means
    // that none is there.
    static UINoticeView *notice(RouteDetailViewController *screen)
    {
        const auto views = screen->routeDetailView()->findChildren<UINoticeView *>();
        return views.isEmpty() ? nullptr : views.first();
    }
    [[nodiscard]] int count(const char *method) const
    {
        // "xianlu_show" belongs to one service class, the favourite calls such as "add_fav" to the
        // other. QByteArray makes this a comparison of the text and not of two pointers.
        return int(service->requests(method == QByteArray("xianlu_show") ? QStringLiteral("ios_xianlu")
                                                                           : QStringLiteral("ios_account"),
                                     QLatin1String(method))
                       .size());
    }
    bool logIn() { return logInDemoUserOnDevice(); }
};

bool favouriteSelected(RouteDetailViewController *screen)
{
    // Judges by the picture on the button, which is what the user sees; the tests compare the
    // status separately, so the two cannot drift apart unnoticed.
    return screen->addToFavBtn()->image() == Images::named(QStringLiteral("icon_fav_selected"));
}

QString progressText(RouteDetailViewController *screen)
{
    for (ProgressHUD *hud : screen->findChildren<ProgressHUD *>())
        if (hud->mode() == ProgressHUD::Mode::Indeterminate)
            return hud->labelText();
    return QString();
}

QStringList logLines() { return TestContext::logLines(); }

// Compares just the beginning of a line, since an address or an error text that varies comes after
// it.
bool hasLogLine(const QString &start)
{
    for (const QString &line : logLines())
        if (line.startsWith(start))
            return true;
    return false;
}

ActionSheet *shownSheet()
{
    const QList<ActionSheet *> sheets = ActionSheet::visibleSheets();
    // The last sheet is taken as the current one; null when no sheet is open.
    return sheets.isEmpty() ? nullptr : sheets.last();
}

QStringList sheetButtons(ActionSheet *sheet)
{
    QStringList titles;
    for (int i = 0; i < sheet->numberOfButtons(); ++i)
        titles << sheet->buttonTitleAtIndex(i);
    return titles;
}

void pressSheetButton(ActionSheet *sheet, const QString &title)
{
    for (QPushButton *b : sheet->findChildren<QPushButton *>())
        if (b->text() == title) {
            // Returns right after the click, as the click may close the sheet and take the
            // remaining buttons in the list with it.
            QVERIFY(UiTestTools::click(b));
            return;
        }
    QFAIL("no such sheet button");
}

int eventCount(const QString &id, const QString &label)
{
    int n = 0;
    // Type, id and label must all agree, so page records with the same id do not count.
    for (const Analytics::Record &r : Analytics::Instance().records())
        n += r.type == QLatin1String("event") && r.id == id && r.label == label;
    return n;
}

}

// A test opens a route through the rig, drives the buttons and then compares the screen with four
// other places: the device favourites, the detail cache, the notices and the requests that reached
// the service. What a click does on the device is compared at once, what needs a reply is waited
// for.
class TstDetailScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cacheMissShowsPreviewThenReply();
    void cacheHitSendsNothing();
    void replyCachedUnderTheOpenedId();
    void replyCodes_data();
    void replyCodes();
    void timeOutCodeOffersRefresh();
    void transportFailure();
    void expiredRoute();
    void favouritesLoggedOut();
    void favouritesLoggedIn();
    void onlineFavouriteOpenedFromTheCache();
    void refusedUploadKeepsDeviceFavourite();
    void removedBeforeTheAddReply();
    void lateRepliesReachNoGoneScreen();
    void callSheet_data();
    void callSheet();
    void bookingThroughTheLoginForm();
    void bookingWithoutLaterScreens();
    void favouriteHintOnce();
    void sectionsOnTheScreen();
    void openedBodyStartsBelowItsPinnedTitle_data();
    void openedBodyStartsBelowItsPinnedTitle();

private:
    std::unique_ptr<Rig> rig_;
};

// The rig is built anew for each test and each data row; if it did not come up, the test function
// is not run.
void TstDetailScreen::init()
{
    rig_ = std::make_unique<Rig>();
    QVERIFY(rig_->ok);
}

void TstDetailScreen::cleanup()
{
    // The hand-over object lives as long as the program, and the functions set on it capture local
    // variables of the tests by reference. They must be gone before another test could call them.
    RouteDetailHandOver::Instance().setBookingForm({});
    RouteDetailHandOver::Instance().setLoginForm({});
    RouteDetailHandOver::Instance().setShareSheet({});
    const QString log = logLines().join(QLatin1Char('\n'));
    // Looks for each token that really went out, so the check needs no list of known tokens. It
    // has to run while the service with its recorded requests still exists.
    for (const StandInRequest &r : rig_->service->requests())
        if (!r.token.isEmpty())
            QVERIFY2(!log.contains(r.token), "a token reached the log");
    rig_.reset();
    // openedBodyStartsBelowItsPinnedTitle() changes the screen size; the next rig has to start
    // from the usual one again.
    DeviceProfile::setCurrent(DeviceProfile::Kind::Phone480);
}

void TstDetailScreen::cacheMissShowsPreviewThenReply()
{
    // The delay keeps the reply away long enough to look at the preview.
    rig_->service->setFault(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), StandInFault::delay(400), 1);
    const WandeloInfo item = rig_->listItem(10001);
    QPointer<RouteDetailViewController> screen = rig_->open(item);
    QCOMPARE(screen->title(), QStringLiteral("线路详情"));

    // The preview: the list item's title and price at once, under the progress overlay.
    QCOMPARE(progressText(screen), QStringLiteral("加载中..."));
    // The title section alone: the list item knows no more than title, price and picture.
    QCOMPARE(screen->routeDetailView()->numberOfSections(), 1);
    RouteDetailViewTitleCell *cell = screen->routeDetailTitleCell();
    QCOMPARE(cell->routeTitleView()->routeTitleLabel()->text(), item.title);
    QVERIFY(cell->isVisible());
    // The buttons for calling and favourites come with the reply, which is also what
    // Rig::answered() relies on.
    QVERIFY(!screen->telephoneBtn());
    QVERIFY(!screen->addToFavBtn());

    QVERIFY(Rig::answered(screen));
    QVERIFY(progressText(screen).isEmpty());
    const QList<StandInRequest> shows = rig_->service->requests(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"));
    QCOMPARE(shows.size(), 1);
    QCOMPARE(shows.first().queryValue(QStringLiteral("line_id")), QStringLiteral("10001"));
    QCOMPARE(shows.first().queryValue(QStringLiteral("lxs_id")), QString::number(item.travelAgencyID));
    // Nobody has logged in here, yet the request carries a token.
    QVERIFY(!shows.first().token.isEmpty());

    // The reply: every section, the agency's direct number on the call button, not a favourite.
    QCOMPARE(screen->routeInfoDetail().routeGroupTypeInfo, (QList<int>{0, 1, 2, 4, 3, 5}));
    QCOMPARE(screen->routeDetailView()->numberOfSections(), 6);
    QCOMPARE(screen->telephoneBtn()->title(), QStringLiteral("02853241688"));
    QCOMPARE(screen->bookingBtn()->title(), QStringLiteral("在线预定"));
    QVERIFY(screen->telephoneBtn()->isVisible());
    // The status is 0 for no favourite, 1 for one kept on the device and 2 for one known to the
    // service.
    QCOMPARE(screen->routeFavStatus(), 0);
    QVERIFY(!favouriteSelected(screen));
    QVERIFY(!Rig::notice(screen));
    QVERIFY(!WandeloInfoDetailCache::Instance().routeDetailFromKey(10001));  // not a favourite: not cached
    // The picture is a request of its own and may arrive after the detail reply, hence the
    // waiting.
    QTRY_COMPARE(cell->routeImgView()->imageView()->contentMode(), ImageView::ContentMode::AspectFill);
    QCOMPARE(Analytics::Instance().records().last().type, QStringLiteral("page_begin"));
    QCOMPARE(Analytics::Instance().records().last().id, QStringLiteral("route_detail_page"));

    rig_->back();
    // Leaving destroys the screen, and the page's end is recorded on the way.
    QVERIFY(!screen);
    QCOMPARE(Analytics::Instance().records().last().type, QStringLiteral("page_end"));
}

void TstDetailScreen::cacheHitSendsNothing()
{
    // The title is changed so that the cached route can be told from the one the service would
    // send under the same id.
    WandeloInfoDetail cached = fullDetail(10001);
    cached.routeTitle = QStringLiteral("缓存中的线路");
    WandeloFavListLocal::Instance().addFavRouteByRouteInfo(cached);
    QVERIFY(WandeloInfoDetailCache::Instance().storeRouteDetail(cached, 10001));
    // Cleared before the screen opens, so the final count of 0 covers the opening and the return.
    rig_->service->clearRequests();

    RouteDetailViewController *screen = rig_->open(10001);
    // Checked straight after opening, without waiting: content from the cache must not depend on a
    // reply.
    QVERIFY(screen->loadFromDiskCache());
    QVERIFY(screen->telephoneBtn());  // at once
    QVERIFY(progressText(screen).isEmpty());
    QCOMPARE(screen->routeDetailTitleCell()->routeTitleView()->routeTitleLabel()->text(), cached.routeTitle);
    // The number from the cached fixture; the service's reply for this route has 02853241688.
    QCOMPARE(screen->telephoneBtn()->title(), QStringLiteral("01066668888"));
    QCOMPARE(screen->routeFavStatus(), 1);
    QVERIFY(favouriteSelected(screen));
    QCOMPARE(screen->routeDetailView()->numberOfSections(), 6);

    // Shown again when it reappears, still from the cache.
    rig_->nav->pushViewController(new ViewController, false);
    rig_->settle();
    rig_->back();
    QCOMPARE(screen->routeDetailTitleCell()->routeTitleView()->routeTitleLabel()->text(), cached.routeTitle);
    // Waits for a request that might still be on its way; without this the count could be taken
    // too early.
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->service->requests().size(), 0);
}

// A reply that names another route id (here an online favourite, so it is cached) is kept
// under the id the screen was opened with: opening that route again finds it and sends nothing.
void TstDetailScreen::replyCachedUnderTheOpenedId()
{
    const QByteArray body = TestData::read(QStringLiteral("detail"), QStringLiteral("full_reply.json"));
    // Replaces the service's answer for whatever id is asked. The body is captured by value
    // because the handler is called later and may outlive this scope.
    rig_->service->registerMethod(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"),
                                  [body](const StandInCall &) { return StandInReply::raw(200, body, "application/json"); });

    RouteDetailViewController *screen = rig_->shown(10001);
    QVERIFY(screen);
    QVERIFY(screen->telephoneBtn());
    // The screen shows the reply's own id 1234, although it was opened with 10001.
    QCOMPARE(screen->routeInfoDetail().routeId, 1234);
    QCOMPARE(screen->routeFavStatus(), 2);
    // The cache is asked by the id the list knows. Stored under 1234, the route would be requested
    // again at each opening from the list.
    QVERIFY(WandeloInfoDetailCache::Instance().routeDetailFromKey(10001));
    QVERIFY(!WandeloInfoDetailCache::Instance().routeDetailFromKey(1234));

    rig_->back();
    rig_->service->clearRequests();
    RouteDetailViewController *again = rig_->open(10001);
    QVERIFY(again->loadFromDiskCache());
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->count("xianlu_show"), 0);
}

// A row gives the fault to set, the route to open and the expected overlay. An invalid QVariant
// means no fault, so the service answers by itself.
void TstDetailScreen::replyCodes_data()
{
    QTest::addColumn<QVariant>("fault");
    QTest::addColumn<int>("routeId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");  // empty: none
    // A column of type QVariant needs the fault wrapped; the helper does that for the rows that
    // differ in the code alone.
    auto code = [](int n) { return QVariant::fromValue(StandInFault::errorCode(n)); };
    // The one code that offers a button, since trying again can help after a time-out.
    QTest::newRow("203") << code(203) << 10001 << QStringLiteral("网络连接超时，请刷新重试") << QStringLiteral("刷新");
    QTest::newRow("204, no such route") << QVariant() << 999 << QStringLiteral("请求的线路不存在") << QString();
    QTest::newRow("205") << code(205) << 10001 << QStringLiteral("请求的线路不存在") << QString();
    QTest::newRow("206") << code(206) << 10001 << QStringLiteral("价格类型不存在") << QString();
    QTest::newRow("207") << code(207) << 10001 << QStringLiteral("该线路已过期") << QString();
    QTest::newRow("208") << code(208) << 10001 << QStringLiteral("价格列表不存在") << QString();
    // A code without a text of its own is shown with its number, and so is 102 in the next row.
    QTest::newRow("999") << code(999) << 10001 << QStringLiteral("请求线路返回未知值(999)") << QString();
    QTest::newRow("102") << code(102) << 10001 << QStringLiteral("请求线路返回未知值(102)") << QString();
    // These bodies contain no code at all, so a negative number takes its place: -7770 for an
    // empty body and -7771, in the next row, for one that is not JSON.
    QTest::newRow("empty body") << QVariant::fromValue(StandInFault::emptyBody()) << 10001
                                << QStringLiteral("请求线路返回未知值(-7770)") << QString();
    QTest::newRow("not JSON") << QVariant::fromValue(StandInFault::notJson()) << 10001
                              << QStringLiteral("请求线路返回未知值(-7771)") << QString();
}

void TstDetailScreen::replyCodes()
{
    QFETCH(QVariant, fault);
    QFETCH(int, routeId);
    QFETCH(QString, text);
    QFETCH(QString, button);
    if (fault.isValid())
        rig_->service->setFault(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), fault.value<StandInFault>());
    // shown() succeeds here because the notice ends the waiting.
    RouteDetailViewController *screen = rig_->shown(routeId);
    QVERIFY(screen);
    UINoticeView *notice = Rig::notice(screen);
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    // The status is the same for every row, so just the text and the button tell the codes apart.
    QCOMPARE(notice->status(), NoticeRouteExpired);
    QCOMPARE(notice->textLabel()->text(), text);
    // No button is treated as an empty title, which lets one comparison cover both kinds of row.
    QCOMPARE(notice->button() ? notice->button()->title() : QString(), button);
    // The preview goes as well: not even the title section stays under the notice.
    QCOMPARE(screen->routeDetailView()->numberOfSections(), 0);
    QVERIFY(!screen->telephoneBtn());  // no bottom bar
    QVERIFY(progressText(screen).isEmpty());
    QVERIFY(hasLogLine(QStringLiteral("RespondData Parse Failed! url=")));
    // The screen does not try again by itself.
    QCOMPARE(rig_->count("xianlu_show"), 1);
}

void TstDetailScreen::timeOutCodeOffersRefresh()
{
    // The code is given for one request, so the refresh gets a proper reply.
    rig_->service->setFault(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), StandInFault::errorCode(203), 1);
    RouteDetailViewController *screen = rig_->shown(10003);
    QVERIFY(screen);
    UINoticeView *notice = Rig::notice(screen);
    QVERIFY(notice && notice->button());
    // The second request is delayed for the sake of the progress text, which would otherwise be
    // gone before it could be compared.
    rig_->service->setFault(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), StandInFault::delay(300), 1);
    QVERIFY(UiTestTools::click(notice->button()));
    QCOMPARE(progressText(screen), QStringLiteral("加载中..."));
    // Waits for the call button and not with Rig::answered(), which a notice would end as well.
    QVERIFY(QTest::qWaitFor([screen] { return screen->telephoneBtn() != nullptr; }, 10000));
    QCOMPARE(rig_->count("xianlu_show"), 2);
    QVERIFY(!Rig::notice(screen));
    QCOMPARE(screen->routeDetailView()->numberOfSections(), int(screen->routeInfoDetail().routeGroupTypeInfo.size()));
}

void TstDetailScreen::transportFailure()
{
    rig_->service->setFault(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), StandInFault::closeConnection(), 1);
    RouteDetailViewController *screen = rig_->shown(10003);
    QVERIFY(screen);
    UINoticeView *notice = Rig::notice(screen);
    QVERIFY(notice);
    // A lost connection has a status of its own and does not share the one of the reply codes.
    QCOMPARE(notice->status(), NoticeNetworkFailure);
    QVERIFY(notice->button());
    QCOMPARE(notice->button()->title(), QStringLiteral("刷新"));
    QCOMPARE(screen->routeDetailView()->numberOfSections(), 0);
    QVERIFY(hasLogLine(QStringLiteral("RequestFailed <RouteDetailInfo> : error=")));

    // The connection is closed for one request, so this second one goes through and the sections
    // take the place of the notice.
    QVERIFY(UiTestTools::click(notice->button()));
    QVERIFY(QTest::qWaitFor([screen] { return screen->telephoneBtn() != nullptr; }, 10000));
    QVERIFY(!Rig::notice(screen));
    QVERIFY(screen->routeDetailView()->numberOfSections() > 1);
}

void TstDetailScreen::expiredRoute()
{
    int logins = 0;
    // Counts the calls and opens nothing; a press that got as far as asking for a login would show
    // in the counter.
    RouteDetailHandOver::Instance().setLoginForm([&logins](RouteDetailViewController *, int, const QString &) {
        ++logins;
        return nullptr;
    });
    RouteDetailViewController *screen = rig_->shown(10010);  // divisible by 11
    QVERIFY(screen);
    // An expired route that still comes with its details: the reply is a normal one and carries a
    // flag. Code 207 in replyCodes() is the other case, with an overlay and no content.
    QVERIFY(screen->routeInfoDetail().routeExpired);
    QVERIFY(!Rig::notice(screen));
    QVERIFY(screen->routeDetailView()->numberOfSections() > 1);
    QCOMPARE(screen->bookingBtn()->title(), QStringLiteral("该线路已过期"));
    QVERIFY(UiTestTools::click(screen->bookingBtn()));
    // Gives a login form, a notice or a request the time to appear before the test states that
    // none did.
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(logins, 0);
    QVERIFY(NoticeRecorder::Instance().texts().isEmpty());
    QVERIFY(!screen->presentedViewController());
}

void TstDetailScreen::favouritesLoggedOut()
{
    RouteDetailViewController *screen = rig_->shown(10003);
    QVERIFY(screen);
    auto &local = WandeloFavListLocal::Instance();

    QVERIFY(UiTestTools::click(screen->addToFavBtn()));
    // Without a login the favourite is made on the device within the click, so nothing here waits.
    QCOMPARE(screen->routeFavStatus(), 1);
    QVERIFY(favouriteSelected(screen));
    QVERIFY(local.favoriteByRouteID(10003));
    QCOMPARE(local.favoriteByRouteID(10003)->favStatus, int(WandeloFav::StatusLocal));
    // Adding also stores the detail, which lets the route be opened later without the service;
    // removing takes it out of the cache again.
    const auto cached = WandeloInfoDetailCache::Instance().routeDetailFromKey(10003);
    QVERIFY(cached);
    QCOMPARE(cached->routeTitle, screen->routeInfoDetail().routeTitle);
    QCOMPARE(NoticeRecorder::Instance().entries().last().text, QStringLiteral("收藏成功"));
    QCOMPARE(NoticeRecorder::Instance().entries().last().duration, 1.0);

    QVERIFY(UiTestTools::click(screen->addToFavBtn()));
    QCOMPARE(screen->routeFavStatus(), 0);
    QVERIFY(!favouriteSelected(screen));
    QVERIFY(!local.favoriteByRouteID(10003));
    QVERIFY(!WandeloInfoDetailCache::Instance().routeDetailFromKey(10003));
    QCOMPARE(NoticeRecorder::Instance().entries().last().text, QStringLiteral("取消收藏成功"));
    // Stays 0, since a favourite that was never uploaded leaves nothing to remove online.
    QCOMPARE(local.favNeedToRemoveDelay(), 0);
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->count("add_fav") + rig_->count("cancel_fav"), 0);
}

void TstDetailScreen::favouritesLoggedIn()
{
    QVERIFY(rig_->logIn());
    RouteDetailViewController *screen = rig_->shown(10003);
    QVERIFY(screen);
    auto &local = WandeloFavListLocal::Instance();
    // Any value but 0 would do: it shows that adding a favourite clears a removal that was still
    // noted.
    local.setFavNeedToRemoveDelay(777);

    QVERIFY(UiTestTools::click(screen->addToFavBtn()));
    QCOMPARE(local.favNeedToRemoveDelay(), 0);
    QCOMPARE(NoticeRecorder::Instance().entries().last().text, QStringLiteral("收藏成功"));
    // The click makes a device favourite first, and the reply to the upload turns it into an
    // uploaded one, so this waits for the change.
    QTRY_COMPARE(local.favoriteByRouteID(10003)->favStatus, int(WandeloFav::StatusUploaded));
    QCOMPARE(local.favoriteByRouteID(10003)->relatedUIDs, QList<int>{1001});
    const auto adds = rig_->service->requests(QStringLiteral("ios_account"), QStringLiteral("add_fav"));
    QCOMPARE(adds.size(), 1);
    QCOMPARE(adds.first().queryValue(QStringLiteral("line_id")), QStringLiteral("10003"));
    // The service hands out the id, so it is read from there and then expected in the screen's
    // detail and in the cached copy, from where a later opening takes it.
    const int favId = rig_->service->state<StandInFavorites>().favIdOf(1001, 10003);
    QVERIFY(favId > 0);
    QCOMPARE(screen->routeInfoDetail().routeFavID, favId);
    QCOMPARE(screen->routeFavStatus(), 2);
    QCOMPARE(WandeloInfoDetailCache::Instance().routeDetailFromKey(10003)->routeFavID, favId);

    QVERIFY(UiTestTools::click(screen->addToFavBtn()));
    // The removal shows on the device at once, before the service has heard of it.
    QCOMPARE(screen->routeFavStatus(), 0);
    QVERIFY(!favouriteSelected(screen));
    // Notes the route id, not the favourite id, which the screen's detail has already dropped.
    QCOMPARE(local.favNeedToRemoveDelay(), 10003);
    QCOMPARE(screen->routeInfoDetail().routeFavID, 0);
    QVERIFY(!local.favoriteByRouteID(10003));
    QVERIFY(!WandeloInfoDetailCache::Instance().routeDetailFromKey(10003));
    QCOMPARE(NoticeRecorder::Instance().entries().last().text, QStringLiteral("取消收藏成功"));
    QTRY_COMPARE(rig_->count("cancel_fav"), 1);
    // The request still names the favourite id, so the id has to be taken before the detail is
    // reset to 0.
    QCOMPARE(rig_->service->requests(QStringLiteral("ios_account"), QStringLiteral("cancel_fav")).first().queryValue(QStringLiteral("fav_id")),
             QString::number(favId));
    // The request has been counted when it arrived; the service's list is checked as well, and may
    // change a moment later.
    QTRY_COMPARE(rig_->service->state<StandInFavorites>().favIdOf(1001, 10003), 0);
}

// The seeded online favourite 501 of route 10002: its reply is cached although the route is no
// device favourite; opened again from the cache, removing it cancels 501 online, and the button
// stays unselected when a modal screen closes over it.
void TstDetailScreen::onlineFavouriteOpenedFromTheCache()
{
    QVERIFY(rig_->logIn());
    RouteDetailViewController *first = rig_->shown(10002);
    QVERIFY(first);
    QCOMPARE(first->routeFavStatus(), 2);
    QVERIFY(favouriteSelected(first));
    // The route is a favourite for the service alone, so its cached detail cannot have come from
    // the device list.
    QVERIFY(!WandeloFavListLocal::Instance().favoriteByRouteID(10002));
    QCOMPARE(WandeloInfoDetailCache::Instance().routeDetailFromKey(10002)->routeFavID, 501);
    rig_->back();

    ViewController *bookingForm = nullptr;
    // Keeps the form so that the test can close it later; the screen that presents it decides over
    // its life.
    RouteDetailHandOver::Instance().setBookingForm([&bookingForm](const WandeloInfoDetail &) {
        bookingForm = new ViewController;
        return bookingForm;
    });
    // The opening from the cache sends nothing, so after this the first recorded request is the
    // cancel.
    rig_->service->clearRequests();
    RouteDetailViewController *screen = rig_->open(10002);
    QVERIFY(screen->loadFromDiskCache());
    QVERIFY(favouriteSelected(screen));
    QVERIFY(UiTestTools::click(screen->addToFavBtn()));
    QTRY_COMPARE(rig_->count("cancel_fav"), 1);
    QCOMPARE(rig_->service->requests().first().queryValue(QStringLiteral("fav_id")), QStringLiteral("501"));
    QTRY_COMPARE(rig_->service->state<StandInFavorites>().favIdOf(1001, 10002), 0);

    QVERIFY(UiTestTools::click(screen->bookingBtn()));
    rig_->settle();
    QVERIFY(bookingForm);
    // Closing the form brings the detail screen back on screen. If it took its state from the
    // cached reply then, favourite 501 would appear selected again.
    bookingForm->dismissViewControllerAnimated(false);
    rig_->settle();
    QVERIFY(!screen->presentedViewController());
    QCOMPARE(screen->routeFavStatus(), 0);
    QVERIFY(!favouriteSelected(screen));
    QCOMPARE(rig_->count("xianlu_show"), 0);
    QCOMPARE(rig_->count("cancel_fav"), 1);
}

void TstDetailScreen::refusedUploadKeepsDeviceFavourite()
{
    QVERIFY(rig_->logIn());
    RouteDetailViewController *screen = rig_->shown(10003);
    QVERIFY(screen);
    // Set after the screen has loaded and for one request, so it meets the upload.
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("add_fav"), StandInFault::errorCode(102), 1);
    QVERIFY(UiTestTools::click(screen->addToFavBtn()));
    QTRY_COMPARE(rig_->count("add_fav"), 1);
    // The count above only shows that the request arrived. The refusal has to reach the screen
    // before the state is worth comparing.
    QVERIFY(rig_->waitUntilQuiet());
    auto &local = WandeloFavListLocal::Instance();
    // A refused upload does not undo the click: the favourite stays on the device, with no user
    // attached and no online id.
    QCOMPARE(local.favoriteByRouteID(10003)->favStatus, int(WandeloFav::StatusLocal));
    QVERIFY(local.favoriteByRouteID(10003)->relatedUIDs.isEmpty());
    QCOMPARE(screen->routeInfoDetail().routeFavID, 0);
    QCOMPARE(screen->routeFavStatus(), 1);

    // Nothing to cancel online: the removal sends nothing.
    QVERIFY(UiTestTools::click(screen->addToFavBtn()));
    QVERIFY(rig_->waitUntilQuiet());
    QCOMPARE(rig_->count("cancel_fav"), 0);
    QVERIFY(!local.favoriteByRouteID(10003));
}

void TstDetailScreen::removedBeforeTheAddReply()
{
    QVERIFY(rig_->logIn());
    RouteDetailViewController *screen = rig_->shown(10003);
    QVERIFY(screen);
    // Keeps the reply back long enough for the second click to come before it.
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("add_fav"), StandInFault::delay(300), 1);
    QVERIFY(UiTestTools::click(screen->addToFavBtn()));
    QVERIFY(UiTestTools::click(screen->addToFavBtn()));
    QCOMPARE(screen->routeFavStatus(), 0);
    // A cancel needs the favourite id, and that comes with the delayed reply. The removal is
    // therefore remembered and sent as soon as the id is known.
    QCOMPARE(rig_->count("cancel_fav"), 0);  // no favourite id yet
    QTRY_COMPARE(rig_->count("cancel_fav"), 1);
    // The list also has three entries before the add takes effect, so this comparison says
    // something only after the cancel has been seen.
    QTRY_COMPARE(rig_->service->state<StandInFavorites>().list(1001).size(), 3);  // only the seeded ones
    QCOMPARE(rig_->service->state<StandInFavorites>().favIdOf(1001, 10003), 0);
    // The late reply reports a successful upload, yet it must not bring the favourite back in the
    // status, the button, the detail or the cache.
    QCOMPARE(screen->routeFavStatus(), 0);
    QVERIFY(!favouriteSelected(screen));
    QCOMPARE(screen->routeInfoDetail().routeFavID, 0);
    QVERIFY(!WandeloInfoDetailCache::Instance().routeDetailFromKey(10003));
}

void TstDetailScreen::lateRepliesReachNoGoneScreen()
{
    QVERIFY(rig_->logIn());  // the token is there: the detail request goes out at once
    rig_->service->setFault(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), StandInFault::delay(300), 1);
    QPointer<RouteDetailViewController> screen = rig_->open(10003);
    QVERIFY(!progressText(screen).isEmpty());
    // The screen must not be left before the request has reached the service, or there would be no
    // late reply to test.
    QVERIFY(rig_->waitForCount(QStringLiteral("ios_xianlu"), QStringLiteral("xianlu_show"), 1));  // on its way
    rig_->back();
    QVERIFY(!screen);
    QVERIFY(rig_->waitUntilQuiet());  // the reply's time has come and gone
    // Neither a parse failure nor a transport failure may be logged: a reply for a closed screen
    // is dropped, not handled as an error.
    QVERIFY(!hasLogLine(QStringLiteral("RespondData Parse Failed")));
    QVERIFY(!hasLogLine(QStringLiteral("RequestFailed <RouteDetailInfo>")));

    // The delay was used up by the first request, so this opening is answered normally.
    screen = rig_->shown(10003);
    QVERIFY(screen);
    rig_->service->setFault(QStringLiteral("ios_account"), QStringLiteral("add_fav"), StandInFault::delay(300), 1);
    QVERIFY(UiTestTools::click(screen->addToFavBtn()));
    rig_->back();
    QVERIFY(!screen);
    // The upload is sent although the screen was left directly after the click.
    QTRY_COMPARE(rig_->count("add_fav"), 1);
    QVERIFY(rig_->waitUntilQuiet());
    // Nobody heard the upload: the device favourite stays as it was made.
    QCOMPARE(WandeloFavListLocal::Instance().favoriteByRouteID(10003)->favStatus, int(WandeloFav::StatusLocal));
}

void TstDetailScreen::callSheet_data()
{
    QTest::addColumn<QString>("number");  // "-" for an agency without it
    QTest::addColumn<QString>("dialled");  // empty: the sheet offers only "取消"
    QTest::newRow("digits") << QStringLiteral("01066668888") << QStringLiteral("tel:01066668888");
    // A "#" would begin the fragment of a URL and cut the number short, so it is written as %23.
    // The other dial characters can stay as they are.
    QTest::newRow("dial characters") << QStringLiteral("+86-10-6666,8888;1#*") << QStringLiteral("tel:+86-10-6666,8888;1%23*");
    QTest::newRow("no number") << QStringLiteral("-") << QString();
    QTest::newRow("empty number") << QString() << QString();
    // Text that is no number gets no call button, so nothing can be opened from it.
    QTest::newRow("words") << QStringLiteral("请致电总部") << QString();
    QTest::newRow("an address") << QStringLiteral("//evil.example/x") << QString();
    // The button shows the number as the agency wrote it; the blanks are left out in the dialled
    // address alone.
    QTest::newRow("blanks between digit groups") << QStringLiteral("010 6512 3456") << QStringLiteral("tel:01065123456");
    // Dial characters alone are not enough, at least one digit is needed.
    QTest::newRow("no digit") << QStringLiteral("+-#") << QString();
}

void TstDetailScreen::callSheet()
{
    QFETCH(QString, number);
    QFETCH(QString, dialled);
    WandeloInfoDetail detail = fullDetail(10003);
    // "-" becomes a null string and the "empty number" row an empty one; both have to give a sheet
    // without a call button.
    detail.travelAgency->tAgencyRealTel = number == QLatin1String("-") ? QString() : number;
    // The detail goes into the cache, so the screen opens with this number and without asking the
    // service.
    WandeloFavListLocal::Instance().addFavRouteByRouteInfo(detail);
    QVERIFY(WandeloInfoDetailCache::Instance().storeRouteDetail(detail, 10003));
    RouteDetailViewController *screen = rig_->open(10003);
    QVERIFY(UiTestTools::click(screen->telephoneBtn()));
    ActionSheet *sheet = shownSheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->title(), QStringLiteral("是否要拨打电话"));
    if (dialled.isEmpty()) {
        QCOMPARE(sheetButtons(sheet), QStringList{QStringLiteral("取消")});
        pressSheetButton(sheet, QStringLiteral("取消"));
        QVERIFY(rig_->waitUntilQuiet());
        // Pressing "取消" opens no address.
        QVERIFY(rig_->opened.isEmpty());
        return;
    }
    // The button has the number as its title, and the same text is used to press it.
    QCOMPARE(sheetButtons(sheet), (QStringList{number, QStringLiteral("取消")}));
    QCOMPARE(sheet->destructiveButtonIndex(), 0);
    pressSheetButton(sheet, number);
    // The rig records the addresses instead of opening them; the exact list shows that one press
    // dials once.
    QTRY_COMPARE(rig_->opened, QStringList{dialled});
    QCOMPARE(eventCount(QStringLiteral("call_travel_agency"), QStringLiteral("线路详情")), 1);

    // A device that cannot dial says so.
    UrlOpener::Instance().setBackend([](const QUrl &) { return false; });
    // Cleared so that the list compared below holds the notices of this press alone.
    NoticeRecorder::Instance().clear();
    QVERIFY(UiTestTools::click(screen->telephoneBtn()));
    pressSheetButton(shownSheet(), number);
    QCOMPARE(NoticeRecorder::Instance().texts(), QStringList{QStringLiteral("无法拨打电话")});
}

void TstDetailScreen::bookingThroughTheLoginForm()
{
    QPointer<LoginFormStandIn> login;
    // The form is kept in a QPointer because it is destroyed when it closes, and each press of the
    // button makes a new one.
    RouteDetailHandOver::Instance().setLoginForm([&login](RouteDetailViewController *screen, int tag, const QString &notice) {
        login = new LoginFormStandIn(screen, tag, notice);
        return login.data();
    });
    int bookingForms = 0;
    // Counts the forms and puts the route's title on them, so the test can see that the right
    // detail was handed over.
    RouteDetailHandOver::Instance().setBookingForm([&bookingForms](const WandeloInfoDetail &detail) {
        ++bookingForms;
        auto *form = new ViewController;
        form->setTitle(detail.routeTitle);
        return form;
    });
    RouteDetailViewController *screen = rig_->shown(10003);
    QVERIFY(screen);

    // Cancelled login: the notice, no booking form.
    QVERIFY(UiTestTools::click(screen->bookingBtn()));
    rig_->settle();
    QVERIFY(login);
    QCOMPARE(login->notice(), QStringLiteral("请登录后操作"));
    // The form is not presented bare but inside a navigation stack of its own.
    QVERIFY(qobject_cast<NavigationController *>(screen->presentedViewController()));
    login->cancel();
    rig_->settle();
    QCOMPARE(NoticeRecorder::Instance().entries().last().text, QStringLiteral("请登录后再预定"));
    QCOMPARE(NoticeRecorder::Instance().entries().last().duration, 1.0);
    // A cancelled login ends the booking; the screen does not remember it for a later login.
    QCOMPARE(bookingForms, 0);

    // Login: the booking form opens once the login form has closed, once.
    QVERIFY(UiTestTools::click(screen->bookingBtn()));
    rig_->settle();
    login->succeed();
    rig_->settle();
    // The booking form cannot be presented while the login form still closes, so it is counted
    // after the transitions have settled.
    QCOMPARE(bookingForms, 1);
    auto *bookingNav = qobject_cast<NavigationController *>(screen->presentedViewController());
    QVERIFY(bookingNav);
    QCOMPARE(bookingNav->topViewController()->title(), screen->routeInfoDetail().routeTitle);
    // Exactly one although the button was pressed twice: the event belongs to opening the booking
    // form, not to the press.
    QCOMPARE(eventCount(QStringLiteral("create_order"), QStringLiteral("开始预定")), 1);
    bookingNav->topViewController()->dismissViewControllerAnimated(false);
    rig_->settle();
    // The screen appears again when the booking form closes. The request remembered for the login
    // has to be used up by then, or the form would open a second time.
    QCOMPARE(bookingForms, 1);

    // Logged in now: straight to the booking form.
    QVERIFY(UiTestTools::click(screen->bookingBtn()));
    rig_->settle();
    QCOMPARE(bookingForms, 2);
}

// Until the booking form, the login form and sharing exist, their buttons do what the screen
// does without them, and nothing breaks.
void TstDetailScreen::bookingWithoutLaterScreens()
{
    RouteDetailViewController *screen = rig_->shown(10003);
    QVERIFY(screen);
    QVERIFY(UiTestTools::click(screen->bookingBtn()));
    rig_->settle();
    // With no login form to show, the press ends like a cancelled login, with the same notice.
    QCOMPARE(NoticeRecorder::Instance().texts(), QStringList{QStringLiteral("请登录后再预定")});
    QVERIFY(!screen->presentedViewController());

    Config::Instance().setLogined(true);
    QVERIFY(UiTestTools::click(screen->bookingBtn()));
    QVERIFY(UiTestTools::click(screen->shareBtn()));
    rig_->settle();
    QVERIFY(!screen->presentedViewController());
    // No booking form came, so no started order is recorded either.
    QCOMPARE(eventCount(QStringLiteral("create_order"), QStringLiteral("开始预定")), 0);

    // Holds the address of the detail that is passed on. The comparison shows that the sheet gets
    // a reference to the screen's own detail and not to a copy.
    const WandeloInfoDetail *shared = nullptr;
    RouteDetailHandOver::Instance().setShareSheet([&shared](ViewController *, const WandeloInfoDetail &detail) {
        shared = &detail;
        return true;
    });
    QVERIFY(UiTestTools::click(screen->shareBtn()));
    QCOMPARE(shared, &screen->routeInfoDetail());
}

void TstDetailScreen::favouriteHintOnce()
{
    // The rig has switched the hint off, so it is switched on here, before the route opens.
    Config::Instance().setNeedShowFavoriteIntro(true);
    RouteDetailViewController *screen = rig_->shown(10003);
    QVERIFY(screen);
    RouteDetailFavoriteIntroView *hint = RouteDetailFavoriteIntroView::current();
    QVERIFY(hint);
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->geometry(), rig_->window->rect());
    // The picture begins at the window's corner; isNull() on a point means that both coordinates
    // are 0.
    QVERIFY(hint->findChild<ImageView *>()->geometry().topLeft().isNull());

    QVERIFY(UiTestTools::click(hint));
    QVERIFY(!Config::Instance().needShowFavoriteIntro());
    // Stored as the text "YES", not as a boolean, so a reader of this key has to compare with that
    // text.
    QCOMPARE(AppContext::instance().defaults().value(QStringLiteral("hadShowIntroFavorite")).toString(), QStringLiteral("YES"));
    // The setting changes with the click, while the view itself may need a moment to go.
    QTRY_VERIFY(!RouteDetailFavoriteIntroView::current());

    rig_->back();
    RouteDetailViewController *again = rig_->shown(10001);
    QVERIFY(again);
    // Gives the hint the time to come before the test states that it did not, and this on another
    // route than the first.
    QVERIFY(rig_->waitUntilQuiet());
    QVERIFY(!RouteDetailFavoriteIntroView::current());

    // The next run of the program reads the key: no hint there either.
    rig_->ctx->rebuild();
    QVERIFY(!Config::Instance().needShowFavoriteIntro());
}

// Headers and rows of the sections: positions from top to bottom, opening one scrolls its body
// to the top of the table, and the table's pull-down stops at 30.
void TstDetailScreen::sectionsOnTheScreen()
{
    RouteDetailViewController *screen = rig_->shown(10001);
    QVERIFY(screen);
    TableView *table = screen->routeDetailView();
    const QList<int> codes = screen->routeInfoDetail().routeGroupTypeInfo;
    QCOMPARE(codes, (QList<int>{0, 1, 2, 4, 3, 5}));
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so 1 is added to get
    // the edge. The table ends where the bar of 40 begins.
    QCOMPARE(table->geometry().bottom() + 1, screen->height() - 40);
    QCOMPARE(screen->telephoneBtn()->parentWidget()->geometry(), QRect(0, screen->height() - 40, screen->width(), 40));
    // 0 marks the topmost title, 1 those in between and 2 the last one. The title section has no
    // such bar, so section i takes entry i - 1.
    const QList<int> positions{0, 1, 1, 1, 2};
    for (int i = 1; i < codes.size(); ++i) {
        RouteDetailGroupMgr *manager = screen->groupManager(codes.at(i));
        QCOMPARE(manager->groupTitleView()->position(), positions.at(i - 1));
        QCOMPARE(table->rectForHeaderInSection(i).height(), 41);
        // The section is as high as its header of 41, so a closed body takes no room.
        QCOMPARE(table->rectForSection(i).height(), 41);  // closed
    }

    RouteDetailGroupMgr *itinerary = screen->groupManager(WandeloInfoDetail::GroupSchedule);
    QVERIFY(itinerary);
    QVERIFY(UiTestTools::click(itinerary->groupTitleView()->backgroundBtn()));
    // The final height is known right after the click, while the row is still growing towards it.
    const int open = itinerary->currentGroupInfoViewHeight();
    QVERIFY(open > 200);
    // The row grows to its height in the table's animation; the section's title comes to the top.
    QVERIFY(table->isAnimatingUpdates());
    // Must be read before events are handled again, because it checks that the growth has not
    // already jumped to its end.
    QVERIFY(table->rectForSection(2).height() < 41 + open);
    QTRY_COMPARE(table->rectForSection(2).height(), 41 + open);
    // The title reaches the top only if enough content follows. With a section top of 300 and a
    // largest offset of 250 the table stops at 250, hence the minimum.
    QTRY_COMPARE(table->contentOffset().y(), std::min(table->rectForSection(2).top(), table->maximumOffset().y()));
    QVERIFY(itinerary->groupInfoView()->isVisible());

    // Closed again: the row shrinks until it takes no room.
    QVERIFY(UiTestTools::click(itinerary->groupTitleView()->backgroundBtn()));
    QVERIFY(table->rectForSection(2).height() > 41);
    QTRY_COMPARE(table->rectForSection(2).height(), 41);
    // The body stays visible while the row shrinks and is hidden at the end.
    QTRY_VERIFY(!itinerary->groupInfoView()->isVisible());

    table->setContentOffset(QPoint(0, -80));
    // An offset of -80 is cut to -30, the furthest the content may be pulled down.
    QCOMPARE(table->contentOffset().y(), -30);
}

// The full detail with every body taller than the screen (the agency's rows are fixed).
static WandeloInfoDetail tallDetail(int routeId)
{
    WandeloInfoDetail d = fullDetail(routeId);
    // Joins 60 copies of the features text without a separator, which gives one long paragraph
    // that still begins with the same words.
    d.routeSpecial = QStringList(60, d.routeSpecial).join(QString());
    // A copy and not a reference, since appending to the list may move its elements.
    const RouteSchedule day = d.routeSchedule.first();
    // The fixture has days 1 and 2; six more make eight, each with its own day number.
    for (int index = 3; index <= 8; ++index) {
        d.routeSchedule.append(day);
        d.routeSchedule.last().scheduleDayIndex = index;
    }
    // Copies again: appending the growing list to itself would double it with each round. This way
    // the two price explanations become 2 + 6 × 2 = 14.
    const QList<RouteBookGuide> guides = d.routeBookGuide;
    const QList<RoutePriceDetail> prices = d.routePriceDetail;
    for (int i = 0; i < 6; ++i) {
        d.routeBookGuide.append(guides);
        d.routePriceDetail.append(prices);
    }
    // Sets up the section list again for the changed content.
    d.setupGroupTypes();
    return d;
}

// The topmost line of text in a section's body, in the coordinates of the table's viewport.
static QRect firstBodyLine(RouteDetailGroupMgr *manager, TableView *table, QString *text)
{
    QLabel *first = nullptr;
    for (QLabel *label : manager->groupInfoView()->contentPlaceView()->findChildren<QLabel *>())
        if (!label->text().isEmpty() && (!first || label->y() < first->y()))
            first = label;
    if (!first)
        return {};
    *text = first->text();
    // Mapped to the viewport, so the scroll offset is already contained and the result can be
    // compared with the pinned title.
    return {first->mapTo(table->viewport(), QPoint(0, 0)), first->size()};
}

// Opening a section scrolls its body up under the title bar that stays pinned at the top: the
// body's first line must show below that bar, not under it, on both screen sizes and also for
// the last section, which the table cannot scroll all the way up.
void TstDetailScreen::openedBodyStartsBelowItsPinnedTitle_data()
{
    // The screen size is stored as a number and turned back into its enum in the test.
    QTest::addColumn<int>("screenKind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("firstLine");
    const QList<std::pair<DeviceProfile::Kind, const char *>> screens{{DeviceProfile::Kind::Phone480, "320x480"},
                                                                      {DeviceProfile::Kind::Phone568, "320x568"}};
    const QList<std::tuple<int, const char *, QString>> sections{
        {WandeloInfoDetail::GroupSpecial, "features", QStringLiteral("漫步鼓浪屿")},
        {WandeloInfoDetail::GroupSchedule, "itinerary", QStringLiteral("第1天【北京—厦门】")},
        {WandeloInfoDetail::GroupBookGuide, "booking guide", QStringLiteral("报名须知")},
        {WandeloInfoDetail::GroupPriceDetail, "price explanation", QStringLiteral("成人价")},
        {WandeloInfoDetail::GroupTravelAgency, "agency, the last section", QStringLiteral("春风国际旅行社")}};
    // Two screen sizes times five sections make ten rows, named after both so that a failure tells
    // which combination broke.
    for (const auto &[kind, screenName] : screens)
        for (const auto &[code, sectionName, firstLine] : sections)
            QTest::addRow("%s, %s", sectionName, screenName) << int(kind) << code << firstLine;
}

void TstDetailScreen::openedBodyStartsBelowItsPinnedTitle()
{
    QFETCH(int, screenKind);
    QFETCH(int, code);
    QFETCH(QString, firstLine);
    // init() has built a rig for the usual size already. It is dropped before the size changes,
    // since the window takes its size when it is built.
    rig_.reset();
    DeviceProfile::setCurrent(DeviceProfile::Kind(screenKind));
    rig_ = std::make_unique<Rig>();
    QVERIFY(rig_->ok);
    // Confirms that the new size took effect; otherwise both halves of the table would test the
    // same screen.
    QCOMPARE(rig_->window->height(), DeviceProfile::current().screenHeight());
    const WandeloInfoDetail detail = tallDetail(20002);
    // Stored in the cache, so the screen opens with the tall detail at once; the service is not
    // needed for it.
    QVERIFY(WandeloInfoDetailCache::Instance().storeRouteDetail(detail, detail.routeId));
    WandeloInfo item;
    item.routeID = detail.routeId;
    item.title = detail.routeTitle;

    RouteDetailViewController *screen = rig_->open(item);
    QVERIFY(screen->loadFromDiskCache());
    TableView *table = screen->routeDetailView();
    RouteDetailGroupMgr *manager = screen->groupManager(code);
    QVERIFY(manager);
    Button *bar = manager->groupTitleView()->backgroundBtn();
    QVERIFY(bar);
    QVERIFY(UiTestTools::click(bar));
    // The section number is the code's place in the list and not the code itself, as that list is
    // not in numeric order.
    const int section = int(detail.routeGroupTypeInfo.indexOf(code));
    QTRY_VERIFY(!table->isAnimatingUpdates());
    // Both waits are needed: the row must have its full height before the section's rectangle and
    // the largest offset are final, and the scrolling may end after that.
    QTRY_COMPARE(table->contentOffset().y(), std::min(table->rectForSection(section).top(), table->maximumOffset().y()));

    QString text;
    const QRect line = firstBodyLine(manager, table, &text);
    QVERIFY2(!line.isEmpty(), "the body shows a line");
    // startsWith() suffices because the features text is repeated and the expected text is just
    // its beginning.
    QVERIFY2(text.startsWith(firstLine), qPrintable(text));
    const QRect title = manager->groupTitleView()->geometry();
    QVERIFY(manager->groupTitleView()->isVisible());
    // The first free row is bottom() + 1. For a title of 41 pinned at the top that is 41, so a
    // line at 41 passes and one at 40 would be partly covered.
    QVERIFY2(line.top() >= title.bottom() + 1,
             qPrintable(QStringLiteral("line at %1, title ends at %2").arg(line.top()).arg(title.bottom() + 1)));
    // At least 20 of the line's height must fit above the table's lower edge; a body that was
    // opened but left below the screen fails here.
    QVERIFY(line.top() + 20 <= table->height());  // and the line is in view
}

// Brings the application object that the widgets need, and the generated code of the class is
// included after it because the class lives in this source file.
QTEST_MAIN(TstDetailScreen)
#include "tst_detail_screen.moc"
