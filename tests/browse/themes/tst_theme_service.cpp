// The category service against the stand-in: the store under Documents, the refresh rule with
// a set clock (no list, once per run, 1000 days), failed and odd replies, late replies.
#include "StandInService.h"
#include "core/ThemeTripBusi.h"
#include "platform/AppContext.h"
#include "support/StandInFixture.h"

#include <QFile>
#include <QtTest>
#include <memory>

namespace {

const QString kC = QStringLiteral("zhuti");
const QString kM = QStringLiteral("zhutiyou_index");
// Kept in UTC, so that adding days does not cross a change of local time and the 1000-day limit
// can be tested exactly.
const QDateTime kStart(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

// What the service told its delegate, in order.
class Recorder final : public ThemeTripBusiDelegate {
public:
    void newThemeTripCategoryAvailable() override { heard << QStringLiteral("new"); }
    void dontNeedToUpdateCategory() override { heard << QStringLiteral("none due"); }
    void fetchThemeTripCategoryFailed() override { heard << QStringLiteral("failed"); }
    // check compares the length of this list before and after a call, so it must grow by one entry
    // per callback.
    QStringList heard;
};

}

class TstThemeService : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstUseFetchesStoresAndRefreshesOnce();
    void laterRunsFollowTheStamp_data();
    void laterRunsFollowTheStamp();
    void emptyListIsFetchedAgain();
    void failuresKeepWhatIsStored_data();
    void failuresKeepWhatIsStored();
    void unreadableStoreReadsAsNone();
    void lateReplyWithoutDelegate();

private:
    // Checks, then waits for the callback of a request that was started.
    bool check(bool expectRequest);
    void newRun();
    [[nodiscard]] static QDateTime stamp();

    std::unique_ptr<StandInFixture> f_;
    // Stays alive from test to test while f_ is replaced, so init has to clear what it heard.
    Recorder recorder_;
};

void TstThemeService::init()
{
    f_ = std::make_unique<StandInFixture>();
    QVERIFY(f_->ok);
    // With the clock fixed, a stamp can be compared with kStart for equality and not just for
    // being close.
    AppContext::instance().clock().setFixed(kStart);
    recorder_.heard.clear();
    ThemeTripBusi::Instance().setDelegate(&recorder_);
}

void TstThemeService::cleanup() { f_.reset(); }

// Stands for quitting and starting the app again: what is in memory goes, the files and settings
// stay. The rebuilt context has a new clock and a new category service, so the time is saved
// beforehand and set again, and the delegate is registered anew.
void TstThemeService::newRun()
{
    const QDateTime now = AppContext::instance().clock().now();
    f_->ctx->rebuild();
    AppContext::instance().clock().setFixed(now);
    ThemeTripBusi::Instance().setDelegate(&recorder_);
}

QDateTime TstThemeService::stamp()
{
    // With no stamp stored the conversion gives an invalid date, which is what the tests look for.
    return AppContext::instance().defaults().value(QString::fromLatin1(ThemeTripBusi::kLastFetchKey)).toDateTime();
}

bool TstThemeService::check(bool expectRequest)
{
    const qsizetype before = f_->service->requests(kC, kM).size();
    const qsizetype heard = recorder_.heard.size();
    const bool started = ThemeTripBusi::Instance().checkThenFetchThemeCategoryIfNeed();
    if (started != expectRequest)
        return false;
    // When nothing is due, the answer must already have come during the call: exactly one "none
    // due", and no request sent.
    if (!started)
        return recorder_.heard.size() == heard + 1 && recorder_.heard.last() == QLatin1String("none due")
            && f_->service->requests(kC, kM).size() == before;
    // Any callback ends the wait, a failure too, so a true result does not mean that categories
    // arrived; the tests read recorder_.heard for that.
    return QTest::qWaitFor([&] { return recorder_.heard.size() > heard; }, 10000);
}

