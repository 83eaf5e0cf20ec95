// The Sina Weibo client and SinaWeiboHelper against the stand-in's Sina Weibo API: the
// authorisation-code login with its outcomes, the stored authorisation, posting with and
// without a picture and each result code's notice, failed requests, refused tokens, and that
// no token, code or secret reaches the log.
#include "user/more/MoreTestRig.h"
#include "core/BuildConfig.h"
#include "core/Config.h"
#include "core/NoticeRecorder.h"
#include "core/SinaWeiboHelper.h"
#include "platform/Analytics.h"
#include "platform/AppContext.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
// Records the login callbacks the helper passes on.
class LoginRecorder final : public SinaWeiboDelegate {
public:
    void sinaweiboDidLogIn(SinaWeibo *) override { events << QStringLiteral("login"); }
    void sinaweiboDidLogOut(SinaWeibo *) override { events << QStringLiteral("logout"); }
    void sinaweiboLogInDidCancel(SinaWeibo *) override { events << QStringLiteral("cancel"); }
    void sinaweiboLogInDidFailWithError(SinaWeibo *, const SinaWeiboError &) override { events << QStringLiteral("fail"); }
    void sinaweiboAccessTokenInvalidOrExpired(SinaWeibo *, const SinaWeiboError &) override
    {
        events << QStringLiteral("expired");
    }
    // Callbacks in the order they came, repeats included, so comparing the whole list also catches
    // an event reported twice. The helper is handed a plain pointer to the recorder, which must
    // stay alive while callbacks can still come.
    QStringList events;
};

// Labels in recording order, which lets a test check the latest share with last() after several in
// a row.
QStringList shareLabels()
{
    QStringList labels;
    for (const auto &r : Analytics::Instance().records())
        if (r.id == QLatin1String("share_event"))
            labels << r.label;
    return labels;
}

// Looked up on each call and not kept, so that code after rig.context().rebuild() speaks to the
// client the helper has then.
SinaWeibo &client() { return SinaWeiboHelper::Instance().sinaweibo(); }
}

// Every test slot starts from a MoreTestRig of its own, and the slots do not build on each other's
// login or stored data. Within a slot, rebuild() plays the part of a new program run: what
// survives it must have come from Config.
class TestSinaWeibo : public QObject {
    Q_OBJECT
private slots:
    void loginExchangesTheCodeAndKeepsTheAuthorisation();
    void loginOutcomes_data();
    void loginOutcomes();
    void answersOutsideTheLoginUnderWayAreRefused_data();
    void answersOutsideTheLoginUnderWayAreRefused();
    void storedAuthorisationNeedsAllThreeKeys_data();
    void storedAuthorisationNeedsAllThreeKeys();
    void postsGoToTheirPaths();
    void postResultCodesToNotices_data();
    void postResultCodesToNotices();
    void failedRequestsShowShareFailed();
    void refusedOrLapsedTokensAreDropped();
    void screenNameIsReadStoredAndKeptOnLogout();
    void screenNameIsPlainAndShort_data();
    void screenNameIsPlainAndShort();
};

