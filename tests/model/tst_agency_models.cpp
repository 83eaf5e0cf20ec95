// Travel agency models: list pages, the two summary forms, archiving, the detail record.
#include "ModelFixtures.h"

#include "core/RespondDataHelper.h"
#include "model/TravelAgencyDetailInfo.h"
#include "model/TravelAgencyList.h"
#include "model/TravelAgencySummaryInfo.h"
#include "platform/KeyedArchive.h"
#include "support/TestContext.h"

#include <QtTest>

using namespace ModelFixtures;

namespace {

// One line per agency, with the fields in fixed order and the id first. An absent text shows as
// "-" and an empty one as nothing, so the two can be told apart; a record with nothing set reads
// "0|-|-|-|-|-|-|-|-|-".
QString dump(const TravelAgencySummaryInfo &a)
{
    return QStringList{QString::number(a.tAgencyId), shown(a.tAgencyName), shown(a.tAgencyAddr), shown(a.tAgencyContactName),
                       shown(a.tAgencyFax), shown(a.tAgencyContactTel), shown(a.tAgencyEmail), shown(a.tAgencyRealTel),
                       shown(a.tAgencyImgUrl), shown(a.tAgencyDetailUrl)}
        .join(QLatin1Char('|'));
}

// The detail record as a list in fixed order. The certificate status at index 1 is a number and so
// is never "-". kEmptyDetail and the expected lists follow this order and must change with it.
QStringList detailFields(const TravelAgencyDetailInfo &d)
{
    return {shown(d.tAgencyName), QString::number(d.tAgencyCertStatus), shown(d.tAgencyLicenseId),
            shown(d.tAgencyLegalRepresentive), shown(d.tAgencyScopeOfBusiness), shown(d.tAgencyAddress),
            shown(d.tAgencyFax), shown(d.tAgencyContactTel), shown(d.tAgencyUrl), shown(d.tAgencyEmail),
            shown(d.tAgencyContactName), shown(d.tAgencyIntro), shown(d.tAgencyRealTel)};
}

// What detailFields() gives for a record with nothing set: 0 for the status, every text absent.
const QStringList kEmptyDetail = {"-", "0", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"};

}

// Replies reach the models in two ways: through RespondDataHelper, which checks the error code
// first, or straight through updateWithDictionary() where only the reading of fields matters. The
// tests that look at the log make a TestContext and clear it just before the call under test.
class TstAgencyModels : public QObject {
    Q_OBJECT
private slots:
    void listPageStopsAtARowThatIsNoObject();
    void pagesAreAppended();
    void listEntryFailureKeepsTheList();
    void agencyIds_data();
    void agencyIds();
    void summaryForms();
    void archiveRoundTrip();
    void archiveWithMissingOrOddKeys();
    void detailRecord();
    void detailNumbersZeroAreAbsent_data();
    void detailNumbersZeroAreAbsent();
    void detailWithoutAnAgencyObject_data();
    void detailWithoutAnAgencyObject();
    void detailEntryFailure();
};

void TstAgencyModels::listPageStopsAtARowThatIsNoObject()
{
    TestContext ctx;
    TravelAgencyList list;
    // The page size is there before any reply has been read.
    QCOMPARE(list.perPage, 10);
    auto r = reply(read(QStringLiteral("agency-list-row-not-an-object.json")));
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &list), 0);
    // Reading ends at the row that is no object; the three rows before it stay, and the call still
    // returns 0.
    QCOMPARE(list.infoList.size(), 3);
    // The total is the service's own figure and is not counted from the rows: 57 against 3 read.
    QCOMPARE(list.totalCount, 57);
    QCOMPARE(list.nextPage, 2);
    QCOMPARE(list.summaryInfo, QStringLiteral("北京共有57家旅行社"));
    QCOMPARE(dump(list.infoList[0]),
             QStringLiteral("1234|京华国旅|-|王敏|-|010-65001234|-|-|http://127.0.0.1/lxs/1234.jpg|http://127.0.0.1/lxs/1234"));
    QCOMPARE(dump(list.infoList[1]), QStringLiteral("1235|长城假期|-|李强|-|13800138000|-|-|-|-"));
    // A row with nothing readable still takes its place in the list, with id 0. Only a row that is
    // no object ends the reading.
    QCOMPARE(dump(list.infoList[2]), QStringLiteral("0|-|-|-|-|-|-|-|-|-"));
}

