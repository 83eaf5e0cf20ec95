// The update check: version comparison, store links, and fetching the version file from the
// stand-in service over HTTP (newer, equal and older versions, broken files, failures).
#include "StandInService.h"
#include "core/UpdateBusi.h"
#include "platform/AppContext.h"
#include "support/StandInFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The screen that asked: which answers it got, in order.
class Asker final : public UpdateBusiDelegate {
public:
    // Answers are kept in call order, so comparing the whole list catches a missing, doubled or
    // swapped call as well as a wrong one.
    void newVersionAvailable() override { answers << QStringLiteral("new"); }
    void noNewVersionAvailable() override { answers << QStringLiteral("none"); }
    void netError() override { answers << QStringLiteral("error"); }
    QStringList answers;
};

// Version 1.10 beats 1.9 only when the parts are compared as numbers; compared as text it would
// come first. The fetch rows around 1.9, 1.10 and 1.11 rest on this value.
const QByteArray kPublished = R"({"latest_version":"1.10","latest_ver_link":"https://store.example/wandelo",)"
                              R"("update_tips":"新功能","rating_notice_freq":3})";

}

// Qt Test runs init() and cleanup() around each data row, so a row gets a fresh fixture and
// service. The temporary directory and the UpdateBusi instance are shared by the rows, which is
// why the tests whose answer depends on the running version set curVersion themselves.
class TstUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void compareVersions_data();
    void compareVersions();
    void storeLinks_data();
    void storeLinks();
    void fetch_data();
    void fetch();
    void brokenFileKeepsWhatWasKnown_data();
    void brokenFileKeepsWhatWasKnown();
    void laterFetchReplacesEarlier();
    void demoVersionFile_data();
    void demoVersionFile();

private:
    void writeVersionFile(const QByteArray &body);
    // The count is the total the asker should hold, not the number of new answers: a second fetch
    // with the same asker passes 2.
    bool fetchAndWait(Asker *asker, int answers);

    // Declared before f_, so it is destroyed after the fixture that works in this directory.
    QTemporaryDir data_;
    std::unique_ptr<StandInFixture> f_;
};

void TstUpdateCheck::init()
{
    f_ = std::make_unique<StandInFixture>(data_.path());
    QVERIFY(f_->ok);
    // The address is known only once the fixture's service is up, and it must be set before a test
    // fetches. The base URL brings the slash: the service later sees "/version.json".
    f_->ctx->setSetting(QStringLiteral("version-file-url"), f_->service->baseUrl() + QStringLiteral("version.json"));
    // The directory outlives the row, so a file left by the row before would be served here. When
    // there is none, remove() just returns false.
    QFile::remove(data_.filePath(QStringLiteral("version.json")));
}

void TstUpdateCheck::cleanup()
{
    // Runs after failed rows too, so no service or context reaches into the next init().
    f_.reset();
}

// Replaces the file the service hands out. Truncation drops the rest of a longer earlier body, and
// the file is closed on return, so the body is on disk before the caller fetches. QVERIFY leaves
// only this helper: a failed open marks the test failed, but the caller goes on.
void TstUpdateCheck::writeVersionFile(const QByteArray &body)
{
    QFile f(data_.filePath(QStringLiteral("version.json")));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(body);
}

// Sets the delegate before the fetch starts, then runs the event loop until the asker holds the
// wanted number of answers or the wait times out. Callers wrap it in QVERIFY so that they stop on
// a timeout.
bool TstUpdateCheck::fetchAndWait(Asker *asker, int answers)
{
    UpdateBusi::Instance().setDelegate(asker);
    UpdateBusi::Instance().fetchLatestVersionInfo();
    // QTRY_COMPARE leaves with a plain return, which a bool function does not allow, so it sits in
    // a void lambda and the outcome is read from the test state. It ends at the first match, so an
    // answer arriving later goes unnoticed here.
    [&] { QTRY_COMPARE(asker->answers.size(), answers); }();
    return !QTest::currentTestFailed();
}

void TstUpdateCheck::compareVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("1.9 < 1.10") << "1.9" << "1.10" << -1;
    QTest::newRow("1.10 > 1.9") << "1.10" << "1.9" << 1;
    QTest::newRow("equal") << "1.0.0" << "1.0.0" << 0;
    QTest::newRow("longer is later") << "1.0" << "1.0.1" << -1;
    QTest::newRow("major wins") << "2.0" << "1.99.99" << 1;
    // Parts count by value: 02 and 2 are the same number, so the versions are equal although the
    // texts differ.
    QTest::newRow("leading zeros by value") << "1.02" << "1.2" << 0;
    // Both second parts are above 18446744073709551615, the largest unsigned 64-bit number, so
    // converting them to an integer type would lose the order.
    QTest::newRow("digits past 64 bits") << "1.99999999999999999999" << "1.100000000000000000000" << -1;
    QTest::newRow("letters by code") << "1.0a" << "1.0b" << -1;
    QTest::newRow("empty first") << "" << "1.0" << -1;
}