void TestSinaWeibo::loginExchangesTheCodeAndKeepsTheAuthorisation()
{
    MoreTestRig rig;
    LoginRecorder recorder;
    SinaWeiboHelper::Instance().setDelegate(&recorder);
    QUrl shown;
    rig.answerAuthorizationLikeTheBrowser();
    QVERIFY(rig.logInToWeibo());
    QCOMPARE(recorder.events, QStringList{QStringLiteral("login")});
    QCOMPARE(client().userID(), rig.weibo().uid);
    // Compares with the tokens the service itself knows, so a token made up or altered on the
    // client's side would fail.
    QVERIFY(rig.weibo().tokens.contains(client().accessToken()));

    // The page asked for: the key, the redirect address, a code and a state of its own.
    const QList<StandInRequest> pages = rig.service().requests();
    // The login makes its requests in a fixed order, the page first and the exchange of the code
    // last, so first() and last() pick them out.
    const StandInRequest authorize = pages.first();
    QCOMPARE(authorize.path, QStringLiteral("/weibo/oauth2/authorize"));
    QCOMPARE(authorize.queryValue(QStringLiteral("client_id")), rig.weibo().appKey);
    QCOMPARE(authorize.queryValue(QStringLiteral("response_type")), QStringLiteral("code"));
    // Sent back to the site's mobile page.
    QCOMPARE(authorize.queryValue(QStringLiteral("redirect_uri")), QStringLiteral("http://www.pelm.test/mobile/"));
    QCOMPARE(authorize.queryValue(QStringLiteral("state")).size(), 32);
    // The secret goes only in the exchange's body.
    QVERIFY(!authorize.queryValue(QStringLiteral("client_secret")).size());
    // Looked up among the fields of the last request, the exchange, while the check before it
    // shows that the page's address carried no secret.
    QCOMPARE(pages.last().field(QStringLiteral("client_secret")), rig.weibo().appSecret);

    const QVariantMap stored = Config::sinaweiboAuthData();
    QCOMPARE(stored.value(QStringLiteral("AccessTokenKey")).toString(), client().accessToken());
    QCOMPARE(stored.value(QStringLiteral("UserIDKey")).toString(), rig.weibo().uid);
    QVERIFY(stored.value(QStringLiteral("ExpirationDateKey")).toDateTime() > QDateTime::currentDateTime());

    // A new run starts logged in; logging in again asks nothing.
    const QString token = client().accessToken();
    // From here on the login can come only from what was stored, so the equal token shows that it
    // was written and read back unchanged.
    rig.context().rebuild();
    QVERIFY(client().isLoggedIn());
    QCOMPARE(client().accessToken(), token);
    rig.service().clearRequests();
    LoginRecorder again;
    // The second recorder is set after the rebuild, so its one "login" comes from the call below
    // and not from the first login.
    SinaWeiboHelper::Instance().setDelegate(&again);
    client().logIn();
    QCOMPARE(again.events, QStringList{QStringLiteral("login")});
    // The requests were cleared just before, so an empty list means that logIn() reported success
    // from the stored authorisation alone.
    QVERIFY(rig.service().requests().isEmpty());

    // The state is searched for along with the token and the app secret, since whoever knows it
    // could pass off an answer as belonging to the login.
    const QStringList secrets{token, rig.weibo().appSecret, authorize.queryValue(QStringLiteral("state"))};
    QCOMPARE(MoreTestRig::linesCarrying(secrets), QStringList());
}

void TestSinaWeibo::loginOutcomes_data()
{
    // The word picks the set-up in loginOutcomes(): "close" and "error" are acted out by the test
    // itself, the others run through the rig's browser-like answer and differ in what the service
    // does.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("event");
    QTest::newRow("user refuses") << "deny" << "cancel";
    QTest::newRow("page closed") << "close" << "cancel";
    QTest::newRow("secret refused") << "secret" << "fail";
    QTest::newRow("exchange unreachable") << "drop" << "fail";
    QTest::newRow("redirect with an error") << "error" << "fail";
}

void TestSinaWeibo::loginOutcomes()
{
    QFETCH(QString, way);
    QFETCH(QString, event);
    MoreTestRig rig;
    // Changed before the login starts. The service keeps its own secret, so the page still yields
    // a code and it is the exchange that is refused.
    if (way == QLatin1String("secret"))
        rig.context().setSetting(QStringLiteral("weibo-app-secret"), QStringLiteral("0123456789abcdef"));
    LoginRecorder recorder;
    SinaWeiboHelper::Instance().setDelegate(&recorder);
    const QString redirect = QStringLiteral("http://www.pelm.test/mobile/");
    if (way == QLatin1String("deny"))
        rig.weibo().denyAuthorization = true;
    // Only the exchange's path is cut off. The page still works, so the login fails after the user
    // has agreed.
    if (way == QLatin1String("drop"))
        rig.service().setPathFault(QStringLiteral("/weibo/oauth2/access_token"), StandInFault::closeConnection());
    if (way == QLatin1String("close") || way == QLatin1String("error")) {
        QUrl asked;
        // Keeps the page's address instead of opening it, which leaves the login under way until
        // the test ends it by hand.
        client().setAuthorizePresenter([&asked](SinaWeibo *, const QUrl &url) {
            asked = url;
            return true;
        });
        client().logIn();
        // The error answer needs this state to be judged by its error. Without it the login would
        // also end in "fail", but as an answer that does not belong to it, and the row would prove
        // nothing.
        const QString state = QUrlQuery(asked).queryItemValue(QStringLiteral("state"));
        QVERIFY(!state.isEmpty());
        if (way == QLatin1String("close"))
            client().authorizePageClosed();
        else
            QVERIFY(client().handleOpenURL(QUrl(redirect + QStringLiteral("?error=temporarily_unavailable&state=") + state)));
    } else {
        rig.answerAuthorizationLikeTheBrowser();
        client().logIn();
    }
    // Waits for the first event and then compares the whole list, so a wrong first event shows up
    // as a difference and not as a timeout.
    QVERIFY(QTest::qWaitFor([&] { return !recorder.events.isEmpty(); }, 10000));
    QCOMPARE(recorder.events, QStringList{event});
    QVERIFY(!client().isLoggedIn());
    QVERIFY(!client().isLoggingIn());
    QVERIFY(Config::sinaweiboAuthData().isEmpty());
    // Addresses that are not the redirect address are not the client's.
    QVERIFY(!client().handleOpenURL(QUrl(QStringLiteral("wx-demo-app-id://resp?kind=send&errCode=0"))));
}

