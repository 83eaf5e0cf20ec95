// The main page's banners: built-in, stored and served lists, the "recommend_photots" reply
// (over HTTP against the stand-in service, and as small fixtures), and bad stored files.
#include "StandInService.h"
#include "core/BuildConfig.h"
#include "core/BusiManager.h"
#include "core/RespondDataHelper.h"
#include "core/ServiceCall.h"
#include "model/MainPageAdList.h"
#include "platform/AppContext.h"
#include "platform/HttpRequest.h"
#include "platform/KeyedArchive.h"
#include "support/StandInFixture.h"

#include <QFile>
#include <QImage>
#include <QtTest>

namespace {

// The main page's side of the ads request.
class AdsScreen final : public HttpRequestDelegate {
public:
    // The screen does not own the list, so the list must be declared before it and stay alive
    // until the answer has come.
    explicit AdsScreen(MainPageAdList *list) : list_(list) {}
    void requestFinished(HttpRequest *request) override
    {
        codes.append(RespondDataHelper::parseRespondRequest(request, list_));
    }
    void requestFailed(HttpRequest *) override { ++failures; }
    // Counts both outcomes, so a test can wait for one answer without knowing whether the request
    // will finish or fail.
    [[nodiscard]] int answers() const { return int(codes.size()) + failures; }
    QList<int> codes;
    int failures = 0;

private:
    MainPageAdList *list_;
};

// Two entries, against three built-in banners and four served ones, so a comparison tells which
// source a list came from. The zone 0 of the second entry must survive storing as well.
const QList<MainPageAdInfo> kStored = {
    {QStringLiteral("stored one"), QStringLiteral("http://img.example/1.jpg"), 350200},
    {QStringLiteral("stored two"), QStringLiteral("http://img.example/2.jpg"), 0},
};
// kStored in the form replyFixtures builds; the two must change together. That test also reads
// this text as the sign that nothing was stored, so no row that gives banners may dump to it.
const QString kStoredDump = QStringLiteral("stored one|http://img.example/1.jpg|350200;stored two|http://img.example/2.jpg|0");

}

class TstMainPageAds : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void builtInWhenNothingStored();
    void storedListAcrossRuns();
    void unusableStoreGivesBuiltIn_data();
    void unusableStoreGivesBuiltIn();
    void serviceList();
    void badServiceRepliesKeepTheBanners_data();
    void badServiceRepliesKeepTheBanners();
    void replyFixtures_data();
    void replyFixtures();

private:
    void request(AdsScreen *screen);
    std::unique_ptr<StandInFixture> f_;
};

void TstMainPageAds::init()
{
    // Qt Test calls init and cleanup around every data row too, so a file stored by one row must
    // not reach the next; replyFixtures relies on starting without a store.
    f_ = std::make_unique<StandInFixture>();
    QVERIFY(f_->ok);
}

void TstMainPageAds::cleanup()
{
    f_.reset();
}

void TstMainPageAds::request(AdsScreen *screen)
{
    auto r = HttpRequest::create(ServiceCalls::url(ServiceCall::RecommendPhotos));
    r->setTag(4);
    r->setDelegate(screen);
    BusiManager::Instance().startHttpRequestWithAutoApiToken(r);
}

void TstMainPageAds::builtInWhenNothingStored()
{
    // Picture paths are appended to base as they are, so it has to end in a slash to give a usable
    // address.
    const QString base = BuildConfig::serviceUrl();
    const MainPageAdList list = MainPageAdList::initWithDefaultData(base);
    const QList<MainPageAdInfo> expected = {
        {QStringLiteral("海上花园城市，享浪漫时光——厦门"), base + QStringLiteral("imgs/index_xiamen.jpg"), 350200},
        {QStringLiteral("历史文化名城、逛繁华都市——北京"), base + QStringLiteral("imgs/index_beijing.jpg"), 110100},
        {QStringLiteral("椰风沙白浪语，走天涯海角——三亚"), base + QStringLiteral("imgs/index_sanya.jpg"), 460200},
    };
    QCOMPARE(list.adList(), expected);
    QVERIFY(!QFile::exists(MainPageAdList::storePath()));
    // The stand-in serves the built-in pictures.
    for (const auto &ad : list.adList()) {
        QFile file(f_->service->dataPath(QStringLiteral("static/") + QUrl(ad.imgUrl).path().mid(1)));
        QVERIFY2(file.exists(), qPrintable(file.fileName()));
    }
}

