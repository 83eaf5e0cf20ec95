// Sharing: the share sheet's choices for the application and for a route with the recording
// WeChat, the share editor's posts to Sina Weibo (with and without a picture, the one repeat
// after 10014, logging in first), and the application delegate's hand-over of opened
// addresses and of becoming active.
#include "user/more/MoreTestRig.h"
#include "app/WandeloAppDelegate.h"
#include "core/Config.h"
#include "core/NoticeRecorder.h"
#include "core/ShareConfigBusi.h"
#include "core/SinaWeiboHelper.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"
#include "platform/ImageCache.h"
#include "platform/ui/ActionSheet.h"
#include "support/FakeWeChatClient.h"
#include "platform/ui/Button.h"
#include "user/share/ShareHelper.h"
#include "user/share/ShareTextEditViewController.h"

#include <QPlainTextEdit>
#include <QUrlQuery>
#include <QtTest>

namespace {
// Agency id 12 and route id 345 turn up joined in the shared address: the chat test expects a path
// ending in "xianlu/12345", the agency's digits first and then the route's. Changing either id
// here means changing that address too. Called without an argument, the route has an empty
// thumbnail address.
WandeloInfoDetail route(const QString &thumb = QString())
{
    WandeloInfoDetail detail;
    detail.routeId = 345;
    detail.routeTitle = QStringLiteral("厦门鼓浪屿3日游");
    detail.routeThumbImg = thumb;
    TravelAgencySummaryInfo agency;
    agency.tAgencyId = 12;
    detail.travelAgency = agency;
    return detail;
}

// Finds the share editor only when it is on top of a navigation stack that the given controller
// presents. With nothing presented, qobject_cast gets null and gives null back, so a null result
// can be read as "no editor is open".
ShareTextEditViewController *editor(NavigationController *nav)
{
    ViewController *presented = nav->presentedViewController();
    auto *stack = qobject_cast<NavigationController *>(presented);
    return stack ? qobject_cast<ShareTextEditViewController *>(stack->topViewController()) : nullptr;
}

// Keeps recording order and duplicates. Callers lean on that when they take first() for the event
// that began the share, or last() for the one just recorded.
QStringList labels(const QString &id)
{
    QStringList out;
    for (const auto &r : Analytics::Instance().records())
        if (r.id == id)
            out << r.label;
    return out;
}

// Both picture addresses are set whatever the flag says, so a row that expects an empty picture
// shows that the flag left it out, not a lacking address. The flag bears on the application's
// picture alone: "route to moments" has it false and still gets route.png.
void useConfig(bool appWithImage, const QString &routePicture)
{
    ShareConfig config;
    config.shareAppShouldWithImg = appWithImage;
    config.shareAppImgUrl = QStringLiteral("http://p.test/app.png");
    config.shareRouteImgUrl = routePicture;
    ShareConfigBusi::Instance().setShareConfig(config);
}
}

// Each test slot builds its own MoreTestRig before it touches the shared instances. The
// comparisons with whole lists of notices and labels assume that nothing is carried over from the
// slot before.
class TestShareScreens : public QObject {
    Q_OBJECT
private slots:
    void sheetChoices_data();
    void sheetChoices();
    void routeToAWechatChatSendsTheCachedThumbnailOnly();
    void editorSendsToWechat_data();
    void editorSendsToWechat();
    void editorPostsToSinaWeibo_data();
    void editorPostsToSinaWeibo();
    void editorLogsInFirstThenPostsTextAlone();
    void openedAddressesGoToSinaWeiboFirst();
};

void TestShareScreens::sheetChoices_data()
{
    QTest::addColumn<bool>("shareRoute");
    QTest::addColumn<bool>("appWithImage");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("editorType");     // -1: no editor
    QTest::addColumn<QString>("editorPicture");
    QTest::addColumn<int>("wechatAnswers");
    QTest::newRow("app to weibo with picture") << false << true << "新浪微博" << 0 << "http://p.test/app.png" << 0;
    QTest::newRow("app to weibo without picture") << false << false << "新浪微博" << 0 << "" << 0;
    QTest::newRow("app to a chat") << false << true << "微信好友" << 2 << "http://p.test/app.png" << 0;
    QTest::newRow("app to moments") << false << false << "微信朋友圈" << 3 << "" << 0;
    QTest::newRow("route to weibo") << true << true << "新浪微博" << 0 << "http://p.test/route.png" << 0;
    // The one choice that shares without an editor: the route goes to the chat at once, so one
    // answer is counted. The same button for the application opens the editor with type 2 instead.
    QTest::newRow("route to a chat") << true << true << "微信好友" << -1 << "" << 1;
    QTest::newRow("route to moments") << true << false << "微信朋友圈" << 3 << "http://p.test/route.png" << 0;
    QTest::newRow("cancel") << true << true << "取消" << -1 << "" << 0;
}