// An answer at the redirect address counts only with the state of the login under way: one
// without a state, with another state, or with no login under way is refused, and its code,
// though the service would take it, is never exchanged.
void TestSinaWeibo::answersOutsideTheLoginUnderWayAreRefused_data()
{
    QTest::addColumn<bool>("underWay");
    QTest::addColumn<QString>("state");  // "<own>": the login's own state
    QTest::addColumn<QStringList>("events");
    // An unfit answer during a login ends that login with "fail"; in the rows with no login under
    // way there is nobody to tell, so no event is expected.
    QTest::newRow("no state") << true << QString() << QStringList{QStringLiteral("fail")};
    QTest::newRow("empty state") << true << QStringLiteral("&state=") << QStringList{QStringLiteral("fail")};
    QTest::newRow("forged state") << true << QStringLiteral("&state=0123456789abcdef0123456789abcdef")
                                  << QStringList{QStringLiteral("fail")};
    // With the login over there is no state left to compare with. This row makes sure that an
    // empty state in the answer is not taken as equal to that.
    QTest::newRow("no login under way") << false << QStringLiteral("&state=") << QStringList();
    QTest::newRow("own state after the login ended") << false << QStringLiteral("<own>") << QStringList();
}

void TestSinaWeibo::answersOutsideTheLoginUnderWayAreRefused()
{
    QFETCH(bool, underWay);
    QFETCH(QString, state);
    QFETCH(QStringList, events);
    MoreTestRig rig;
    const QString redirect = BuildConfig::weiboRedirectUrl();
    QCOMPARE(redirect, QStringLiteral("http://www.pelm.test/mobile/"));
    QString own;
    client().setAuthorizePresenter([&own](SinaWeibo *, const QUrl &url) {
        own = QUrlQuery(url).queryItemValue(QStringLiteral("state"));
        return true;
    });
    client().logIn();
    QVERIFY(!own.isEmpty());
    // The page is closed before the recorder is set, so the "cancel" this causes stays out of the
    // events; otherwise the rows that expect an empty list would fail.
    if (!underWay)
        client().authorizePageClosed();
    LoginRecorder recorder;
    SinaWeiboHelper::Instance().setDelegate(&recorder);
    // A code the service issued for this redirect address: it would be exchanged for a token.
    rig.weibo().codes.insert(QStringLiteral("c0de5eed"), redirect);
    // Only the row with "<own>" is changed, for example to "&state=" followed by the 32 characters
    // caught above. The state is made anew for each login and cannot stand in the table.
    state.replace(QStringLiteral("<own>"), QStringLiteral("&state=") + own);
    // True even though the answer is refused: the result says that the address is the client's,
    // not that the login went well.
    QVERIFY(client().handleOpenURL(QUrl(redirect + QStringLiteral("?code=c0de5eed") + state)));
    // An exchange would be sent in the background, so its absence can be judged only once the rig
    // is quiet.
    QVERIFY(rig.waitUntilQuiet());
    QCOMPARE(recorder.events, events);
    const QList<StandInRequest> sent = rig.service().requests();
    QVERIFY(std::none_of(sent.cbegin(), sent.cend(),
                         [](const StandInRequest &r) { return r.path == QLatin1String("/weibo/oauth2/access_token"); }));
    QVERIFY(!client().isLoggedIn());
    QVERIFY(!client().isLoggingIn());
}

