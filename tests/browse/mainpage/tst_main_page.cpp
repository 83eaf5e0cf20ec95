// The main page driven through its widgets against the stand-in service over HTTP: its first
// traffic, the layout at both screen sizes, the banners (stored, built-in, from the service,
// paging around, replies that give nothing, taps), the departure city (fallback, locating,
// the picker), the channels and the version badge.
#include "support/UiTestTools.h"
#include "MainPageTestTools.h"

#include "uikit/AdPageControl.h"
#include "browse/citypicker/CityPickerController.h"
#include "uikit/MainPageAdView.h"
#include "browse/agencies/TravelAgencySearchViewController.h"
#include "browse/destinations/TravelDestinationViewController.h"
#include "browse/themes/CateViewController.h"
#include "browse/mainpage/UIMainPageChannelButton.h"
#include "core/BuildConfig.h"
#include "core/Config.h"
#include "core/LocateCityTool.h"
#include "core/UpdateBusi.h"
#include "model/CityTable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Button.h"
#include "support/CityDatabase.h"
#include "uikit/CustomSearchBar.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>

using namespace MainPageTestTools;

namespace {

// Only the located city in firstAppearance() is checked against this text; cities picked from the
// list spell out theirs where they are tapped.
const QString kXiamenNotice = QStringLiteral("出发城市切换到\"厦门\"");

// Banner lists are compared by title alone, so a difference in picture or zone id does not show
// here; tests that care about the zone id tap the banner and look at the list it opens.
QStringList titlesOf(const QList<MainPageAdInfo> &ads)
{
    QStringList titles;
    for (const auto &ad : ads)
        titles << ad.adTitle;
    return titles;
}

// What the service's ads data holds, in order.
QStringList serviceAdTitles(const StandInService &service)
{
    QStringList titles;
    // A file without an "ads" array gives an empty list rather than an error, since the Qt JSON
    // lookups fall back to empty values.
    for (const QJsonValue &v : service.readJson(QStringLiteral("main_page_ads.json")).object().value("ads").toArray())
        titles << v.toObject().value(QStringLiteral("title")).toString();
    return titles;
}

// The banners an earlier run left: 北京 and 桂林, pictures on the stand-in.
QList<MainPageAdInfo> storedAds(const StandInService &service)
{
    // Each entry is title, picture, zone id. The second zone id, 450300, is the one
    // repliesThatGiveNoBanners() expects a tap to open after paging on by one.
    return {{QStringLiteral("存档一"), service.baseUrl() + "imgs/ad_beijing.jpg", 110100},
            {QStringLiteral("存档二"), service.baseUrl() + "imgs/ad_guilin.jpg", 450300}};
}

// Requests that carry no method, such as plain files, appear under their path, so an unexpected
// one shows up by name in a failed comparison instead of as a blank.
QStringList methodsSeen(const StandInService &service)
{
    QStringList seen;
    for (const StandInRequest &r : service.requests())
        seen << (r.method.isEmpty() ? r.path : r.method);
    return seen;
}

}

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, once per row, with init() before and cleanup() after each row. Most tests store a
// departure city before show(), because a page that appears without one starts locating or opens
// the picker, which adds traffic, notices and a screen on top.
class TstMainPage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstTraffic_data();
    void firstTraffic();
    void offlineAtCreation();
    void layout_data();
    void layout();
    void bodyPullIsClamped();
    void banners_data();
    void banners();
    void bannerPagesWrapAround();
    void hugeBannerList();
    void repliesThatGiveNoBanners_data();
    void repliesThatGiveNoBanners();
    void bannerTapOpensItsCity_data();
    void bannerTapOpensItsCity();
    void firstAppearance_data();
    void firstAppearance();
    void fallbackCity_data();
    void fallbackCity();
    void cityButtonOpensThePicker();
    void channels_data();
    void channels();
    void updateCheck_data();
    void updateCheck();

private:
    // These three go through m_->page, which is null until create() or show() has run, so call
    // them only after one of the two.
    [[nodiscard]] UIMainPageView *view() const { return m_->page->mainPageView(); }
    [[nodiscard]] MainPageAdView *adView() const { return view()->adView(); }
    [[nodiscard]] QString cityButtonText() const { return view()->departingCityBtn()->title(); }
    void storeCity(int zoneId);
    void swipeBanner(int dx);

    // Replaced for each test row, so stored banners, requests and the page of one row do not reach
    // the next through it.
    std::unique_ptr<MainRig> m_;
};

void TstMainPage::init()
{
    // The profile is process-wide, so it is set before each test as well as after it; layout() is
    // the one that changes it. Fixed positions used elsewhere, such as 166 for the first button
    // row, rely on the smaller screen.
    DeviceProfile::setCurrent(DeviceProfile::Kind::Phone480);
    m_ = std::make_unique<MainRig>();
}

void TstMainPage::cleanup()
{
    // The log is searched while the rig still exists, because the tokens to look for come from its
    // service's recorded requests. The fixed text is the map service key that fallbackCity() puts
    // in its settings.
    const QString log = TestContext::logLines().join(QLatin1Char('\n'));
    QVERIFY2(!log.contains(QStringLiteral("mapkey-demo")), qPrintable(log));
    for (const StandInRequest &r : m_->service().requests())
        if (!r.token.isEmpty())
            QVERIFY2(!log.contains(r.token), "a token reached the log");
    m_.reset();
    DeviceProfile::setCurrent(DeviceProfile::Kind::Phone480);
}

// Sets the city in memory and also saves it, so it holds both for a page shown next and for a
// context rebuilt afterwards. The zone id has to be one of the current city table.
void TstMainPage::storeCity(int zoneId)
{
    Config::Instance().setCurDepartingCity(CityTable::Instance().getCityByZoneID(zoneId));
    Config::Instance().saveCurDepartingCityToLocal();
}

// A positive dx drags to the right and brings the banner before, a negative one the banner after.
// The drag is centred on x = 160: dx = 150 runs from 85 to 235, dx = -150 from 235 to 85, and dx =
// -20 from 170 to 150.
void TstMainPage::swipeBanner(int dx)
{
    QWidget *area = adView()->ADScrollView()->viewport();
    const QPoint from(160 - dx / 2, 60);
    UiTestTools::drag(area, from, from + QPoint(dx, 0));
}