void TestShareScreens::sheetChoices()
{
    QFETCH(bool, shareRoute);
    QFETCH(bool, appWithImage);
    QFETCH(QString, button);
    QFETCH(int, editorType);
    QFETCH(QString, editorPicture);
    QFETCH(int, wechatAnswers);
    MoreTestRig rig;
    FakeWeChatClient *wechat = FakeWeChatClient::install();
    useConfig(appWithImage, QStringLiteral("http://p.test/route.png"));
    ViewController *screen = rig.nav()->topViewController();
    if (shareRoute)
        ShareHelper::Instance().showActionSheetInViewCtrller(screen, route());
    else
        ShareHelper::Instance().showActionSheetInViewCtrllerToShareApp(screen);
    // last() must not be called on an empty list, so this line relies on the sheet being up as
    // soon as the ShareHelper call returns.
    ActionSheet *sheet = ActionSheet::visibleSheets().last();
    QCOMPARE(sheet->title(), QStringLiteral("分享到"));
    QCOMPARE(sheet->buttonTitleAtIndex(0), QStringLiteral("新浪微博"));
    QCOMPARE(sheet->buttonTitleAtIndex(3), QStringLiteral("取消"));
    QVERIFY(MoreTestRig::pressSheetButton(button));
    // Waits for the sheet to go before looking for an editor. In the rows that expect none, a
    // check made too early would pass whatever opened afterwards.
    QTRY_VERIFY(ActionSheet::visibleSheets().isEmpty());
    MoreTestRig::settle();

    ShareTextEditViewController *shown = nullptr;
    // The assignment inside the macro runs again at each retry, so shown ends up with the editor
    // found by the try that succeeded.
    if (editorType >= 0)
        QTRY_VERIFY((shown = editor(rig.nav())) != nullptr);
    else
        QVERIFY(!editor(rig.nav()));
    QCOMPARE(wechat->responses.size(), wechatAnswers);
    // Requests are what the editor sends once its button is tapped, so no choice on the sheet may
    // produce one by itself.
    QVERIFY(wechat->requests.isEmpty());
    if (shown) {
        QCOMPARE(shown->shareToType(), editorType);
        QCOMPARE(shown->imgUrl(), editorPicture);
        // route() builds the same values a second time, so the expected text comes from an equal
        // route and not from the very object that was shared.
        const QString expected = shareRoute ? ShareConfigBusi::Instance().contentForShareRouteWithRouteInfo(route())
                                            : ShareConfigBusi::Instance().contentForShareAppToWeibo();
        QCOMPARE(shown->shareTextView()->toPlainText(), expected);
        QCOMPARE(shown->title(), ShareTextEditViewController::titleForType(editorType));
        QCOMPARE(labels(QStringLiteral("share_way")), QStringList{shown->title()});
    }
    // Only the first label is compared, because sending a route to a chat records a further
    // "share_event" of its own. Cancel is kept apart since it must leave no event at all, and
    // first() may not be called on an empty list.
    if (button != QStringLiteral("取消"))
        QCOMPARE(labels(QStringLiteral("share_event")).first(),
                 shareRoute ? QStringLiteral("分享 -> 路线") : QStringLiteral("分享 -> 应用"));
    else
        QVERIFY(labels(QStringLiteral("share_event")).isEmpty());
}

void TestShareScreens::routeToAWechatChatSendsTheCachedThumbnailOnly()
{
    MoreTestRig rig;
    FakeWeChatClient *wechat = FakeWeChatClient::install();
    // The picture's address lies on the rig's own service, so an attempt to load it would show
    // among that service's requests. They are cleared next so that the later check speaks for the
    // share alone.
    const QString thumb = rig.service().baseUrl() + QStringLiteral("pic/thumb-1.jpg");
    rig.service().clearRequests();
    ShareHelper::Instance().shareRouteInfoToWechatSession(route(thumb));
    QCOMPARE(wechat->responses.size(), 1);
    const WeChatResponse answer = wechat->responses.first();
    QVERIFY(!answer.bText);
    QCOMPARE(answer.message.title, QStringLiteral("分享一条不错的旅游线路"));
    QCOMPARE(answer.message.description, QStringLiteral("厦门鼓浪屿3日游"));
    QCOMPARE(answer.message.webpageUrl, QStringLiteral("http://www.pelm.test/xianlu/12345"));
    QVERIFY(answer.message.thumbImage.isNull());
    // Gives a download started in the background time to turn up; looking at the requests at once
    // could miss it.
    QVERIFY(rig.waitUntilQuiet());
    QVERIFY(rig.service().requests().isEmpty());  // nothing downloaded

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Stored under the same address that the route carries, since that is how the share finds it.
    // The next message then has the picture in its own size of 40 by 30.
    ImageCache::Instance().storeImage(QUrl(thumb), picture);
    ShareHelper::Instance().shareRouteInfoToWechatSession(route(thumb));
    QCOMPARE(wechat->responses.last().message.thumbImage.size(), QSize(40, 30));
    // This label ends in a full stop, while the editor's label for the same target does not.
    QCOMPARE(labels(QStringLiteral("share_event")).last(), QStringLiteral("分享到微信会话 1."));
    QVERIFY(ScreenTools::notices().isEmpty());

    // Without WeChat the user hears it, as in the editor.
    wechat->installed = false;
    ShareHelper::Instance().shareRouteInfoToWechatSession(route(thumb));
    // Still the two answers from before: the third call hands nothing over and only shows the
    // notice.
    QCOMPARE(wechat->responses.size(), 2);
    QCOMPARE(ScreenTools::notices(), QStringList{QStringLiteral("分享失败，未安装微信")});
}