void TestSinaWeibo::storedAuthorisationNeedsAllThreeKeys_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("none missing") << QString() << true;
    QTest::newRow("token") << "AccessTokenKey" << false;
    QTest::newRow("expiry") << "ExpirationDateKey" << false;
    QTest::newRow("user id") << "UserIDKey" << false;
    QTest::newRow("refresh token is optional") << "refresh_token" << true;
}

// The row "none missing" passes an empty key, which the map does not have, so remove() changes
// nothing. The data is stored before this test first asks for the client.
void TestSinaWeibo::storedAuthorisationNeedsAllThreeKeys()
{
    QFETCH(QString, missing);
    QFETCH(bool, loggedIn);
    MoreTestRig rig;
    QVariantMap auth{{QStringLiteral("AccessTokenKey"), QStringLiteral("t1")},
                     {QStringLiteral("ExpirationDateKey"), QDateTime::currentDateTime().addDays(30)},
                     {QStringLiteral("UserIDKey"), QStringLiteral("42")},
                     {QStringLiteral("refresh_token"), QStringLiteral("r1")}};
    auth.remove(missing);
    Config::storeSinaWeiboAuthData(auth);
    QCOMPARE(client().isLoggedIn(), loggedIn);
}

void TestSinaWeibo::postsGoToTheirPaths()
{
    MoreTestRig rig;
    QVERIFY(rig.logInToWeibo());
    SinaWeiboHelper &helper = SinaWeiboHelper::Instance();
    // The plus sign, the percent sign and the spaces all change meaning in a form body, so the
    // text arrives whole only if it is encoded properly.
    helper.shareContent(QStringLiteral("好线路 + 100% 推荐"));
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("分享成功")));
    // The address has its own "&" and "=". Left unencoded, "y=2" would become a field of the post
    // and the service would see the address cut short after "x=1".
    helper.shareContent(QStringLiteral("带图"), QStringLiteral("http://p.test/a.png?x=1&y=2"));
    QVERIFY(QTest::qWaitFor([&] { return rig.weibo().posts.size() == 2; }, 10000));
    const auto &posts = rig.weibo().posts;
    QCOMPARE(posts[0].path, QStringLiteral("statuses/update.json"));
    QCOMPARE(posts[0].status, QStringLiteral("好线路 + 100% 推荐"));
    QCOMPARE(posts[0].url, QString());
    QCOMPARE(posts[1].path, QStringLiteral("statuses/upload_url_text.json"));
    QCOMPARE(posts[1].url, QStringLiteral("http://p.test/a.png?x=1&y=2"));
    // The service lists a post as soon as it arrives, but the label is recorded when the answer
    // has been handled, so the labels must wait for the running requests.
    QVERIFY(QTest::qWaitFor([] { return client().runningRequestCount() == 0; }, 10000));
    // The extra parentheses keep the comma between the braces from being read as a separator of
    // macro arguments.
    QCOMPARE(shareLabels(), (QStringList{QStringLiteral("分享到微博 成功"), QStringLiteral("分享到微博 成功")}));
    QCOMPARE(MoreTestRig::linesCarrying({client().accessToken()}), QStringList());
}

void TestSinaWeibo::postResultCodesToNotices_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("notice");
    QTest::newRow("0") << 0 << "分享成功";
    QTest::newRow("10014") << 10014 << "分享失败，应用接口访问权限受限";
    QTest::newRow("20014") << 20014 << "分享失败，安全检查参数有误，请再调用一次";
    QTest::newRow("20015") << 20015 << "分享失败，账号、IP或应用非法，暂时无法完成此操作";
    QTest::newRow("20016") << 20016 << "分享失败，发布内容过于频繁";
    QTest::newRow("20017") << 20017 << "分享失败，提交相似的信息";
    QTest::newRow("20018") << 20018 << "分享失败，包含非法网址";
    QTest::newRow("20019") << 20019 << "分享失败，提交相同的信息";
    QTest::newRow("20020") << 20020 << "分享失败，包含广告信息";
    QTest::newRow("20021") << 20021 << "分享失败，包含非法内容";
    QTest::newRow("20022") << 20022 << "分享失败，此IP地址上的行为异常";
    QTest::newRow("20032") << 20032 << "分享成功，目前服务器可能会有延迟，请耐心等待1-2分钟";
    // A code without a text of its own is put after the general failure words, so 20111 gives
    // "分享失败，20111".
    QTest::newRow("other") << 20111 << "分享失败，20111";
}