// Creating the page asks for the configuration, logs in when it can and asks for the banners;
// each of them first gets a token of its own when none is stored. The version file waits for
// the view.
void TstMainPage::firstTraffic_data()
{
    QTest::addColumn<bool>("storedToken");
    QTest::addColumn<bool>("autoLoginCode");
    QTest::addColumn<QStringList>("expected");
    const QString t = QStringLiteral("get_token");
    // Two requests need a token each, so four go out in all; with an auto-login code it is three
    // and three. The get_token entries must stand first in these lists, because the test cuts them
    // off by their count.
    QTest::newRow("first run") << false << false << QStringList{t, t, "get_config", "recommend_photots"};
    QTest::newRow("first run, auto-login code")
        << false << true << QStringList{t, t, t, "get_config", "auto_login", "recommend_photots"};
    QTest::newRow("stored token") << true << false << QStringList{"get_config", "recommend_photots"};
    QTest::newRow("stored token, auto-login code")
        << true << true << QStringList{"get_config", "auto_login", "recommend_photots"};
}

void TstMainPage::firstTraffic()
{
    QFETCH(bool, storedToken);
    QFETCH(bool, autoLoginCode);
    QFETCH(QStringList, expected);
    StandInService &service = m_->service();
    if (storedToken) {
        const QString token = service.issueToken();
        // The time stored with the token is ten seconds short of the expiry the service reports,
        // so the app's copy never claims to last longer than the service accepts it.
        tagAPIToken stored{token, QDateTime::fromSecsSinceEpoch(service.tokenExpiry(token) - 10, Qt::UTC), 0};
        Config::storePelmAccessToken(&stored);
    }
    if (autoLoginCode)
        Config::storeAutoLoginAuthCode(service.issueAutoLoginCode(service.accountIds().first()));
    // The rebuild comes after the token and the code are stored, so that the page is created as in
    // a new run that finds them. The requests are cleared last, which leaves only the page's own
    // traffic to count.
    m_->rig.ctx->rebuild();
    service.clearRequests();

    m_->create();
    QTRY_VERIFY(m_->page->mainAdRequest()->isFinished());
    // Waiting for the count alone would miss a request too many that comes late. The wait for
    // quiet on the next line lets such a request arrive, and the list taken after it then no
    // longer matches.
    QTRY_COMPARE(service.requests().size(), expected.size());
    QVERIFY(m_->waitUntilQuiet());
    // The tokens come first; the requests they held follow (over parallel connections, so in
    // no fixed order).
    QStringList seen = methodsSeen(service);
    // Splits the traffic at the number of expected tokens. On a first run that is 2 of 4: the
    // first two must be get_token, the other two are sorted on both sides and then compared. With
    // a stored token the count is 0 and the first comparison is of two empty lists.
    const qsizetype tokens = expected.count(QStringLiteral("get_token"));
    QCOMPARE(seen.mid(0, tokens), expected.mid(0, tokens));
    QStringList held = seen.mid(tokens);
    held.sort();
    QStringList expectedHeld = expected.mid(tokens);
    expectedHeld.sort();
    QCOMPARE(held, expectedHeld);
    // A get_token call is made to obtain a token, so it is checked for its status alone; the calls
    // held back for it must carry one the service accepts.
    for (const StandInRequest &r : service.requests()) {
        QCOMPARE(r.status, 200);
        if (r.method != QLatin1String("get_token"))
            QVERIFY(service.isTokenValid(r.token));
    }
    // The stored code is the sole difference between the rows that end logged in and those that do
    // not.
    QCOMPARE(Config::Instance().logined(), autoLoginCode);

    // Showing the page loads its view, which fetches the version file once, without a token.
    service.clearRequests();
    // The city is stored before the page is shown because locating would ask the map service, and
    // that request would count against the single one expected below.
    storeCity(350200);
    QVERIFY(m_->show());
    // Leaves out the pictures, whose number depends on the banners. Anything else stays in, so a
    // stray service call or map request breaks the count.
    auto withoutPictures = [&service] {
        QList<StandInRequest> seen;
        for (const StandInRequest &r : service.requests())
            if (!r.path.startsWith(QLatin1String("/imgs/")))
                seen << r;
        return seen;
    };
    // The count is checked twice: first to wait until the request is there, then again once
    // traffic has stopped, to see that no second fetch followed.
    QTRY_COMPARE(withoutPictures().size(), 1);
    QVERIFY(m_->waitUntilQuiet());
    QCOMPARE(withoutPictures().size(), 1);
    QCOMPARE(withoutPictures().first().path, QStringLiteral("/ios_update/wandelo/version"));
    QVERIFY(withoutPictures().first().token.isEmpty());
    QVERIFY(AlertView::visibleAlerts().isEmpty());
}

void TstMainPage::offlineAtCreation()
{
    storeCity(350200);
    m_->service().clearRequests();
    AppContext::instance().reachability().setForced(false);
    m_->create();
    QVERIFY(m_->show());
    QTRY_COMPARE(AlertView::visibleAlerts().size(), 1);
    AlertView *alert = AlertView::visibleAlerts().first();
    QCOMPARE(alert->title(), QStringLiteral("网络不可用"));
    QCOMPARE(alert->message(), QStringLiteral("请连接到移动网或WIFI"));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("我知道了"));
    QVERIFY(m_->waitUntilQuiet());
    // None of the service calls went out (the view still asks for the version file and the
    // banners' pictures).
    for (const StandInRequest &r : m_->service().requests())
        QVERIFY2(r.path != QLatin1String("/app.php"), qPrintable(r.method));
    // Offline the banner request is not even made, so mainAdRequest() is null here. Tests that
    // switch reachability off must not wait on it as the others do.
    QVERIFY(!m_->page->mainAdRequest());
    QCOMPARE(titlesOf(m_->page->mainPageAdList().adList()), titlesOf(MainPageAdList::builtInAds(BuildConfig::serviceUrl())));
    QCOMPARE(adView()->adTitleView()->text(), QStringLiteral("海上花园城市，享浪漫时光——厦门"));
}