void TstMainPageAds::storedListAcrossRuns()
{
    MainPageAdList list;
    list.setAdList(kStored);
    QVERIFY(list.saveToLocal());
    // Rebuilding the context stands for a new run, so the banners compared next have to come from
    // the file and not from list.
    f_->ctx->rebuild();
    QCOMPARE(MainPageAdList::initWithDefaultData(BuildConfig::serviceUrl()).adList(), kStored);
}

void TstMainPageAds::unusableStoreGivesBuiltIn_data()
{
    QTest::addColumn<QByteArray>("bytes");     // the file as it stands; empty: written below
    QTest::addColumn<QVariant>("archived");    // what the root key holds
    // An invalid QVariant selects the raw bytes; a QVariant holding an empty list is still valid,
    // so the first row goes through the archive.
    QTest::newRow("empty list") << QByteArray() << QVariant(QVariantList{});
    QTest::newRow("root key holds a map") << QByteArray() << QVariant(QVariantMap{{QStringLiteral("a"), 1}});
    QTest::newRow("entries are no maps") << QByteArray() << QVariant(QVariantList{1, QStringLiteral("x")});
    QTest::newRow("not CBOR") << QByteArray("garbage") << QVariant();
    QTest::newRow("empty file") << QByteArray("") << QVariant();
}

void TstMainPageAds::unusableStoreGivesBuiltIn()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, archived);
    if (archived.isValid()) {
        QVERIFY(KeyedArchive::write(MainPageAdList::storePath(), QString::fromLatin1(MainPageAdList::kRootKey), archived));
    } else {
        QFile f(MainPageAdList::storePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // f is flushed and closed when this block ends, before probe reads the file. For the empty
        // row nothing is written, but opening has already created the file.
        f.write(bytes);
    }
    MainPageAdList probe;
    // True despite the unusable content: the result says nothing about banners, so
    // initWithDefaultData cannot go by it alone when it chooses the built-in list.
    QVERIFY(probe.loadFromeLocal());  // the file is there
    const MainPageAdList list = MainPageAdList::initWithDefaultData(BuildConfig::serviceUrl());
    QCOMPARE(list.adList(), MainPageAdList::builtInAds(BuildConfig::serviceUrl()));
}

void TstMainPageAds::serviceList()
{
    // Begins with the three built-in banners, so a size of 4 below shows that the reply replaces
    // the list; appending would give 7.
    MainPageAdList list = MainPageAdList::initWithDefaultData(BuildConfig::serviceUrl());
    AdsScreen screen(&list);
    request(&screen);
    QTRY_COMPARE(screen.answers(), 1);
    QCOMPARE(screen.codes, QList<int>{0});
    QCOMPARE(list.adList().size(), 4);
    QCOMPARE(list.adList()[2].adTitle, QStringLiteral("桂林山水甲天下，漓江竹筏漫游——桂林"));
    QCOMPARE(list.adList()[2].departCityZoneid, 450300);
    QCOMPARE(list.adList()[2].imgUrl, f_->service->baseUrl() + QStringLiteral("imgs/ad_guilin.jpg"));

    // Stored for the next run.
    f_->ctx->rebuild();
    // No saveToLocal is called in this test: handling the reply has stored the list.
    QCOMPARE(MainPageAdList::initWithDefaultData(BuildConfig::serviceUrl()).adList(), list.adList());

    // The pictures themselves are served.
    class Picture final : public HttpRequestDelegate {
    public:
        void requestFinished(HttpRequest *r) override { image = QImage::fromData(r->responseData()); done = true; }
        void requestFailed(HttpRequest *) override { done = true; }
        QImage image;
        bool done = false;
    } picture;
    auto get = HttpRequest::create(QUrl(list.adList()[2].imgUrl));
    get->setDelegate(&picture);
    get->startAsynchronous();
    QTRY_VERIFY(picture.done);
    QCOMPARE(picture.image.size(), QSize(640, 300));
}