void TestSinaWeibo::postResultCodesToNotices()
{
    QFETCH(int, code);
    QFETCH(QString, notice);
    MoreTestRig rig;
    QVERIFY(rig.logInToWeibo());
    rig.weibo().nextPostCodes = {code};
    SinaWeiboHelper::Instance().shareContent(QStringLiteral("文字"));
    QVERIFY(MoreTestRig::waitForNotice(notice));
    // Only a plain success counts as one in the analytics.
    QCOMPARE(shareLabels(), QStringList{code == 0 ? QStringLiteral("分享到微博 成功") : notice});
    // Notices for a result code stay for 1.2, those for a request that failed outright for 1.0, as
    // the next test checks.
    QCOMPARE(NoticeRecorder::Instance().entries().last().duration, 1.2);
}

void TestSinaWeibo::failedRequestsShowShareFailed()
{
    MoreTestRig rig;
    QVERIFY(rig.logInToWeibo());
    // A result that is no dictionary counts as success.
    rig.service().registerPath(QStringLiteral("/weibo/statuses/update.json"), [](const StandInCall &) {
        return StandInReply::raw(200, "[]", "application/json");
    });
    SinaWeiboHelper::Instance().shareContent(QStringLiteral("文字"));
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("分享成功")));

    NoticeRecorder::Instance().clear();
    // The path still has the handler registered above, but the fault takes effect before it, so
    // this share gets no answer.
    rig.service().setPathFault(QStringLiteral("/weibo/statuses/update.json"), StandInFault::closeConnection());
    SinaWeiboHelper::Instance().shareContent(QStringLiteral("文字"));
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("分享失败")));
    QCOMPARE(NoticeRecorder::Instance().entries().last().duration, 1.0);
    QCOMPARE(shareLabels().last(), QStringLiteral("分享到微博 失败"));

    // The notice awaited next has the same words as the last one. Without clearing, the wait would
    // be met by the old entry.
    NoticeRecorder::Instance().clear();
    // Compare the "[]" above: valid JSON of an unexpected kind passes as success, while a body
    // that cannot be parsed counts as a failed request.
    rig.service().setPathFault(QStringLiteral("/weibo/statuses/upload_url_text.json"), StandInFault::notJson());
    SinaWeiboHelper::Instance().shareContent(QStringLiteral("文字"), QStringLiteral("http://p.test/a.png"));
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("分享失败")));
}

void TestSinaWeibo::refusedOrLapsedTokensAreDropped()
{
    MoreTestRig rig;
    QVERIFY(rig.logInToWeibo());
    LoginRecorder recorder;
    SinaWeiboHelper::Instance().setDelegate(&recorder);
    // Only the service forgets the token. The client still believes itself logged in, so the post
    // goes out and the refusal is what makes it drop the authorisation.
    rig.weibo().tokens.clear();  // the service no longer knows the token
    SinaWeiboHelper::Instance().shareContent(QStringLiteral("文字"));
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("分享失败，21332")));
    QCOMPARE(recorder.events, QStringList{QStringLiteral("expired")});
    QVERIFY(!client().isLoggedIn());
    QVERIFY(Config::sinaweiboAuthData().isEmpty());

    // A token that lapses while the program is away is dropped when it comes back.
    recorder.events.clear();
    QVERIFY(rig.logInToWeibo());
    // One second past the expiry, set after the login so that the token was good when stored. No
    // request is needed for the client to notice.
    AppContext::instance().clock().setFixed(client().expirationDate().addSecs(1));
    client().applicationDidBecomeActive();
    QCOMPARE(recorder.events, (QStringList{QStringLiteral("login"), QStringLiteral("expired")}));
    QVERIFY(Config::sinaweiboAuthData().isEmpty());
    // With the authorisation gone there is nothing left to lapse, so coming back a second time
    // adds no event.
    client().applicationDidBecomeActive();
    QCOMPARE(recorder.events.size(), 2);
}