// No list yet: fetched without a stamp; the next check of the run fetches once more and
// stamps; later checks of the run find nothing due.
void TstThemeService::firstUseFetchesStoresAndRefreshesOnce()
{
    QVERIFY(!ThemeTripBusi::Instance().themeCategoryList());
    QVERIFY(check(true));
    QCOMPARE(recorder_.heard, QStringList{"new"});
    QVERIFY(!stamp().isValid());
    const auto &list = ThemeTripBusi::Instance().themeCategoryList();
    QVERIFY(list);
    QCOMPARE(list->categoryList.size(), 5);
    QCOMPARE(list->categoryList.first().categoryTitle, QStringLiteral("自然风光"));
    // The image addresses in the list are full ones, under the service's own base.
    QVERIFY(list->categoryList.first().imgUrl.startsWith(f_->service->baseUrl()));
    QVERIFY(QFile::exists(ThemeTripBusi::storePath()));
    const StandInRequest sent = f_->service->requests(kC, kM).first();
    // Counted as well as read, since a parameter sent twice would still give the right value.
    QCOMPARE(sent.count(QStringLiteral("platform")), 1);
    QCOMPARE(sent.queryValue(QStringLiteral("platform")), QStringLiteral("ios"));

    // A list is there now but no stamp, so this check is due as well; it is the one that writes
    // the stamp.
    QVERIFY(check(true));
    QCOMPARE(stamp(), kStart);
    QVERIFY(check(false));
    QVERIFY(check(false));
    QCOMPARE(f_->service->requests(kC, kM).size(), 2);

    // The next run reads the stored list.
    newRun();
    QVERIFY(ThemeTripBusi::Instance().themeCategoryList());
    QCOMPARE(ThemeTripBusi::Instance().themeCategoryList()->categoryList.size(), 5);
}

// A stored list is refreshed once per run when its stamp is 1000 days old or more (or none).
void TstThemeService::laterRunsFollowTheStamp_data()
{
    QTest::addColumn<qint64>("daysLater");  // since the stamp; -1: no stamp stored
    QTest::addColumn<bool>("refresh");
    QTest::newRow("next day") << qint64(1) << false;
    // 999 and 1000 days are the two sides of the limit: the first is still fresh, the second is
    // due.
    QTest::newRow("999 days") << qint64(999) << false;
    QTest::newRow("1000 days") << qint64(1000) << true;
    QTest::newRow("1001 days") << qint64(1001) << true;
    QTest::newRow("no stamp") << qint64(-1) << true;
}

void TstThemeService::laterRunsFollowTheStamp()
{
    QFETCH(qint64, daysLater);
    QFETCH(bool, refresh);
    // Two fetches are needed to get a stamp: the first only fills the empty store.
    QVERIFY(check(true));
    QVERIFY(check(true));  // stamps kStart
    if (daysLater < 0)
        AppContext::instance().defaults().remove(QString::fromLatin1(ThemeTripBusi::kLastFetchKey));
    // The -1 of the "no stamp" row becomes 0, so there the clock stays at kStart and only the
    // missing stamp can cause the refresh. The clock is set before newRun, which carries it over.
    AppContext::instance().clock().setFixed(kStart.addDays(std::max<qint64>(daysLater, 0)));
    newRun();
    recorder_.heard.clear();
    QVERIFY(check(refresh));
    if (refresh) {
        QCOMPARE(stamp(), AppContext::instance().clock().now());
        QVERIFY(check(false));  // once per run
    }
}

void TstThemeService::emptyListIsFetchedAgain()
{
    // An empty array is a good reply and is reported as "new", but an empty list counts as no
    // list. Each check therefore fetches again, and none of them gets as far as a stamp.
    f_->service->registerMethod(kC, kM, [](const StandInCall &) { return StandInReply::raw(200, "[]", "application/json"); });
    QVERIFY(check(true));
    QCOMPARE(recorder_.heard, QStringList{"new"});
    QVERIFY(ThemeTripBusi::Instance().themeCategoryList()->categoryList.isEmpty());
    QVERIFY(check(true));
    QVERIFY(check(true));
    QVERIFY(!stamp().isValid());
}