void TstAgencyModels::pagesAreAppended()
{
    TravelAgencyList list;
    list.updateWithDictionary(object(read(QStringLiteral("agency-list-row-not-an-object.json"))));
    // The rows are added behind the three already there, so index 3 is the first row of this page.
    // The page fields are not added up but replaced, and what this reply lacks is reset.
    list.updateWithDictionary(object(read(QStringLiteral("agency-list-last-page.json"))));
    QCOMPARE(list.infoList.size(), 4);
    QCOMPARE(list.infoList[0].tAgencyId, 1234);
    QCOMPARE(list.infoList[3].tAgencyId, 1301);
    QCOMPARE(list.nextPage, 0);  // the last page has no "nextpage"
    QVERIFY(list.summaryInfo.isNull());
    QCOMPARE(list.totalCount, 57);

    // A "list" that is no array adds no rows and removes none, but the missing total still falls
    // back to 0.
    list.updateWithDictionary(object(R"({"list":{"id":1}})"));
    QCOMPARE(list.infoList.size(), 4);
    QCOMPARE(list.totalCount, 0);
}

void TstAgencyModels::listEntryFailureKeepsTheList()
{
    TestContext ctx;
    TravelAgencyList list;
    list.updateWithDictionary(object(read(QStringLiteral("agency-list-row-not-an-object.json"))));
    // Done after the good page, so the log compared below holds only what the failed reply wrote.
    TestContext::clearLog();
    // The error code comes as text and is still returned as the number 203. Had the rest been
    // read, nextPage would have dropped from 2 to 0.
    auto r = reply(R"({"error":"203","nextpage":0,"list":[]})");
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &list), 203);
    QCOMPARE(list.infoList.size(), 3);
    QCOMPARE(list.nextPage, 2);
    QCOMPARE(TestContext::logLines(), QStringList{QStringLiteral("请求旅行社列表数据错误，Error Code: 203")});
}

void TstAgencyModels::agencyIds_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<int>("id");
    QTest::newRow("text") << QByteArray(R"({"id":"1234"})") << 1234;
    QTest::newRow("number") << QByteArray(R"({"id":1234})") << 1234;
    // Blanks around the digits are ignored: " 77 " gives 77. Text without a number, null and a
    // missing key all give 0.
    QTest::newRow("text with blanks") << QByteArray(R"({"id":" 77 "})") << 77;
    QTest::newRow("not numeric") << QByteArray(R"({"id":"abc"})") << 0;
    QTest::newRow("null") << QByteArray(R"({"id":null})") << 0;
    QTest::newRow("missing") << QByteArray(R"({})") << 0;
}

void TstAgencyModels::agencyIds()
{
    QFETCH(QByteArray, row);
    QFETCH(int, id);
    // Both forms must read the id by the same rule, so each row goes through both.
    QCOMPARE(TravelAgencySummaryInfo::withTravelAgencyListCellDictionary(object(row)).tAgencyId, id);
    QCOMPARE(TravelAgencySummaryInfo::withRouteDetailTAgencyDictionary(object(row)).tAgencyId, id);
}