void TstMainPage::layout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row1");
    QTest::addColumn<int>("row2");
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<int>("bodyHeight");
    // The body is the screen less 88 for title and search bar and less 20 more: 372 and 460
    // points. The space between the button rows equals the space under the second: 261 - (166 +
    // 80) = 15 and 356 - (261 + 80) = 15 on the small screen, 30 and 30 on the tall one. Both
    // contents are lower than their body, so there is nothing to scroll.
    QTest::newRow("320x480") << int(DeviceProfile::Kind::Phone480) << 166 << 261 << 356 << 480 - 88 - 20;
    QTest::newRow("320x568") << int(DeviceProfile::Kind::Phone568) << 171 << 281 << 391 << 568 - 88 - 20;
}

void TstMainPage::layout()
{
    QFETCH(int, kind);
    QFETCH(int, row1);
    QFETCH(int, row2);
    QFETCH(int, contentHeight);
    QFETCH(int, bodyHeight);
    // The profile has to be chosen before show(), which creates the page and lays it out for the
    // current screen.
    DeviceProfile::setCurrent(DeviceProfile::Kind(kind));
    storeCity(350200);
    QVERIFY(m_->show());
    UIMainPageView *v = view();
    QCOMPARE(v->titleImageView()->geometry(), QRect(0, 0, 320, 44));
    QCOMPARE(v->departingCityBtn()->geometry(), QRect(10, 2, 90, 40));
    QCOMPARE(v->moreBtn()->geometry(), QRect(260, 6, 54, 32));
    QCOMPARE(v->moreBtn()->title(), QStringLiteral("更多"));
    QCOMPARE(v->searchBar()->geometry(), QRect(0, 44, 320, 44));
    QCOMPARE(v->searchBar()->placeholder(), QStringLiteral("点击输入目的地或景点"));
    QCOMPARE(v->bodyScrollView()->geometry(), QRect(0, 88, 320, bodyHeight));
    QCOMPARE(v->bodyScrollView()->contentSize(), QSize(320, contentHeight));
    QCOMPARE(adView()->geometry(), QRect(0, 0, 320, 150));

    const QList<UIMainPageChannelButton *> buttons{v->localAroundTripBtn(), v->inlandTripBtn(),  v->outboundTripBtn(),
                                                   v->destinateTripBtn(),   v->themeTripBtn(),   v->travelAgencyBtn(),
                                                   v->favBtn(),             v->myAccountBtn()};
    const QStringList titles{"周边游", "国内游", "出境游", "当地游", "主题游", "旅行社", "收藏夹", "我的账户"};
    // Columns are 78 points apart for buttons 67 wide, which leaves gaps of 11. The index gives
    // the place: button 5 has column 5 % 4 = 1, so x = 87, and lies in the second row because 5 is
    // not below 4.
    const int columns[4] = {9, 87, 165, 243};
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->channelTitle(), titles[i]);
        QCOMPARE(buttons[i]->geometry(), QRect(columns[i % 4], i < 4 ? row1 : row2, 67, 80));
        QVERIFY(buttons[i]->isVisible());
    }
    // The last row is fully in view on both screens.
    QVERIFY(row2 + 80 <= bodyHeight);
}

void TstMainPage::bodyPullIsClamped()
{
    storeCity(350200);
    QVERIFY(m_->show());
    ScrollView *body = view()->bodyScrollView();
    // The drags run along x = 160, in the gap between the second column, which ends at 87 + 67 =
    // 154, and the third, which starts at 165, so a press does not land on a channel button.
    QWidget *area = body->viewport();
    const QPoint start(160, 330);  // below the banner, between the rows
    // Follows the smallest offset over the whole pull and the way back. The offset read at the end
    // of the drag would not tell whether the body had gone past its limit in between.
    int lowest = 0;
    connect(body, &ScrollView::scrolled, body, [&lowest](const QPoint &offset) { lowest = std::min(lowest, offset.y()); });

    // Pulled down by 250 points, the body stops at 135 and springs back.
    UiTestTools::drag(area, start - QPoint(0, 180), start + QPoint(0, 70), 10, false);
    // Checked with the mouse button still down, as the drag was told not to release; after the
    // release the body starts back towards 0. The finger went from y = 150 to y = 400, yet only
    // 135 of the 250 points count.
    QCOMPARE(body->contentOffset().y(), -135);
    QTest::mouseRelease(UiTestTools::deepestAt(area, start + QPoint(0, 70)), Qt::LeftButton);
    QTRY_COMPARE(body->contentOffset().y(), 0);
    QCOMPARE(lowest, -135);

    // Pushed up, it does not move.
    UiTestTools::drag(area, QPoint(160, 380), QPoint(160, 100));
    QCOMPARE(body->contentOffset().y(), 0);
    QTRY_COMPARE(body->contentOffset(), QPoint(0, 0));
    // 88 is the top of the body and 166 the first row inside it, so the button is where the layout
    // put it, with no scroll offset left.
    QCOMPARE(view()->localAroundTripBtn()->mapTo(view(), QPoint(0, 0)).y(), 88 + 166);
}

void TstMainPage::banners_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("built-in") << "built-in";
    QTest::newRow("stored") << "stored";
    QTest::newRow("service") << "service";
}

void TstMainPage::banners()
{
    QFETCH(QString, source);
    storeCity(350200);
    const QList<MainPageAdInfo> stored = storedAds(m_->service());
    // Both the stored list and the fault have to be in place before show(), because creating the
    // page already loads the banners and sends the request for new ones. With the service
    // answering an error, what the page started with stays visible.
    if (source == QLatin1String("stored"))
        storeAds(stored);
    if (source != QLatin1String("service"))
        m_->service().setFault(QStringLiteral("ios_config"), QStringLiteral("recommend_photots"),
                               StandInFault::errorCode(5));
    QVERIFY(m_->show());
    QTRY_VERIFY(m_->page->mainAdRequest()->isFinished());
    QVERIFY(m_->waitUntilQuiet());

    QStringList titles;
    if (source == QLatin1String("built-in"))
        titles = titlesOf(MainPageAdList::builtInAds(BuildConfig::serviceUrl()));
    else if (source == QLatin1String("stored"))
        titles = titlesOf(stored);
    else
        titles = serviceAdTitles(m_->service());
    QCOMPARE(titlesOf(adView()->adListData().adList()), titles);
    const int n = int(titles.size());
    QCOMPARE(adView()->pageControl()->numberOfPages(), n);
    QCOMPARE(adView()->pageControl()->currentPage(), 0);
    QCOMPARE(adView()->adTitleView()->text(), titles.first());
    // Pages are made for the first banner and the two a swipe can bring.
    QCOMPARE(adView()->madePages(), (QList<int>{0, 1, 2}));
    // The pager holds one page more at each end than there are banners, which lets a swipe run
    // past the first or the last. Banner 0 is therefore page 1 and starts at offset 320. Two
    // stored banners give 4 pages and a width of 1280.
    QCOMPARE(adView()->ADScrollView()->contentSize(), QSize((n + 2) * 320, 150));
    QCOMPARE(adView()->ADScrollView()->contentOffset(), QPoint(320, 0));

    // What the service gave is stored for the next run; nothing else is written.
    MainPageAdList next;
    // A fresh list object reads the file as the next run would. In the built-in case there must be
    // no file at all: the built-in banners are a fallback and are not saved.
    const bool fileThere = next.loadFromeLocal();
    QCOMPARE(fileThere, source != QLatin1String("built-in"));
    if (fileThere)
        QCOMPARE(titlesOf(next.adList()), titles);

    // The pictures arrive below their placeholders.
    for (ImageView *picture : adView()->pageImageViews())
        QTRY_VERIFY(picture->contentMode() == ImageView::ContentMode::AspectFill);
}