void TstUpdateCheck::compareVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(UpdateInfo::compareVersions(a, b), order);
    // Swapping the sides must flip the sign, and 0 stays 0. With the exact comparison this also
    // pins the results to -1, 0 and 1.
    QCOMPARE(UpdateInfo::compareVersions(b, a), -order);
}

void TstUpdateCheck::storeLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("usable");
    QTest::newRow("https") << "https://store.example/app/id1" << true;
    QTest::newRow("http, upper-case scheme") << "HTTP://store.example/app" << true;
    QTest::newRow("surrounding blanks") << "  https://store.example/app " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no host") << "https://" << false;
    // Without a scheme the whole text is a relative path, so there is no host either.
    QTest::newRow("relative") << "store.example/app" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("tel") << "tel:10086" << false;
    // Having a host is not enough: the scheme must be http or https.
    QTest::newRow("other scheme") << "itms-apps://store.example/app" << false;
}

void TstUpdateCheck::storeLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, usable);
    // The rule is checked directly first, then by its effect on a fetched file.
    QCOMPARE(UpdateInfo::isUsableStoreLink(link), usable);
    // Through a fetched file: the rating row and the link to open follow the same rule.
    writeVersionFile(QJsonDocument(QJsonObject{{QStringLiteral("latest_version"), QStringLiteral("9.0")},
                                               {QStringLiteral("latest_ver_link"), link}})
                         .toJson());
    Asker asker;
    QVERIFY(fetchAndWait(&asker, 1));
    QCOMPARE(asker.answers, QStringList{"new"});  // a present link, usable or not, still tells of the version
    QCOMPARE(UpdateBusi::Instance().isNeedShowRatingCell(), usable);
    QCOMPARE(UpdateBusi::Instance().getLatestVersionStoreLink(), usable ? link.trimmed() : QString());
}

void TstUpdateCheck::fetch_data()
{
    QTest::addColumn<QString>("running");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ratingRow");
    QTest::newRow("newer published") << "1.9" << kPublished << "new" << true;
    QTest::newRow("equal") << "1.10" << kPublished << "none" << true;
    QTest::newRow("older published") << "1.11" << kPublished << "none" << true;
    // 2.0 is newer than 1.0, yet without the link key the answer is "none". The next row has the
    // key with an empty text and gets "new", so it is the key's presence that counts.
    QTest::newRow("no store link") << "1.0" << QByteArray(R"({"latest_version":"2.0"})") << "none" << false;
    QTest::newRow("empty store link") << "1.0" << QByteArray(R"({"latest_version":"2.0","latest_ver_link":""})") << "new" << false;
    QTest::newRow("no version") << "1.0" << QByteArray(R"({"latest_ver_link":"https://s.example/"})") << "none" << true;
    // A number is not taken as a version, so nothing newer is found; the link in the same file is
    // still used and brings the rating row.
    QTest::newRow("version as a number") << "1.0" << QByteArray(R"({"latest_version":2,"latest_ver_link":"https://s.example/"})") << "none" << true;
}

void TstUpdateCheck::fetch()
{
    QFETCH(QString, running);
    QFETCH(QByteArray, file);
    QFETCH(QString, answer);
    QFETCH(bool, ratingRow);
    writeVersionFile(file);
    UpdateBusi &busi = UpdateBusi::Instance();
    // Must be in place before the fetch, as the published version is measured against it.
    busi.updateInfo().curVersion = running;
    Asker asker;
    QVERIFY(fetchAndWait(&asker, 1));
    QCOMPARE(asker.answers, QStringList{answer});
    QCOMPARE(busi.isNewVersionAvailable(), answer == QLatin1String("new"));
    QCOMPARE(busi.isNeedShowRatingCell(), ratingRow);
    // Fetched plainly: no API token, no token request.
    QCOMPARE(f_->service->requests().size(), 1);
    QCOMPARE(f_->service->requests().first().path, QStringLiteral("/version.json"));
    QVERIFY(f_->service->requests().first().token.isEmpty());
    // fetchAndWait() stops at the first answer, so the count is taken again once the service is
    // idle; a repeated answer would show up here.
    QVERIFY(waitUntilQuiet(*f_->service));
    QCOMPARE(asker.answers.size(), 1);
}

void TstUpdateCheck::brokenFileKeepsWhatWasKnown_data()
{
    QTest::addColumn<QByteArray>("file");  // written to the version file; empty: no file (HTML 404)
    QTest::addColumn<QString>("fault");    // "close", "500" (with a JSON object as body) or none
    QTest::newRow("HTML page") << QByteArray("<html><body>502 Bad Gateway</body></html>") << "";
    QTest::newRow("missing file, 404 page") << QByteArray() << "";
    // This is valid JSON, an empty object padded to four bytes, and still has to end as an error.
    QTest::newRow("four bytes") << QByteArray("{}  ") << "";
    QTest::newRow("array") << QByteArray(R"(["latest_version","9.0"])") << "";
    QTest::newRow("truncated JSON") << QByteArray(R"({"latest_version":"9.0",)") << "";
    // In the two fault rows the file itself is good, so only the failing transfer can cause the
    // error.
    QTest::newRow("connection closed") << kPublished << "close";
    QTest::newRow("HTTP 500 with a JSON body") << kPublished << "500";
}

// A good fetch comes first, so there is something to lose: 1.10 against a running 1.9. The broken
// fetch must then report an error and leave version, tips and link as they were.
void TstUpdateCheck::brokenFileKeepsWhatWasKnown()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, fault);
    UpdateBusi &busi = UpdateBusi::Instance();
    busi.updateInfo().curVersion = QStringLiteral("1.9");
    writeVersionFile(kPublished);
    Asker asker;
    QVERIFY(fetchAndWait(&asker, 1));
    QCOMPARE(asker.answers, QStringList{"new"});

    if (file.isEmpty())
        QFile::remove(data_.filePath(QStringLiteral("version.json")));
    else
        writeVersionFile(file);
    if (fault == QLatin1String("close"))
        f_->service->setPathFault(QStringLiteral("/version.json"), StandInFault::closeConnection());
    // The body is a well-formed object with version 0.1. Were it read despite the status, 0.1
    // would replace 1.10 and the new version would no longer be reported.
    if (fault == QLatin1String("500"))
        f_->service->setPathFault(QStringLiteral("/version.json"),
                               StandInFault::httpStatus(500, R"({"latest_version":"0.1","error":"internal"})"));
    // The same asker still holds "new" from the first fetch, hence a total of 2.
    QVERIFY(fetchAndWait(&asker, 2));
    QCOMPARE(asker.answers, (QStringList{"new", "error"}));
    QVERIFY(busi.isNewVersionAvailable());
    QCOMPARE(busi.getUpdateTips(), QStringLiteral("新功能"));
    QCOMPARE(busi.getLatestVersionStoreLink(), QStringLiteral("https://store.example/wandelo"));
}