void TstAgencyModels::summaryForms()
{
    // Every field has its own value, so a mix-up of two keys shows in the dump.
    const QJsonObject all = object(R"({"id":9,"title":"名","address":"址","contact_name":"人","fax":"传","contact_tel":"话",
        "email":"邮","real_tel":"拨","smallpic":"图","url":"页"})");
    // The list form leaves address, fax, email and the number to dial absent, even when the reply
    // has them; the route detail form on the next line takes those but no picture or page link.
    QCOMPARE(dump(TravelAgencySummaryInfo::withTravelAgencyListCellDictionary(all)), QStringLiteral("9|名|-|人|-|话|-|-|图|页"));
    QCOMPARE(dump(TravelAgencySummaryInfo::withRouteDetailTAgencyDictionary(all)), QStringLiteral("9|名|址|人|传|话|邮|拨|-|-"));
    // Numbers become their decimal text; other kinds leave the field absent.
    const QJsonObject odd = object(R"({"title":true,"contact_tel":4006001234,"fax":[1],"real_tel":{"n":1}})");
    // 4006001234 is above 2147483647, so the number must become text without passing through a
    // 32-bit int.
    QCOMPARE(dump(TravelAgencySummaryInfo::withRouteDetailTAgencyDictionary(odd)), QStringLiteral("0|-|-|-|-|4006001234|-|-|-|-"));
}

void TstAgencyModels::archiveRoundTrip()
{
    TestContext ctx;
    TravelAgencySummaryInfo a = TravelAgencySummaryInfo::withRouteDetailTAgencyDictionary(
        object(R"({"id":9,"title":"京华","address":"建国路","contact_name":"王","fax":"1","contact_tel":"2","email":"e","real_tel":"3"})"));
    // Set by hand, because the route detail form reads neither of these two links.
    a.tAgencyImgUrl = QStringLiteral("http://127.0.0.1/9.jpg");
    // Empty but not absent: the archive has to keep that difference, and comparing the dumps makes
    // it visible.
    a.tAgencyDetailUrl = QStringLiteral("");
    const QString path = ctx.home() + QStringLiteral("/agency");
    QVERIFY(KeyedArchive::write(path, QStringLiteral("root"), a.encodeWithCoder()));
    // Read back under the same root name it was written with.
    const auto stored = KeyedArchive::read(path, QStringLiteral("root"));
    QVERIFY(stored);
    const TravelAgencySummaryInfo back = TravelAgencySummaryInfo::initWithCoder(stored->toMap());
    QCOMPARE(dump(back), dump(a));
    QCOMPARE(back, a);

    const TravelAgencySummaryInfo copy = back;  // copies share nothing that changes with the original
    a.tAgencyName = QStringLiteral("改名");
    QCOMPARE(copy.tAgencyName, QStringLiteral("京华"));
}

void TstAgencyModels::archiveWithMissingOrOddKeys()
{
    // Archived values are taken only in their own kind. The number 5 under a text key is dropped,
    // whereas a number in a reply would become "5".
    const QVariantMap written = {{QStringLiteral("tAgencyID"), 12},
                                 {QStringLiteral("tAgencyName"), QStringLiteral("京华")},
                                 {QStringLiteral("tAgencyFax"), 5},
                                 {QStringLiteral("tAgencyEmail"), QVariant()}};
    const TravelAgencySummaryInfo a = TravelAgencySummaryInfo::initWithCoder(written);
    QCOMPARE(dump(a), QStringLiteral("12|京华|-|-|-|-|-|-|-|-"));
    // An absent text is left out of the archive altogether, so it is absent again when read back.
    QVERIFY(!a.encodeWithCoder().contains(QStringLiteral("tAgencyImgUrl")));
    // The id has to be archived as a number: the text "12" gives 0 here, although a reply may
    // carry its id as text.
    QCOMPARE(TravelAgencySummaryInfo::initWithCoder({{QStringLiteral("tAgencyID"), QStringLiteral("12")}}).tAgencyId, 0);
    QCOMPARE(TravelAgencySummaryInfo::initWithCoder({}).tAgencyId, 0);
}