void TstMainPage::bannerPagesWrapAround()
{
    storeCity(350200);
    AppContext::instance().reachability().setForced(false);  // the three built-in banners
    QVERIFY(m_->show());
    const QStringList titles = titlesOf(MainPageAdList::builtInAds(BuildConfig::serviceUrl()));
    // Checks indicator, title and scroll position together. The offset is what tells a banner's
    // own page from its copy at the other end: banner 2 must rest at 3 * 320 = 960, while its copy
    // before the first lies at 0 with the same title.
    auto shows = [this](int index, const QString &title) {
        return adView()->pageControl()->currentPage() == index && adView()->adTitleView()->text() == title
               && adView()->ADScrollView()->contentOffset() == QPoint((index + 1) * 320, 0);
    };
    QCOMPARE(adView()->madePages(), (QList<int>{0, 1, 2}));

    // Right from the first: the third, on its own page (not on the copy before the first),
    // with the pages beside it made.
    swipeBanner(150);
    QTRY_VERIFY(shows(2, titles[2]));
    QCOMPARE(adView()->madePages(), (QList<int>{2, 3, 4}));
    // Left from the third: the first.
    swipeBanner(-150);
    // Going on from page 3 leads to page 4, the copy of the first banner behind the last. The
    // check passes only when the pager has moved on to the first banner's own page, at offset 320.
    QTRY_VERIFY(shows(0, titles[0]));
    // Left twice: the second, then the third; a short nudge stays.
    swipeBanner(-150);
    QTRY_VERIFY(shows(1, titles[1]));
    swipeBanner(-150);
    QTRY_VERIFY(shows(2, titles[2]));
    swipeBanner(-20);
    // The pager already shows the third banner before the nudge, so a retrying check would pass at
    // once. Waiting for the animations first makes the plain check below tell whether it really
    // stayed.
    QVERIFY(waitForAnimations(adView()));
    QVERIFY(shows(2, titles[2]));

    // A tap reports the banner shown.
    UiTestTools::tap(adView()->ADScrollView()->viewport(), QPoint(160, 60));
    settle(m_->rig.window.get());
    QVERIFY(m_->topRouteList());
    // The zone id belongs to the third built-in banner, the one the swipes ended on. A tap mapped
    // to the wrong page index would open another city.
    QCOMPARE(m_->topRouteList()->searchInfo().departingCity->zoneID, 460200);
}

// A reply of tens of thousands of banners: the page shows at once, with pages and picture
// loads only for the banners within reach, and keeps the first banners for the next start.
void TstMainPage::hugeBannerList()
{
    constexpr int kHuge = 30000;
    const QString base = m_->service().baseUrl();
    QJsonArray ads;
    for (int i = 0; i < kHuge; ++i)
        ads.append(QJsonObject{{QStringLiteral("title"), QStringLiteral("第%1个广告").arg(i)},
                               {QStringLiteral("img"), base + QStringLiteral("imgs/huge/%1.jpg").arg(i)},
                               {QStringLiteral("zone_id"), 350200}});
    // The reply is a bare JSON array of objects with title, picture and zone id. It is built once,
    // ahead of the clock, and the handler keeps its own reference to the bytes.
    const QByteArray body = QJsonDocument(ads).toJson(QJsonDocument::Compact);
    m_->service().registerMethod(QStringLiteral("ios_config"), QStringLiteral("recommend_photots"),
                                 [body](const StandInCall &) { return StandInReply::raw(200, body, "application/json"); });
    storeCity(350200);
    // The time is only written to the log and has no limit to pass. What the test enforces is the
    // number of banners, pages and picture requests and the size of the file.
    QElapsedTimer shown;
    shown.start();
    QVERIFY(m_->show());
    QTRY_VERIFY(m_->page->mainAdRequest()->isFinished());
    QTRY_COMPARE(adView()->adTitleView()->text(), QStringLiteral("第0个广告"));
    qInfo("banner list of %d shown after %lld ms", kHuge, qlonglong(shown.elapsed()));
    // The list is cut to the limit when it is taken over, so the pager is not sized for 30000
    // banners.
    QCOMPARE(adView()->adListData().adList().size(), MainPageAdList::kMaxBanners);
    QCOMPARE(adView()->madePages(), (QList<int>{0, 1, 2}));
    QVERIFY(m_->waitUntilQuiet());
    // Counts only pictures under the path of the huge list, so those of the banners shown before
    // the reply do not add to it.
    auto pictureRequests = [this] {
        int n = 0;
        for (const StandInRequest &r : m_->service().requests())
            n += r.path.startsWith(QLatin1String("/imgs/huge/"));
        return n;
    };
    // Pages 0, 1 and 2 are the copy of the last banner, the first and the second: three different
    // pictures. Paging on by one makes page 3, the third banner, which allows a fourth request
    // further down.
    QVERIFY(pictureRequests() <= 3);

    // Paging on makes the next page and lets go of the one left behind.
    swipeBanner(-150);
    QTRY_COMPARE(adView()->pageControl()->currentPage(), 1);
    QCOMPARE(adView()->madePages(), (QList<int>{1, 2, 3}));
    QTRY_VERIFY(pictureRequests() <= 4);
    // The whole list could not fit in 65536 bytes: 30000 entries of even ten bytes would take
    // 300000.
    QVERIFY(QFileInfo(MainPageAdList::storePath()).size() < 64 * 1024);
}