void TstUpdateCheck::laterFetchReplacesEarlier()
{
    writeVersionFile(kPublished);
    // Holds the first reply back, so that it is still pending when the second fetch starts.
    f_->service->setPathFault(QStringLiteral("/version.json"), StandInFault::delay(200), 1);
    Asker first;
    UpdateBusi::Instance().setDelegate(&first);
    UpdateBusi::Instance().fetchLatestVersionInfo();
    Asker second;
    QVERIFY(fetchAndWait(&second, 1));  // the "more" screen asks while the main page's fetch still runs
    QVERIFY(waitUntilQuiet(*f_->service));
    // Checked only after the service is idle: the replaced fetch must neither answer its own asker
    // nor add a second answer to the later one.
    QCOMPARE(first.answers, QStringList{});
    QCOMPARE(second.answers.size(), 1);
    // An asker that went away is not called.
    {
        // Destroyed at the end of the block while its fetch is under way. With no asker left to
        // count answers, the request itself is watched until it finishes, and the delegate must by
        // then read as null.
        Asker gone;
        UpdateBusi::Instance().setDelegate(&gone);
        UpdateBusi::Instance().fetchLatestVersionInfo();
    }
    QTRY_VERIFY(UpdateBusi::Instance().fetchLatestVersionInfoReq()->isFinished());
    QVERIFY(!UpdateBusi::Instance().delegate());
}

void TstUpdateCheck::demoVersionFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("version.json") << "version.json";
    QTest::newRow("ios_update/wandelo/version") << "ios_update/wandelo/version";
}

void TstUpdateCheck::demoVersionFile()
{
    QFETCH(QString, path);
    StandInService demo(StandInService::defaultDataDir());
    // Port 0 lets the system choose a free port, so baseUrl() is read only after listen().
    QVERIFY(demo.listen(0));
    // Replaces the address set by init(), so this row asks the demo service and not the fixture's.
    // The next init() sets it back.
    f_->ctx->setSetting(QStringLiteral("version-file-url"), demo.baseUrl() + path);
    UpdateBusi::Instance().updateInfo().curVersion = QStringLiteral("1.0.0");
    Asker asker;
    QVERIFY(fetchAndWait(&asker, 1));
    QCOMPARE(asker.answers, QStringList{"new"});
    QVERIFY(UpdateBusi::Instance().isNeedShowRatingCell());
    QVERIFY(!UpdateBusi::Instance().getUpdateTips().isEmpty());
}

// Supplies main() for this class. The .moc include below is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(TstUpdateCheck)
#include "tst_update_check.moc"