// A failed refresh tells the delegate and keeps the stored categories (none: the next check
// asks again).
void TstThemeService::failuresKeepWhatIsStored_data()
{
    QTest::addColumn<StandInFault>("fault");
    QTest::newRow("closed connection") << StandInFault::closeConnection();
    QTest::newRow("error code") << StandInFault::errorCode(501);
    // Valid JSON with status 200 still fails here, because the list has to be an array at the
    // root.
    QTest::newRow("object root") << StandInFault::httpStatus(200, R"({"categories":[]})");
    QTest::newRow("not json") << StandInFault::notJson();
}

void TstThemeService::failuresKeepWhatIsStored()
{
    QFETCH(StandInFault, fault);
    f_->service->setFault(kC, kM, fault, 1);
    QVERIFY(check(true));
    QCOMPARE(recorder_.heard, QStringList{"failed"});
    const auto &none = ThemeTripBusi::Instance().themeCategoryList();
    QVERIFY(!none || none->categoryList.isEmpty());
    // The failure left no list, so the service asks again in the same run, and the fault is used
    // up.
    QVERIFY(check(true));
    QCOMPARE(recorder_.heard.last(), QStringLiteral("new"));

    // The second half repeats the failure with five categories stored, at a time when a refresh is
    // due.
    AppContext::instance().clock().setFixed(kStart.addDays(2000));
    newRun();
    f_->service->setFault(kC, kM, fault, 1);
    QVERIFY(check(true));
    QCOMPARE(recorder_.heard.last(), QStringLiteral("failed"));
    QCOMPARE(ThemeTripBusi::Instance().themeCategoryList()->categoryList.size(), 5);
    // The list was still in memory before this; a new run has to read it from disk, which shows
    // that the failure did not overwrite the file.
    newRun();
    QCOMPARE(ThemeTripBusi::Instance().themeCategoryList()->categoryList.size(), 5);
}

void TstThemeService::unreadableStoreReadsAsNone()
{
    // The old context goes first, because the assignment alone would create the new one while the
    // old still exists. The new one has to be given the service's address again.
    f_->ctx.reset();
    f_->ctx = std::make_unique<TestContext>();
    f_->ctx->setSetting(QStringLiteral("service-url"), f_->service->baseUrl());
    // Written before the first call of Instance() in the new context, so that the category service
    // meets the damaged file when it loads.
    QFile f(ThemeTripBusi::storePath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a keyed archive");
    f.close();
    QVERIFY(!ThemeTripBusi::Instance().themeCategoryList());
    ThemeTripBusi::Instance().setDelegate(&recorder_);
    QVERIFY(check(true));
}

// A reply after the delegate has gone is stored all the same and tells nobody.
void TstThemeService::lateReplyWithoutDelegate()
{
    f_->service->setFault(kC, kM, StandInFault::delay(200), 1);
    {
        Recorder gone;
        ThemeTripBusi::Instance().setDelegate(&gone);
        // Called directly, because check would wait for a callback on recorder_, which is not the
        // delegate here.
        QVERIFY(ThemeTripBusi::Instance().checkThenFetchThemeCategoryIfNeed());
    }
    // Nobody has called setDelegate again: the recorder's end alone took it out of the service, so
    // the reply finds no delegate to call.
    QVERIFY(!ThemeTripBusi::Instance().delegate());
    QTRY_VERIFY(ThemeTripBusi::Instance().themeCategoryList());
    QTRY_VERIFY(!ThemeTripBusi::Instance().isFetching());
    QVERIFY(QFile::exists(ThemeTripBusi::storePath()));
}

QTEST_MAIN(TstThemeService)
#include "tst_theme_service.moc"