// Replies that give no banner leave the banner and the store as they were.
void TstMainPage::repliesThatGiveNoBanners_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::newRow("empty list") << StandInFault::arrayRoot();
    QTest::newRow("service error") << StandInFault::errorCode(5);
    // Valid JSON with status 200, but an object where the banner reply is an array. Neither the
    // status nor the parser turns this one down, so the shape of the root has to be checked.
    QTest::newRow("object root") << StandInFault{StandInFault::Kind::HttpStatus, 200, "{\"error\":0}"};
    QTest::newRow("not JSON") << StandInFault::notJson();
    QTest::newRow("empty body") << StandInFault::emptyBody();
    QTest::newRow("HTTP 500") << StandInFault::httpStatus(500, "<html></html>");
    QTest::newRow("connection closed") << StandInFault::closeConnection();
}

void TstMainPage::repliesThatGiveNoBanners()
{
    QFETCH(StandInFault, fault);
    storeCity(350200);
    const QList<MainPageAdInfo> stored = storedAds(m_->service());
    storeAds(stored);
    // Keeps the raw bytes of the store, so a changed zone id or picture address would show as
    // well, which a comparison of titles would miss.
    const QByteArray before = [] {
        QFile f(MainPageAdList::storePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The reply comes after the user has paged on to the second banner.
    m_->service().setFault(QStringLiteral("ios_config"), QStringLiteral("recommend_photots"), StandInFault::delay(400), 1);
    // The request sent at creation is still held back by the delay while the page is shown and
    // swiped, so the stored banners are the ones being paged through.
    QVERIFY(m_->show());
    swipeBanner(-150);
    QTRY_COMPARE(adView()->pageControl()->currentPage(), 1);
    m_->service().setFault(QStringLiteral("ios_config"), QStringLiteral("recommend_photots"), fault);
    // Asks again by hand, now with the fault in place, so the reply meets a pager that has already
    // left its first page. A refresh that rebuilt the pager would put it back to page 0 and fail
    // the check for page 1.
    m_->page->requestMainPageAd();
    // The rows differ in how the request ends: some replies arrive and hold nothing useful, others
    // fail in transport. Either outcome ends the wait.
    QTRY_VERIFY(m_->page->mainAdRequest()->isFinished() || m_->page->mainAdRequest()->hasError());
    QVERIFY(m_->waitUntilQuiet());

    // The view and the page each hand out a banner list, and both must still name the stored
    // banners; the indicator, the title and the tap below show that they also agree on which one
    // is current.
    QCOMPARE(titlesOf(adView()->adListData().adList()), titlesOf(stored));
    QCOMPARE(titlesOf(m_->page->mainPageAdList().adList()), titlesOf(stored));
    QCOMPARE(adView()->pageControl()->currentPage(), 1);
    QCOMPARE(adView()->adTitleView()->text(), stored[1].adTitle);
    QFile f(MainPageAdList::storePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // The banner shown is the one a tap opens.
    UiTestTools::tap(adView()->ADScrollView()->viewport(), QPoint(160, 60));
    settle(m_->rig.window.get());
    QVERIFY(m_->topRouteList());
    QCOMPARE(m_->topRouteList()->searchInfo().departingCity->zoneID, 450300);
}

void TstMainPage::bannerTapOpensItsCity_data()
{
    QTest::addColumn<int>("zoneId");
    QTest::addColumn<QString>("city");
    QTest::newRow("city of the table") << 450300 << "桂林";
    // An unknown zone id and a missing one take the same way: the list opens without a departure
    // city and the event carries an empty label.
    QTest::newRow("zone id of no city") << 999999 << "";
    QTest::newRow("no zone id") << 0 << "";
}

void TstMainPage::bannerTapOpensItsCity()
{
    QFETCH(int, zoneId);
    QFETCH(QString, city);
    storeCity(350200);
    storeAds({{QStringLiteral("广告"), m_->service().baseUrl() + "imgs/ad_guilin.jpg", zoneId}});
    // Offline while the page is created, so that no banners from the service replace the single
    // stored one. Reachability comes back before the tap because the route list needs it to load,
    // and the alert about the network is closed so that it does not stand over the page.
    AppContext::instance().reachability().setForced(false);
    QVERIFY(m_->show());
    AppContext::instance().reachability().setForced(true);
    for (AlertView *alert : AlertView::visibleAlerts())
        alert->dismiss();
    m_->service().clearRequests();
    UiTestTools::tap(adView()->ADScrollView()->viewport(), QPoint(160, 60));
    settle(m_->rig.window.get());
    RouteListViewController *list = m_->topRouteList();
    QVERIFY(list);
    QVERIFY(!list->isInResultMode());
    QCOMPARE(list->searchInfo().routeTypeProperty.propertyValue, QStringLiteral("bendi"));
    // One event is expected in all three rows. For a banner without a city the list holds a single
    // empty label, which is not the same as an empty list.
    QCOMPARE(eventLabels(QStringLiteral("main_page_banner")), QStringList{city});
    // The current departure city stays.
    QCOMPARE(Config::Instance().curDepartingCity()->zoneID, 350200);
    QCOMPARE(cityButtonText(), QStringLiteral("厦门"));
    if (!city.isEmpty()) {
        QTRY_VERIFY(!m_->routeRequests().isEmpty());
        // The list departs from the banner's city, 450300, while the user's own departure city is
        // still 350200, as checked just above.
        QCOMPARE(m_->routeRequests().first().queryValue(QStringLiteral("zone_id")), QString::number(zoneId));
        QCOMPARE(m_->routeRequests().first().queryValue(QStringLiteral("type_en")), QStringLiteral("bendi"));
        return;
    }
    // Without a departure city the list asks for nothing and shows its error state.
    QVERIFY(!list->searchInfo().departingCity);
    UINoticeView *notice = UINoticeViewMgr::findNoticeView(list->routeListView());
    QVERIFY(notice);
    QCOMPARE(notice->status(), NoticeRouteLoadFailed);
    // The check for no requests comes only after traffic has stopped; made right after the tap, it
    // would pass before a request had time to leave.
    QVERIFY(m_->waitUntilQuiet());
    QVERIFY(m_->routeRequests().isEmpty());
}

// The first appearance without a departure city: the fallback city at once, without notice,
// then the located or picked city, with it.
void TstMainPage::firstAppearance_data()
{
    QTest::addColumn<QString>("condition");
    QTest::newRow("location services on") << "on";
    QTest::newRow("location services off") << "off";
    QTest::newRow("locating fails") << "no fix";
    QTest::newRow("stored city") << "stored";
}

void TstMainPage::firstAppearance()
{
    QFETCH(QString, condition);
    // The fallback is the second row of the table, index 1, and is read from there so that the
    // test follows the table's data. This needs a table of at least two rows; fallbackCity()
    // covers smaller ones.
    const CityInfoPtr fallback = CityTable::Instance().cityInfoTable().at(1);
    if (condition == QLatin1String("off"))
        m_->rig.locationServicesOff();
    if (condition == QLatin1String("no fix"))
        m_->rig.useNmea("no-fix.nmea");
    if (condition == QLatin1String("stored")) {
        storeCity(370200);
        // Without the rebuild the city set by storeCity() would still be in memory, and the row
        // would not show that it is read back from the store.
        m_->rig.ctx->rebuild();
    }
    // Holds back the map service's answer, so that the checks on the fallback city run before the
    // located city can take its place.
    m_->service().setPathFault(QStringLiteral("/geocoder/geocoder"), StandInFault::delay(300), 1);
    QVERIFY(m_->show());
    // The picker is presented inside a navigation controller of its own, so it is reached in two
    // steps. The result is null both when nothing is presented and when something else is on top.
    auto picker = [this] {
        auto *presented = qobject_cast<NavigationController *>(m_->page->presentedViewController());
        return presented ? qobject_cast<CityPickerController *>(presented->topViewController()) : nullptr;
    };

    if (condition == QLatin1String("stored")) {
        QCOMPARE(cityButtonText(), QStringLiteral("青岛"));
        QVERIFY(m_->waitUntilQuiet());
        QVERIFY(!picker());
        QVERIFY(!LocateCityTool::Instance().isLocating());
        for (const StandInRequest &r : m_->service().requests())
            QVERIFY(r.path != QLatin1String("/geocoder/geocoder"));
        QVERIFY(NoticeRecorder::Instance().texts().isEmpty());
        return;
    }
    // The fallback city is set underneath at once, without a notice.
    QCOMPARE(Config::Instance().curDepartingCity(), fallback);
    QCOMPARE(cityButtonText(), fallback->cityName);
    // The fallback is written to the defaults as well, not only set in memory, so it is there for
    // a next run even if locating never gives a city.
    QCOMPARE(AppContext::instance().defaults().value(QStringLiteral("keyDefaultDepartingCityZoneId")).toInt(),
             fallback->zoneID);
    QVERIFY(NoticeRecorder::Instance().texts().isEmpty());

    if (condition == QLatin1String("off")) {
        QVERIFY(picker());
        QCOMPARE(picker()->navgationbarTitle(), QStringLiteral("选择出发城市"));
        // With location services off the page does not start locating, so it has not registered as
        // the locating tool's delegate and has nothing to take back later.
        QVERIFY(!m_->page->needToRemoveLocateDelegate());
        QVERIFY(tapRow(picker()->cityListView(), QStringLiteral("广州")));
        settle(m_->rig.window.get());
        QVERIFY(!picker());
        QCOMPARE(cityButtonText(), QStringLiteral("广州"));
        QCOMPARE(NoticeRecorder::Instance().texts(), QStringList{"出发城市切换到\"广州\""});
        QCOMPARE(AppContext::instance().defaults().value(QStringLiteral("keyDefaultDepartingCityZoneId")).toInt(), 440100);
        return;
    }
    QVERIFY(!picker());
    // While locating runs the page is the tool's delegate, and its flag records that it has to be
    // removed again. Both are checked here because they are set together on the way into locating.
    QVERIFY(LocateCityTool::Instance().delegate() == m_->page.data());
    QVERIFY(m_->page->needToRemoveLocateDelegate());
    // Locating ends first, then the remaining traffic. Without a fix the map service has no
    // position to name, and the fallback city stays with no notice shown.
    QTRY_VERIFY(!LocateCityTool::Instance().isLocating());
    QVERIFY(m_->waitUntilQuiet());
    if (condition == QLatin1String("no fix")) {
        QCOMPARE(cityButtonText(), fallback->cityName);
        QCOMPARE(Config::Instance().curDepartingCity(), fallback);
        QVERIFY(NoticeRecorder::Instance().texts().isEmpty());
        return;
    }
    QCOMPARE(cityButtonText(), QStringLiteral("厦门"));
    QCOMPARE(Config::Instance().curDepartingCity()->zoneID, 350200);
    QCOMPARE(AppContext::instance().defaults().value(QStringLiteral("keyDefaultDepartingCityZoneId")).toInt(), 350200);
    // Exactly one notice: the change from the fallback to the located city is announced, the
    // earlier step from no city to the fallback is not.
    QCOMPARE(NoticeRecorder::Instance().texts(), QStringList{kXiamenNotice});
    QCOMPARE(NoticeRecorder::Instance().entries().first().duration, 1.3);
}

// Small city tables: the fallback is the second row when there is one, else the only one, else
// none; without one the page still neither crashes nor asks again on every appearance.
void TstMainPage::fallbackCity_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("button");
    // The button reads 北京 although no departure city is set; the test checks further down that
    // curDepartingCity() is null for this row. The text is therefore no proof that a city exists.
    QTest::newRow("empty table") << QStringList{} << "北京";
    QTest::newRow("one row") << QStringList{"厦门,350200,350000,1"} << "厦门";
    // The second line is taken although the first is there. It is the city 厦门, and its third field
    // repeats the zone id of the 福建 line before it.
    QTest::newRow("two rows") << QStringList{"福建,350000,0,0", "厦门,350200,350000,1"} << "厦门";
}

void TstMainPage::fallbackCity()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, button);
    QTemporaryDir resources;
    QVERIFY(CityDatabase::write(resources.filePath(QStringLiteral("departureCities.db")), rows));
    // The options start out empty, so the addresses the rig had set, the version file's included,
    // are given again. A feed without a fix and a short timeout make locating end soon without a
    // city, which leaves the fallback as the result to check. The home directory stays the rig's.
    AppContext::Options options;
    options.home = m_->rig.ctx->home();
    options.resourceDir = resources.path();
    options.settings = {{QStringLiteral("service-url"), m_->service().baseUrl()},
                        {QStringLiteral("version-file-url"), m_->service().baseUrl() + "ios_update/wandelo/version"},
                        {QStringLiteral("map-service-url"), m_->service().baseUrl() + QStringLiteral("geocoder/")},
                        {QStringLiteral("map-service-key"), QStringLiteral("mapkey-demo")},
                        {QStringLiteral("location-timeout"), QStringLiteral("0.3")},
                        {QStringLiteral("location-nmea"), nmea("no-fix.nmea")}};
    AppContext::reset(options);
    // Makes sure the small table is really the one in use before anything is concluded from the
    // button.
    QCOMPARE(CityTable::Instance().cityInfoTable().size(), rows.size());
    QVERIFY(m_->show());
    QCOMPARE(cityButtonText(), button);
    QCOMPARE(!Config::Instance().curDepartingCity(), rows.isEmpty());
    // The locating started by the first appearance has to be over, otherwise the later check could
    // not tell it from a new one started by coming back.
    QTRY_VERIFY(!LocateCityTool::Instance().isLocating());

    // Appearing again (back from a channel) neither locates nor opens the picker.
    m_->service().clearRequests();
    QVERIFY(UiTestTools::click(view()->inlandTripBtn()));
    settle(m_->rig.window.get());
    QVERIFY(m_->topRouteList());
    m_->back();
    QCOMPARE(m_->nav->topViewController(), m_->page.data());
    QVERIFY(m_->waitUntilQuiet());
    QVERIFY(!LocateCityTool::Instance().isLocating());
    QVERIFY(!m_->page->presentedViewController());
    QCOMPARE(cityButtonText(), button);
}