void TstAgencyModels::detailRecord()
{
    TestContext ctx;
    TravelAgencyDetailInfo d;
    auto r = reply(read(QStringLiteral("agency-detail-full.json")));
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &d), 0);
    // The contact telephone is expected to be absent although the number to dial is there: one
    // does not stand in for the other.
    QCOMPARE(detailFields(d),
             (QStringList{"京华国际旅行社有限公司", "3", "11010020081", "张伟", "入境旅游业务、国内旅游业务",
                          "北京市朝阳区建国路88号", "010-65001235", "-", "http://127.0.0.1/lxs/1234",
                          "service@example.com", "王敏", "成立于1998年 & 专注海岛游。\n客服<24小时>", "4006001234"}));

    // Every reply sets every field again: what it lacks becomes absent.
    d.updateWithDictionary(object(R"({"lxs":{"title":"新名"}})"));
    // Only the name differs from the empty record, so a value left over from the full reply before
    // would show up.
    QStringList onlyName = kEmptyDetail;
    onlyName[0] = QStringLiteral("新名");
    QCOMPARE(detailFields(d), onlyName);
}

void TstAgencyModels::detailNumbersZeroAreAbsent_data()
{
    QTest::addColumn<QByteArray>("lxs");
    QTest::addColumn<QString>("license");
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("fax");
    // As numbers, 0 and 0.0 mean no value. The text "0" in the next row is kept as it is.
    QTest::newRow("number 0") << QByteArray(R"({"licenseID":0,"contact_tel":0,"fax":0.0})") << "-" << "-" << "-";
    QTest::newRow("text 0 stays") << QByteArray(R"({"licenseID":"0","contact_tel":"0","fax":"0"})") << "0" << "0" << "0";
    // 11010020081 does not fit into 32 bits, so it must come out digit for digit and not cut off
    // or in exponent form.
    QTest::newRow("other numbers give their digits")
        << QByteArray(R"({"licenseID":11010020081,"contact_tel":1065001234,"fax":7})") << "11010020081" << "1065001234" << "7";
    QTest::newRow("null and other kinds") << QByteArray(R"({"licenseID":null,"contact_tel":false,"fax":[0]})") << "-" << "-" << "-";
}

void TstAgencyModels::detailNumbersZeroAreAbsent()
{
    QFETCH(QByteArray, lxs);
    QFETCH(QString, license);
    QFETCH(QString, tel);
    QFETCH(QString, fax);
    TravelAgencyDetailInfo d;
    QJsonObject root;
    // The record is read from the object under "lxs", so the row's fields are wrapped in one.
    root.insert(QStringLiteral("lxs"), object(lxs));
    d.updateWithDictionary(root);
    QCOMPARE(shown(d.tAgencyLicenseId), license);
    QCOMPARE(shown(d.tAgencyContactTel), tel);
    QCOMPARE(shown(d.tAgencyFax), fax);
}

void TstAgencyModels::detailWithoutAnAgencyObject_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("body");
    // Each row fills either the fixture name or the body; an empty name means the body is used.
    QTest::newRow("lxs is an array") << "agency-detail-lxs-is-an-array.json" << QByteArray();
    QTest::newRow("lxs missing") << "" << QByteArray(R"({"error":0})");
    QTest::newRow("lxs is a text") << "" << QByteArray(R"({"lxs":"京华"})");
}

void TstAgencyModels::detailWithoutAnAgencyObject()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, body);
    TestContext ctx;
    TravelAgencyDetailInfo d;
    auto r = reply(fixture.isEmpty() ? body : read(fixture));
    // A reply without an agency object is no failure: the code is 0 and the record simply stays
    // empty.
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &d), 0);
    QCOMPARE(detailFields(d), kEmptyDetail);
}

void TstAgencyModels::detailEntryFailure()
{
    TestContext ctx;
    TravelAgencyDetailInfo d;
    TestContext::clearLog();
    // The reply has an error and a title side by side. The error is looked at first, so the title
    // must not reach the record.
    auto r = reply(R"({"error":203,"lxs":{"title":"不该读到"}})");
    QCOMPARE(RespondDataHelper::parseRespondRequest(r.get(), &d), 203);
    QCOMPARE(detailFields(d), kEmptyDetail);
    QCOMPARE(TestContext::logLines(), QStringList{QStringLiteral("请求旅行社详情页返回数据错误，Error Code: 203")});
}

// Generates main() for the suite; the .moc below carries the meta-object code of the class defined
// in this file.
QTEST_MAIN(TstAgencyModels)
#include "tst_agency_models.moc"