void TstMainPageAds::badServiceRepliesKeepTheBanners_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::addColumn<int>("code");  // 1: a transport failure
    QTest::newRow("empty list") << StandInFault::arrayRoot() << 0;
    QTest::newRow("service error") << StandInFault::errorCode(5) << 5;
    QTest::newRow("not JSON") << StandInFault::notJson() << int(ReplyNotJson);
    // An HTTP 500 still counts as a finished request: the code comes from the body, not from the
    // status.
    QTest::newRow("HTTP 500 page") << StandInFault::httpStatus(500, "<html>oops</html>") << int(ReplyNotJson);
    QTest::newRow("closed connection") << StandInFault::closeConnection() << 1;
}

void TstMainPageAds::badServiceRepliesKeepTheBanners()
{
    QFETCH(StandInFault, fault);
    QFETCH(int, code);
    MainPageAdList stored;
    stored.setAdList(kStored);
    QVERIFY(stored.saveToLocal());
    MainPageAdList list = MainPageAdList::initWithDefaultData(BuildConfig::serviceUrl());
    // Set after the list is loaded and before the request goes out; the two names are the c and m
    // values of the ads URL.
    f_->service->setFault(QStringLiteral("ios_config"), QStringLiteral("recommend_photots"), fault);
    AdsScreen screen(&list);
    request(&screen);
    QTRY_COMPARE(screen.answers(), 1);
    if (code == 1)
        QCOMPARE(screen.failures, 1);
    else
        QCOMPARE(screen.codes, QList<int>{code});
    QCOMPARE(list.adList(), kStored);
    f_->ctx->rebuild();
    QCOMPARE(MainPageAdList::initWithDefaultData(BuildConfig::serviceUrl()).adList(), kStored);
}

void TstMainPageAds::replyFixtures_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("dump");  // the list after the reply: "title|img|zone" per banner
    QTest::addColumn<bool>("logged");
    const QString kept = kStoredDump;
    QTest::newRow("two banners") << QByteArray(R"([{"title":"A","img":"http://x/a.jpg","zone_id":"350200"},)"
                                               R"({"title":"B","img":"http://x/b.jpg","zone_id":110100}])")
                                 << 0 << "A|http://x/a.jpg|350200;B|http://x/b.jpg|110100" << false;
    QTest::newRow("missing fields") << QByteArray(R"([{"img":"http://x/a.jpg"}])") << 0 << "|http://x/a.jpg|0" << false;
    // Of four elements only the object counts; its absent img and zone_id give an empty text and
    // 0, hence A||0.
    QTest::newRow("non-object elements skipped") << QByteArray(R"([1,{"title":"A"},"x",null])") << 0 << "A||0" << false;
    QTest::newRow("only non-objects") << QByteArray(R"([1,"x"])") << 0 << kept << false;
    QTest::newRow("empty array") << QByteArray("[]") << 0 << kept << false;
    // An object where an array is due gives -1 even though its error field is 0, and unlike the
    // error rows it logs nothing.
    QTest::newRow("object root") << QByteArray(R"({"error":0,"list":[]})") << -1 << kept << false;
    QTest::newRow("error code") << QByteArray(R"({"error":"102"})") << 102 << kept << true;
    QTest::newRow("empty body") << QByteArray() << int(ReplyEmptyBody) << kept << true;
    QTest::newRow("not JSON") << QByteArray("<html>") << int(ReplyNotJson) << kept << true;
}

void TstMainPageAds::replyFixtures()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, dump);
    QFETCH(bool, logged);
    MainPageAdList list;
    // Set in memory only, so a store file found at the end can only come from the reply.
    list.setAdList(kStored);
    auto r = HttpRequest::create(QUrl(QStringLiteral("http://127.0.0.1:1/app.php?c=ios_config&m=recommend_photots")));
    r->setResponse(200, body);
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &list), code);
    QStringList got;
    for (const auto &ad : list.adList())
        got << QStringLiteral("%1|%2|%3").arg(ad.adTitle, ad.imgUrl).arg(ad.departCityZoneid);
    QCOMPARE(got.join(QLatin1Char(';')), dump);
    // contains on the list of lines matches a whole line, so a line with more text around this
    // message would count as not logged.
    const bool wroteLine = TestContext::logLines().contains(QStringLiteral("请求首页广告数据错误, Error code: %1").arg(code));
    QCOMPARE(wroteLine, logged);
    // Only a reply that gave banners is stored.
    QCOMPARE(QFile::exists(MainPageAdList::storePath()), dump != kStoredDump);
}

QTEST_MAIN(TstMainPageAds)
#include "tst_main_page_ads.moc"