void TstMainPage::cityButtonOpensThePicker()
{
    storeCity(350200);
    QVERIFY(m_->show());
    QCOMPARE(cityButtonText(), QStringLiteral("厦门"));
    QVERIFY(UiTestTools::click(view()->departingCityBtn()));
    settle(m_->rig.window.get());
    auto *presented = qobject_cast<NavigationController *>(m_->page->presentedViewController());
    QVERIFY(presented);
    // A guarded pointer, which turns null when the picker is deleted. The check after the tap uses
    // this to see that the picker is gone and not merely hidden.
    QPointer<CityPickerController> picker = qobject_cast<CityPickerController *>(presented->topViewController());
    QVERIFY(picker);
    QCOMPARE(picker->navgationbarTitle(), QStringLiteral("选择出发城市"));
    QCOMPARE(eventLabels(QStringLiteral("main_page_click")), QStringList{"选择出发城市"});

    QVERIFY(tapRow(picker->cityListView(), QStringLiteral("上海")));
    settle(m_->rig.window.get());
    QVERIFY(!picker);
    QCOMPARE(cityButtonText(), QStringLiteral("上海"));
    QCOMPARE(Config::Instance().curDepartingCity()->zoneID, 310100);
    QCOMPARE(AppContext::instance().defaults().value(QStringLiteral("keyDefaultDepartingCityZoneId")).toInt(), 310100);
    QCOMPARE(NoticeRecorder::Instance().texts(), QStringList{"出发城市切换到\"上海\""});
    // The picker's own locate (it locates 厦门) does not change the choice.
    QTRY_VERIFY(!LocateCityTool::Instance().isLocating());
    QVERIFY(m_->waitUntilQuiet());
    QCOMPARE(cityButtonText(), QStringLiteral("上海"));

    // Later lists and searches depart from it.
    QVERIFY(UiTestTools::click(view()->localAroundTripBtn()));
    settle(m_->rig.window.get());
    QTRY_VERIFY(!m_->routeRequests().isEmpty());
    QCOMPARE(m_->routeRequests().last().queryValue(QStringLiteral("zone_id")), QStringLiteral("310100"));
    m_->back();
    // Earlier requests stay in the record, so the last one belongs to the search only once the
    // count has grown past this number.
    const qsizetype before = m_->routeRequests().size();
    m_->page->searchWithKeyword(QStringLiteral("海岛"));
    settle(m_->rig.window.get());
    QTRY_VERIFY(m_->routeRequests().size() > before);
    QCOMPARE(m_->routeRequests().last().queryValue(QStringLiteral("zone_id")), QStringLiteral("310100"));

    // A later run starts from it.
    m_->rig.window.reset();
    // The window is dropped before the context is rebuilt, so no page is on screen while its
    // settings change underneath. The rebuild then makes the city come from the store.
    m_->rig.ctx->rebuild();
    QCOMPARE(Config::Instance().curDepartingCity()->zoneID, 310100);
}