void TestSinaWeibo::screenNameIsReadStoredAndKeptOnLogout()
{
    MoreTestRig rig;
    QVERIFY(rig.logInToWeibo());
    SinaWeiboHelper &helper = SinaWeiboHelper::Instance();
    helper.fetchUserInfo();
    QVERIFY(QTest::qWaitFor([&] { return !helper.userName().isEmpty(); }, 10000));
    QCOMPARE(helper.userName(), rig.weibo().screenName);
    QCOMPARE(rig.service().requests().last().queryValue(QStringLiteral("uid")), rig.weibo().uid);
    QVERIFY(ScreenTools::notices().isEmpty());

    // Logging out clears the authorisation only. The name is stored apart from it, and the rebuild
    // shows that it is read from there and not left over in memory.
    client().logOut();
    QVERIFY(Config::sinaweiboAuthData().isEmpty());
    rig.context().rebuild();
    QCOMPARE(SinaWeiboHelper::Instance().userName(), rig.weibo().screenName);

    // Without "screen_name" nothing is stored; a failed read shows the failure and clears it.
    QVERIFY(rig.logInToWeibo());
    rig.weibo().hideScreenName = true;
    SinaWeiboHelper::Instance().fetchUserInfo();
    // The helper's name goes empty while the stored one stays, so the two differ until the next
    // rebuild.
    QVERIFY(QTest::qWaitFor([] { return SinaWeiboHelper::Instance().userName().isEmpty(); }, 10000));
    QCOMPARE(Config::sinaweiboUserData().value(QStringLiteral("UserName")).toString(), rig.weibo().screenName);
    rig.service().setPathFault(QStringLiteral("/weibo/users/show.json"), StandInFault::closeConnection());
    // Brings the stored name back into the helper. Without this step the name would be empty
    // already, and the check after the failed read would prove nothing.
    rig.context().rebuild();
    QCOMPARE(SinaWeiboHelper::Instance().userName(), rig.weibo().screenName);
    QVERIFY(rig.logInToWeibo());
    SinaWeiboHelper::Instance().fetchUserInfo();
    QVERIFY(MoreTestRig::waitForNotice(QStringLiteral("分享失败")));
    QVERIFY(SinaWeiboHelper::Instance().userName().isEmpty());
    QCOMPARE(Config::sinaweiboUserData().value(QStringLiteral("UserName")).toString(), rig.weibo().screenName);
}

void TestSinaWeibo::screenNameIsPlainAndShort_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain") << QStringLiteral("旅行的小明") << QStringLiteral("旅行的小明");
    QTest::newRow("huge") << QString(100000, u'长') << QString(SinaWeiboHelper::kMaxUserNameLength, u'长');
    // Tags are taken out, and a script goes together with its content: only the name is left, with
    // no trace of "x()".
    QTest::newRow("markup") << QStringLiteral("<b>小明</b><script>x()</script>") << QStringLiteral("小明");
    // The line break inside becomes one space, and the tab and space at the end are trimmed off.
    QTest::newRow("lines") << QStringLiteral("小\n明\t ") << QStringLiteral("小 明");
    // The emoji takes two UTF-16 units, so the text is one unit longer than the limit. A plain cut
    // would keep the first half of the pair; the whole pair is dropped and the result is one short
    // of the limit.
    QTest::newRow("pair at the cut") << QString(SinaWeiboHelper::kMaxUserNameLength - 1, u'a') + QStringLiteral("😀")
                                     << QString(SinaWeiboHelper::kMaxUserNameLength - 1, u'a');
}

void TestSinaWeibo::screenNameIsPlainAndShort()
{
    QFETCH(QString, sent);
    QFETCH(QString, kept);
    MoreTestRig rig;
    QVERIFY(rig.logInToWeibo());
    // Set after the login and before the read, so the name under test is the one the service
    // returns to fetchUserInfo().
    rig.weibo().screenName = sent;
    SinaWeiboHelper::Instance().fetchUserInfo();
    QVERIFY(QTest::qWaitFor([] { return !SinaWeiboHelper::Instance().userName().isEmpty(); }, 10000));
    QCOMPARE(SinaWeiboHelper::Instance().userName(), kept);
    // The stored name is already the shortened one, so the raw text is not written and then cut
    // only for display.
    QCOMPARE(Config::sinaweiboUserData().value(QStringLiteral("UserName")).toString(), kept);
    // What an earlier run stored as it came is cut as it is read.
    Config::storeSinaWeiboUserData({{QStringLiteral("UserName"), sent}});
    // The running helper holds the right name from the read above, so only a rebuilt one shows
    // that the raw stored text is cut when loaded.
    rig.context().rebuild();
    QCOMPARE(SinaWeiboHelper::Instance().userName(), kept);
}

QTEST_MAIN(TestSinaWeibo)
#include "tst_sina_weibo.moc"