void TestShareScreens::editorSendsToWechat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("scene");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("installed");
    QTest::newRow("chat") << 2 << 0 << "分享到微信会话 1" << true;
    QTest::newRow("moments") << 3 << 1 << "分享到微信好友圈 1" << true;
    // The label is the same as for a send that works, because the event records the tap on the
    // button and not whether WeChat took the text.
    QTest::newRow("not installed") << 2 << 0 << "分享到微信会话 1" << false;
}

void TestShareScreens::editorSendsToWechat()
{
    QFETCH(int, type);
    QFETCH(int, scene);
    QFETCH(QString, label);
    QFETCH(bool, installed);
    MoreTestRig rig;
    FakeWeChatClient *wechat = FakeWeChatClient::install();
    wechat->installed = installed;
    auto *screen = new ShareTextEditViewController(QStringLiteral("原文"), QString(), type);
    // The wrapping NavigationController is needed: editor() looks for a presented stack, so the
    // last check would fail if the screen were presented bare.
    rig.nav()->topViewController()->presentViewController(new NavigationController(screen), false);
    MoreTestRig::settle();
    // Changed after the editor was built, so the request shows that the text is read from the view
    // at the tap and not kept from the constructor.
    screen->shareTextView()->setPlainText(QStringLiteral("改过的文字"));
    MoreTestRig::tap(screen->shareBtn());
    QCOMPARE(wechat->requests.size(), installed ? 1 : 0);
    if (installed) {
        QVERIFY(wechat->requests.first().bText);
        QCOMPARE(wechat->requests.first().text, QStringLiteral("改过的文字"));
        QCOMPARE(wechat->requests.first().scene, scene);
        QVERIFY(ScreenTools::notices().isEmpty());
    } else {
        QCOMPARE(ScreenTools::notices(), QStringList{QStringLiteral("分享失败，未安装微信")});
    }
    QCOMPARE(labels(QStringLiteral("share_event")), QStringList{label});
    QVERIFY(editor(rig.nav()) == screen);  // stays open; WeChat reports through the delegate
}

void TestShareScreens::editorPostsToSinaWeibo_data()
{
    QTest::addColumn<QString>("picture");
    // Result codes for successive posts, taken in order; with an empty list the posts are
    // accepted.
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("closed");
    const QString text = QStringLiteral("statuses/update.json");
    const QString withPicture = QStringLiteral("statuses/upload_url_text.json");
    QTest::newRow("text") << QString() << QList<int>{} << QStringList{text} << true;
    QTest::newRow("picture") << "http://p.test/a.png" << QList<int>{} << QStringList{withPicture} << true;
    QTest::newRow("picture refused, text repeated") << "http://p.test/a.png" << QList<int>{10014} << QStringList{withPicture, text} << true;
    // The picture post gets the first 10014 and is repeated as text; the repeat gets the second
    // 10014 and ends the matter. That makes two posts, and the editor stays open.
    QTest::newRow("repeated once only") << "http://p.test/a.png" << QList<int>{10014, 10014} << QStringList{withPicture, text} << false;
    // The repeat exists to drop the picture, so the same code on a post that had none leads to a
    // single request.
    QTest::newRow("text refused is not repeated") << QString() << QList<int>{10014} << QStringList{text} << false;
    QTest::newRow("other refusal stays open") << "http://p.test/a.png" << QList<int>{20019} << QStringList{withPicture} << false;
}