void TstMainPage::channels_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    // for route lists; "dest" the hot destinations, "theme" the themed trips, "agency" the agency
    // search, "" nothing
    QTest::addColumn<QString>("typeEn");
    // The row names are data too: for the route lists the test compares the current row's name
    // with the name of the route type, so renaming one of these three rows breaks it. The first
    // column is the object name by which the button is found.
    QTest::newRow("周边游") << "localAroundTripBtn" << "周边游" << "zhoubian";
    QTest::newRow("国内游") << "inlandTripBtn" << "国内游" << "guonei";
    QTest::newRow("出境游") << "outboundTripBtn" << "出境游" << "chujing";
    QTest::newRow("当地游") << "destinateTripBtn" << "目的地旅游" << "dest";
    QTest::newRow("主题游") << "themeTripBtn" << "主题游" << "theme";
    QTest::newRow("旅行社") << "travelAgencyBtn" << "旅行社大全" << "agency";
    // An empty label means that no click event is expected, and an empty type that the navigation
    // stack keeps its single page.
    QTest::newRow("收藏夹") << "favBtn" << "" << "";
    QTest::newRow("我的账户") << "myAccountBtn" << "" << "";
    QTest::newRow("更多") << "moreBtn" << "" << "";
}

void TstMainPage::channels()
{
    QFETCH(QString, button);
    QFETCH(QString, label);
    QFETCH(QString, typeEn);
    storeCity(370200);
    QVERIFY(m_->show());
    m_->service().clearRequests();
    auto *control = view()->findChild<Button *>(button);
    QVERIFY(control);
    QVERIFY(UiTestTools::click(control));
    settle(m_->rig.window.get());
    QCOMPARE(eventLabels(QStringLiteral("main_page_click")), label.isEmpty() ? QStringList{} : QStringList{label});
    if (typeEn.isEmpty()) {
        QCOMPARE(m_->nav->viewControllers().size(), 1);
        return;
    }
    QCOMPARE(m_->nav->viewControllers().size(), 2);
    if (typeEn == QLatin1String("dest")) {
        QVERIFY(qobject_cast<TravelDestinationViewController *>(m_->nav->topViewController()));
        return;
    }
    if (typeEn == QLatin1String("theme")) {
        QVERIFY(qobject_cast<CateViewController *>(m_->nav->topViewController()));
        return;
    }
    if (typeEn == QLatin1String("agency")) {
        auto *search = qobject_cast<TravelAgencySearchViewController *>(m_->nav->topViewController());
        QVERIFY(search);
        // The departure city (Qingdao) starts the form on its region.
        QVERIFY(search->selectAdminCity());
        // The stored city is 370200 and the form starts on 370000, the region above it, not on the
        // city itself.
        QCOMPARE(search->selectAdminCity()->zoneID, 370000);
        return;
    }
    RouteListViewController *list = m_->topRouteList();
    QVERIFY(list);
    QVERIFY(!list->isInResultMode());
    QCOMPARE(list->searchInfo().routeTypeProperty.propertyName, QString(QTest::currentDataTag()));
    QTRY_VERIFY(!m_->routeRequests().isEmpty());
    // The record was cleared before the click, so the first route request is the one this channel
    // caused.
    QCOMPARE(m_->routeRequests().first().queryValue(QStringLiteral("type_en")), typeEn);
    QCOMPARE(m_->routeRequests().first().queryValue(QStringLiteral("zone_id")), QStringLiteral("370200"));
    // Back on the main page, the navigation stack is its own again.
    m_->back();
    QCOMPARE(m_->nav->topViewController(), m_->page.data());
}

void TstMainPage::updateCheck_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("badge");
    QTest::addColumn<QString>("storeLink");
    // Taken from the running build, so "equal" and "newer" follow the version: the newer file
    // carries the same number with .1 added.
    const QString cur = UpdateInfo().curVersion;
    const QString link = QStringLiteral("https://apps.example.com/app/wandelo/id1");
    auto file = [](const QString &version, const QString &link) {
        return QJsonDocument(QJsonObject{{"latest_version", version}, {"latest_ver_link", link}, {"update_tips", "新"}})
            .toJson(QJsonDocument::Compact);
    };
    QTest::newRow("newer") << file(cur + QStringLiteral(".1"), link) << 200 << true << link;
    // Compared as text 1.10 would sort below 1.9, by value 10 is above 9. This row and the one
    // with 0.9 are fixed, so they hold only while the build's own version is at least 0.9 and
    // below 1.10.
    QTest::newRow("newer, digits by value") << file(QStringLiteral("1.10"), link) << 200 << true << link;
    QTest::newRow("equal") << file(cur, link) << 200 << false << link;
    QTest::newRow("older") << file(QStringLiteral("0.9"), link) << 200 << false << link;
    // The version still counts and the badge appears, but a link that is not http is dropped,
    // which leaves the store link empty.
    QTest::newRow("newer, link not http") << file(cur + QStringLiteral(".1"), QStringLiteral("javascript:alert(1)"))
                                          << 200 << true << QString();
    QTest::newRow("broken file") << QByteArray("<html><body>404</body></html>") << 404 << false << QString();
    // Status 200 with JSON cut off in the middle: the status alone does not make a file usable, so
    // there is neither badge nor link.
    QTest::newRow("truncated") << QByteArray("{\"latest_version\":") << 200 << false << QString();
}

void TstMainPage::updateCheck()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, badge);
    QFETCH(QString, storeLink);
    // The reply is registered before show(), since loading the view sends the one fetch of the
    // version file.
    m_->service().registerPath(QStringLiteral("/ios_update/wandelo/version"), [body, status](const StandInCall &) {
        return StandInReply::raw(status, body, "application/json; charset=utf-8");
    });
    storeCity(350200);
    QVERIFY(m_->show());
    // The request object does not exist until the view has started the fetch, so it is tested for
    // null before it is asked whether it has finished. The loop repeats both steps.
    QTRY_VERIFY(UpdateBusi::Instance().fetchLatestVersionInfoReq()
                && UpdateBusi::Instance().fetchLatestVersionInfoReq()->isFinished());
    QVERIFY(m_->waitUntilQuiet());
    QCOMPARE(bool(m_->page->newVersionBadge()), badge);
    QCOMPARE(UpdateBusi::Instance().getLatestVersionStoreLink(), storeLink);
    if (badge) {
        ImageView *b = m_->page->newVersionBadge();
        // The badge sits 35 points into the button, in the view's coordinates: the button starts
        // at (260, 6), which puts the badge at (295, 6).
        QCOMPARE(b->geometry(), QRect(view()->moreBtn()->mapTo(view(), QPoint(35, 0)), QSize(26, 17)));
        QVERIFY(b->isVisible());
        // Taps on it reach the button.
        QVERIFY(b->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // The badge stays, however often the page comes back.
    QVERIFY(UiTestTools::click(view()->inlandTripBtn()));
    settle(m_->rig.window.get());
    m_->back();
    QCOMPARE(bool(m_->page->newVersionBadge()), badge);
    // Searching by object name finds a second badge laid over the first, which the page's own
    // pointer would not reveal.
    QCOMPARE(view()->findChildren<ImageView *>(QStringLiteral("newVersionBadge")).size(), badge ? 1 : 0);
}

// Supplies main() and runs the slots above. The include after it is needed because a class with
// Q_OBJECT declared in a .cpp file has to compile its moc output in that same file.
QTEST_MAIN(TstMainPage)
#include "tst_main_page.moc"