void TestShareScreens::editorPostsToSinaWeibo()
{
    QFETCH(QString, picture);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, paths);
    QFETCH(bool, closed);
    MoreTestRig rig;
    QVERIFY(rig.logInToWeibo());
    rig.weibo().nextPostCodes = codes;
    // The editor is destroyed after a successful post. QPointer turns null at that moment, which
    // is what the check for closing waits for; a plain pointer would dangle.
    QPointer<ShareTextEditViewController> screen = new ShareTextEditViewController(QStringLiteral("分享文字"), picture, 0);
    rig.nav()->topViewController()->presentViewController(new NavigationController(screen), false);
    MoreTestRig::settle();
    MoreTestRig::tap(screen->shareBtn());
    // Counting the posts is not enough, since the service has a post before its answer is handled
    // here. The wait for quiet that follows gives an unwanted extra post time to arrive before the
    // paths are compared.
    QVERIFY(QTest::qWaitFor([&] { return rig.weibo().posts.size() == paths.size() &&
                                         SinaWeiboHelper::Instance().sinaweibo().runningRequestCount() == 0; },
                            10000));
    QVERIFY(rig.waitUntilQuiet());
    QStringList asked;
    for (const auto &post : rig.weibo().posts) {
        asked << post.path;
        QCOMPARE(post.status, QStringLiteral("分享文字"));
    }
    QCOMPARE(asked, paths);
    if (closed)
        QTRY_VERIFY(screen.isNull());
    else
        QVERIFY(!screen.isNull() && editor(rig.nav()) == screen);
    QCOMPARE(labels(QStringLiteral("share_event")).first(), QStringLiteral("分享到微博 1"));
}

void TestShareScreens::editorLogsInFirstThenPostsTextAlone()
{
    MoreTestRig rig;
    rig.answerAuthorizationLikeTheBrowser();
    // A picture is passed in, yet the post expected below is the plain text one: a share that has
    // to log in first goes on without its picture.
    QPointer<ShareTextEditViewController> screen =
        new ShareTextEditViewController(QStringLiteral("先登录"), QStringLiteral("http://p.test/a.png"), 0);
    rig.nav()->topViewController()->presentViewController(new NavigationController(screen), false);
    MoreTestRig::settle();
    MoreTestRig::tap(screen->shareBtn());
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("登录成功")));
    QVERIFY(QTest::qWaitFor([&] { return rig.weibo().posts.size() == 1; }, 10000));
    QCOMPARE(rig.weibo().posts.first().path, QStringLiteral("statuses/update.json"));
    QTRY_VERIFY(screen.isNull());
}

void TestShareScreens::openedAddressesGoToSinaWeiboFirst()
{
    MoreTestRig rig;
    FakeWeChatClient::install();
    WandeloAppDelegate delegate;
    QVERIFY(delegate.didFinishLaunchingWithOptions());
    QUrl asked;
    SinaWeibo &client = SinaWeiboHelper::Instance().sinaweibo();
    // Takes the place of showing the page and only keeps its address, because the test needs the
    // state in it to build a matching answer.
    client.setAuthorizePresenter([&asked](SinaWeibo *, const QUrl &url) {
        asked = url;
        return true;
    });
    client.logIn();
    // The login answer comes back as an address the program is opened with.
    const QString state = QUrlQuery(asked).queryItemValue(QStringLiteral("state"));
    // Code 21330 at the redirect address ends the login as cancelled, which the log line below
    // confirms. The state has to be the one from this login for the answer to count.
    const QUrl answer(QStringLiteral("http://www.pelm.test/mobile/?error_code=21330&state=") + state);
    QVERIFY(delegate.handleOpenURL(answer));
    QVERIFY(!client.isLoggingIn());
    QVERIFY(TestContext::logLines().contains(QStringLiteral("sinaweiboLogInDidCancel")));
    // WeChat's own answers still reach WeChat's handler; both report true.
    NoticeRecorder::Instance().clear();
    QVERIFY(delegate.openURL(FakeWeChatClient().sendResultUrl(0), QString(), QVariant()));
    QCOMPARE(ScreenTools::notices(), QStringList{QStringLiteral("分享成功")});
    // An address that belongs to neither client is reported as true as well, so the return value
    // does not tell who took it.
    QVERIFY(delegate.handleOpenURL(QUrl(QStringLiteral("other://x"))));

    // Becoming active with a lapsed authorisation drops it.
    QVERIFY(rig.logInToWeibo());
    // Five seconds past the expiry. The clock is moved only after the login, so the authorisation
    // was valid when it was stored and lapses without any request.
    AppContext::instance().clock().setFixed(client.expirationDate().addSecs(5));
    delegate.applicationDidBecomeActive();
    QVERIFY(Config::sinaweiboAuthData().isEmpty());
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included at the end
// or the program does not link.
QTEST_MAIN(TestShareScreens)
#include "tst_share_screens.moc"
